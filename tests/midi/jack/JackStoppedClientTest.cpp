// A client of ours whose cycles stop while the server runs is opened again.
// libjack shares one table of the server's wake-up signals among the
// clients of a process: a client opened in the place of another program's
// client that just closed, while another client of the process has not yet
// heard of that close, keeps the closed client's signal and never runs. The
// tests make that happen at will: a client of the test holds its
// notifications while `jack_lsp` comes and goes, and lets them go once ours
// opened in the stale place. The tests' peer opens only once ours closed:
// while a client stopped in a stale place holds the server's cycles, the
// server may refuse a client that opens ("Driver is not running").
#include <gtest/gtest.h>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/midi/jack/JackInPort.h"
#include "platform/midi/jack/JackOutDevice.h"
#include "tests/support/RequiredTools.h"

namespace {

using namespace std::chrono_literals;

// A client that hears of the next client to come and holds its
// notifications until let go: the close of that client then waits unheard.
// Let go, it tells of the clients that closed.
class DeafNeighbour {
public:
    DeafNeighbour() : client_(jack_client_open("deaf", JackNoStartServer, nullptr))
    {
        if (client_ == nullptr)
            return;
        jack_set_client_registration_callback(client_, &DeafNeighbour::OnClient, this);
        jack_activate(client_);
    }
    ~DeafNeighbour()
    {
        LetGo();
        if (client_ != nullptr)
            jack_client_close(client_);
    }
    bool Opened() const { return client_ != nullptr; }

    // Another program's client comes and goes while this one holds what it
    // hears; true once it heard of the coming.
    bool WitnessUnheardClose()
    {
        holding_ = true;
        if (std::system("jack_lsp >/dev/null 2>&1") != 0)
            return false;
        std::unique_lock<std::mutex> lock(mutex_);
        return heard_.wait_for(lock, 10s, [this] { return held_; });
    }
    void LetGo()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            letGo_ = true;
        }
        heard_.notify_all();
    }
    // Waits, at most `limit`, until the server told of the close of the
    // client of that name.
    bool WaitForClose(const std::string& client, std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return heard_.wait_for(lock, limit, [&] { return closed_.count(client) > 0; });
    }

private:
    static void OnClient(const char* name, int registered, void* self)
    {
        auto* neighbour = static_cast<DeafNeighbour*>(self);
        if (registered == 0) {
            {
                const std::lock_guard<std::mutex> guard(neighbour->mutex_);
                neighbour->closed_.insert(name);
            }
            neighbour->heard_.notify_all();
            return;
        }
        if (!neighbour->holding_.exchange(false))
            return;
        std::unique_lock<std::mutex> lock(neighbour->mutex_);
        neighbour->held_ = true;
        neighbour->heard_.notify_all();
        neighbour->heard_.wait(lock, [neighbour] { return neighbour->letGo_; });
    }

    jack_client_t* client_;
    std::atomic<bool> holding_{false};
    std::mutex mutex_;
    std::condition_variable heard_;
    bool held_ = false;
    bool letGo_ = false;
    std::set<std::string> closed_;
};

// A plain client with an input port that counts the MIDI events it gets, and
// an output port that sends one message each cycle while asked to.
class Peer {
public:
    Peer() : client_(jack_client_open("peer", JackNoStartServer, nullptr))
    {
        if (client_ == nullptr)
            return;
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, &Peer::OnProcess, this);
        jack_activate(client_);
    }
    ~Peer()
    {
        if (client_ != nullptr)
            jack_client_close(client_);
    }
    bool Opened() const { return client_ != nullptr && in_ != nullptr && out_ != nullptr; }
    std::string InName() const { return jack_port_name(in_); }
    std::string OutName() const { return jack_port_name(out_); }
    // Connects the two ports, as a patchbay does: whenever both are there.
    bool Connect(const std::string& from, const std::string& to) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            const int result = jack_connect(client_, from.c_str(), to.c_str());
            if (result == 0 || result == EEXIST)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    void Send(bool on) { sending_ = on; }
    uint32_t Received() const { return received_; }

