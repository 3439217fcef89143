// The editor's port over real MIDI: simsynthd on the tests' JACK server,
// reached through the machine's MIDI devices as the editor reaches them.
#include <gtest/gtest.h>

#include <jack/jack.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/ScopedProcess.h"
#include "tests/synth/jack/JackProbe.h"
#include "tests/synth/LinkRig.h"
#include "tests/support/RequiredTools.h"

using namespace linkrig;

TEST(LinkJack, TheEditorsPortConnectsToSimsynthd)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    setenv("TORVAN_MIDI_API", "jack", 1);
    // Short: device names are kept to 31 characters, JACK's client prefix
    // included.
    const std::string name = "lk" + std::to_string(getpid());
    testsupport::ScopedProcess daemon({SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--model", "pebix"});
    ASSERT_TRUE(daemon.Started());

    CLinkServices link;

    std::vector<uint16_t> devices;
    std::unique_ptr<CPortManager> manager = ManagerSeeing(link.Services(), {name}, devices);
    ASSERT_NE(manager, nullptr) << "simsynthd's ports did not appear";
    manager->OpenPort(0, devices[0], devices[1]);

    // JACK makes the connections a little later: an unanswered first ping
    // is followed by another once it is overdue.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!manager->HasSynth(0) && manager->GetPort(0) != nullptr && std::chrono::steady_clock::now() < deadline) {
        manager->Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(manager->GetPort(0), nullptr) << (link.application.alerts.empty() ? "" : link.application.alerts[0]);
    EXPECT_EQ(manager->GetPort(0)->GetStatus(), CSynthPort::kConnected);
    EXPECT_EQ(manager->GetPort(0)->GetDisplayName(), "Pebix V3.03");

    // The state exchange runs over the cable too.
    while (manager->HasSynth(0) && !manager->GetSynth(0)->HasSettings() &&
           std::chrono::steady_clock::now() < deadline) {
        manager->Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(manager->HasSynth(0));
    EXPECT_TRUE(manager->GetSynth(0)->HasSettings());
    manager.reset();
    SetMoleculeRegistry(nullptr);
}

namespace {

// Lets the manager step every 5 ms until done() holds or the time is up.
template <class Done> void IdleUntil(CPortManager& manager, std::chrono::seconds limit, const Done& done)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        manager.Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

// The editor's port opened the moment simsynthd's ports appear on the
// server, and a few milliseconds later: simsynthd's clients are active
// before their ports can be found, so the editor's connections are never
// refused and the first answers are heard.
TEST(LinkJack, TheEditorFindsASynthesizerThatStartedMillisecondsBefore)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    setenv("TORVAN_MIDI_API", "jack", 1);
    const JackProbe probe;
    ASSERT_TRUE(probe.Opened()) << "the server did not answer";
    CLinkServices link;
    for (int delayMs = 0; delayMs < 6; ++delayMs) {
        SCOPED_TRACE("opened " + std::to_string(delayMs) + " ms after the ports appeared");
        const std::string name = "lr" + std::to_string(getpid()) + "-" + std::to_string(delayMs);
        testsupport::ScopedProcess daemon({SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--model", "pebix"});
        ASSERT_TRUE(daemon.Started());
        // Its output's port comes last.
        probe.WaitFor(name + " out$", true);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        std::vector<uint16_t> devices;
        std::unique_ptr<CPortManager> manager = ManagerSeeing(link.Services(), {name}, devices);
        ASSERT_NE(manager, nullptr) << "simsynthd's ports did not appear";
        manager->OpenPort(0, devices[0], devices[1]);
        // The first identify request is answered at once; one that is lost
        // would be repeated only after 5 s.
        IdleUntil(*manager, std::chrono::seconds(3),
                  [&] { return manager->HasSynth(0) || manager->GetPort(0) == nullptr; });
        EXPECT_TRUE(manager->HasSynth(0)) << "simsynthd was not heard";
    }
    SetMoleculeRegistry(nullptr);
}

namespace {

// The names the machine's device lists give a running simsynthd's ports:
// its output (an input of the editor) and its input.
struct SynthDevices {
    std::string output;
    std::string input;
};

SynthDevices DevicesOf(const std::string& name)
{
    CLinkServices link;
    std::vector<uint16_t> devices;
    const std::unique_ptr<CPortManager> manager = ManagerSeeing(link.Services(), {name}, devices);
    if (manager == nullptr)
        return {};
    return {manager->GetInputRegistry().GetAt(devices[0])->GetName(),
            manager->GetOutputRegistry().GetAt(devices[1])->GetName()};
}

} // namespace

// The editor started first, its port stored on simsynthd's devices: the
// port waits for them and opens once they appear, whether simsynthd starts
// at once, a few milliseconds after the editor's lists were read or seconds
// later, and the synthesizer is heard. Each short delay runs a few times:
// what goes wrong there goes wrong in one start of several.
TEST(LinkJack, TheEditorFindsASynthesizerThatStartsAfterIt)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    setenv("TORVAN_MIDI_API", "jack", 1);
    const JackProbe probe;
    ASSERT_TRUE(probe.Opened()) << "the server did not answer";
    // One name for every start, each after the last has gone, so that the
    // server names the ports alike; the names are learnt from a first start.
    const std::string name = "la" + std::to_string(getpid());
    SynthDevices stored;
    {
        testsupport::ScopedProcess daemon({SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--model", "pebix"});
        ASSERT_TRUE(daemon.Started());
        stored = DevicesOf(name);
        ASSERT_FALSE(stored.output.empty()) << "simsynthd's ports did not appear";
    }
    for (const int delayMs : {0, 0, 0, 50, 50, 50, 100, 100, 100, 2000}) {
        SCOPED_TRACE("simsynthd started " + std::to_string(delayMs) + " ms after the editor");
        ASSERT_TRUE(probe.WaitFor(name, false)) << "the last simsynthd's ports stayed";
        CLinkServices link;
        link.preferences.ports[0] = {true, stored.output, stored.input};
        CPortManager manager(link.Services());
        manager.OpenPortsFromPreferences();
        ASSERT_EQ(manager.GetPort(0), nullptr) << "opened before simsynthd started";
        const auto started = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        while (std::chrono::steady_clock::now() < started) {
            manager.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        testsupport::ScopedProcess daemon({SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--model", "pebix"});
        ASSERT_TRUE(daemon.Started());
        // A look each second, and the first identify request answered at once.
        IdleUntil(manager, std::chrono::seconds(10), [&] { return manager.HasSynth(0); });
        EXPECT_TRUE(manager.HasSynth(0)) << "simsynthd was not found";
        EXPECT_FALSE(manager.TakeLongMissingDevice()) << "a device found is told as missing";
        EXPECT_TRUE(link.application.alerts.empty()) << link.application.alerts[0];
    }
    SetMoleculeRegistry(nullptr);
}
