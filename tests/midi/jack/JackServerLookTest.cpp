// The start's look for a running JACK server, seen from the server: what it
// costs the server, and what a server that ended left behind.
#include "platform/midi/rtmidi/MidiApiChoice.h"
#include "platform/midi/rtmidi/MidiSystemCalls.h"
#include "tests/support/OwnJackServer.h"

#include <gtest/gtest.h>

#include <jack/jack.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The clients the server announces to a watcher, in order.
class ClientRegistrations {
public:
    ClientRegistrations()
    {
        jack_status_t status{};
        client_ = jack_client_open("look-watcher", JackNoStartServer, &status);
        if (client_ == nullptr)
            return;
        jack_set_client_registration_callback(client_, &ClientRegistrations::Heard, this);
        jack_activate(client_);
    }
    ~ClientRegistrations()
    {
        if (client_ != nullptr)
            jack_client_close(client_);
    }
    ClientRegistrations(const ClientRegistrations&) = delete;
    ClientRegistrations& operator=(const ClientRegistrations&) = delete;

    bool Opened() const { return client_ != nullptr; }
    std::vector<std::string> Until(const std::string& last) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            {
                const std::lock_guard lock(mutex_);
                for (size_t i = 0; i < heard_.size(); ++i)
                    if (heard_[i].starts_with(last))
                        return {heard_.begin(), heard_.begin() + static_cast<std::ptrdiff_t>(i)};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return {"(never heard " + last + ")"};
    }

private:
    static void Heard(const char* name, int registered, void* self)
    {
        auto* const watcher = static_cast<ClientRegistrations*>(self);
        const std::lock_guard lock(watcher->mutex_);
        watcher->heard_.push_back(std::string(name) + (registered ? " opened" : " closed"));
    }

    jack_client_t* client_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::string> heard_;
};

} // namespace

// Programs started together each look for the server; a client opened and
// closed for the look freed a place in the server's table that another
// program's new client could take while a process still signalled the
// closed one, and that client never ran.
TEST(JackServerLook, FindsTheRunningServerWithoutOpeningAClient)
{
    const ClientRegistrations watcher;
    ASSERT_TRUE(watcher.Opened()) << "the server did not answer";
    platform::MidiSystemCalls calls;
    const platform::MidiMachineChoice choice = platform::ChooseMachineMidi("jack", calls);
    EXPECT_EQ(choice.api, RtMidi::UNIX_JACK) << choice.absence;

    jack_status_t status{};
    jack_client_t* const marker = jack_client_open("look-marker", JackNoStartServer, &status);
    ASSERT_NE(marker, nullptr);
    jack_client_close(marker);
    EXPECT_EQ(watcher.Until("look-marker"), std::vector<std::string>{});
}

// A server killed outright leaves its socket behind: no server runs there,
// and the program says so instead of opening ports on it that never answer.
TEST(JackServerLook, TheSocketOfAServerThatEndedIsNoServer)
{
    const std::string server = "torvan-left-" + std::to_string(getpid());
    const std::string path = "/dev/shm/jack_" + server + "_" + std::to_string(getuid()) + "_0";
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(left, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    close(left); // bound, never listening: what an ended server leaves

    const testsupport::ScopedEnvironment chosen("JACK_DEFAULT_SERVER", server);
    platform::MidiSystemCalls calls;
    const platform::MidiMachineChoice choice = platform::ChooseMachineMidi("jack", calls);
    unlink(path.c_str());
    EXPECT_EQ(choice.api, RtMidi::RTMIDI_DUMMY);
    EXPECT_EQ(choice.absence,
              "No MIDI system found: the JACK server \"" + server + "\" is not running (asked for \"jack\").");
}