private:
    static int OnProcess(jack_nframes_t frames, void* self)
    {
        auto* peer = static_cast<Peer*>(self);
        void* in = jack_port_get_buffer(peer->in_, frames);
        peer->received_ += jack_midi_get_event_count(in);
        void* out = jack_port_get_buffer(peer->out_, frames);
        jack_midi_clear_buffer(out);
        if (peer->sending_) {
            const jack_midi_data_t note[] = {0x90, 60, 100};
            jack_midi_event_write(out, 0, note, sizeof note);
        }
        return 0;
    }

    jack_client_t* client_;
    jack_port_t* in_ = nullptr;
    jack_port_t* out_ = nullptr;
    std::atomic<bool> sending_{false};
    std::atomic<uint32_t> received_{0};
};

// The late close is heard at last: the stale place goes blank, and our
// stopped client is closed, to open again a moment later. On a busy machine
// the place may go blank before that client's thread waits on it again:
// that client then runs on, nothing is closed, and the wait ends after a
// while. True when it was closed.
bool LetGoAndWaitForTheClose(DeafNeighbour& neighbour, const std::string& client)
{
    neighbour.LetGo();
    return neighbour.WaitForClose(client, 20s);
}

template <class Done> bool WaitUntil(std::chrono::seconds limit, const Done& done)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(200ms);
    return done();
}

} // namespace

// simsynthd's output (and Patchora's, through the same device): opened in
// the stale place it never runs, and what it writes never arrives, until
// the device notices and opens its client again, connected as it was.
TEST(JackStoppedClient, AnOutputWhoseCyclesStopIsOpenedAgainAndItsMessagesArrive)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    DeafNeighbour neighbour;
    ASSERT_TRUE(neighbour.Opened()) << "the server did not answer";
    ASSERT_TRUE(neighbour.WitnessUnheardClose()) << "jack_lsp did not come";
    const std::unique_ptr<platform::JackOutDevice> out = platform::JackOutDevice::OpenVirtual("stale-out", "out");
    ASSERT_NE(out, nullptr);
    const bool closed = LetGoAndWaitForTheClose(neighbour, "stale-out");
    Peer peer;
    ASSERT_TRUE(peer.Opened());
    ASSERT_TRUE(peer.Connect("stale-out:out", peer.InName()));
    // A note now and then, as a link repeats what is not answered: one
    // that went out while the client was being opened again may be lost.
    const uint8_t note[] = {0x90, 64, 100};
    const auto sent = [&] {
        out->Write(note, sizeof note);
        return peer.Received() > 0;
    };
    EXPECT_TRUE(WaitUntil(20s, sent)) << "the output stayed mute";
    if (closed) {
        EXPECT_GT(out->PathState().losses, 0u) << "a client opened again is not told as a possible loss";
    }
}

// simsynthd's input: opened in the stale place it never runs and hears
// nothing, until it is opened again, its peer's connection kept.
TEST(JackStoppedClient, AnInputWhoseCyclesStopIsOpenedAgainAndHears)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    DeafNeighbour neighbour;
    ASSERT_TRUE(neighbour.Opened()) << "the server did not answer";
    ASSERT_TRUE(neighbour.WitnessUnheardClose()) << "jack_lsp did not come";
    std::atomic<uint32_t> heard{0};
    const std::unique_ptr<platform::JackInPort> in =
        platform::JackInPort::Open("stale-in", "in", [&heard](const uint8_t*, size_t, uint64_t) { ++heard; });
    ASSERT_NE(in, nullptr);
    LetGoAndWaitForTheClose(neighbour, "stale-in");
    Peer peer;
    ASSERT_TRUE(peer.Opened());
    ASSERT_TRUE(peer.Connect(peer.OutName(), "stale-in:in"));
    peer.Send(true);
    EXPECT_TRUE(WaitUntil(20s, [&] { return heard > 0; })) << "the input stayed deaf";
    EXPECT_FALSE(in->ServerStopped());
    peer.Send(false);
}
