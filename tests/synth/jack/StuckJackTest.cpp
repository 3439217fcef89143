// The editor's port while the synthesizer's JACK client is stopped
// (SIGSTOP): a JACK server then answers no client until that one goes on or
// ends, yet the editor's steps, and the close of the port whose contact was
// lost, never wait for it.
#include <gtest/gtest.h>

#include <jack/jack.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/DroppedExceptions.h"
#include "platform/midi/MidiDevices.h"
#include "platform/midi/MidiSystem.h"
#include "platform/midi/rtmidi/MachineMidi.h"
#include "tests/support/OwnJackServer.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/ScopedProcess.h"
#include "tests/support/TempDir.h"
#include "tests/synth/jack/JackProbe.h"
#include "tests/synth/LinkRig.h"

using namespace linkrig;
using Clock = std::chrono::steady_clock;

namespace {

struct StuckCase {
    const char* what;
    bool synchronous;
    int endSignal; // how the stopped client ends: goes on, or is killed
};

// The ports of this program's clients on the server.
int OwnPortCount(std::string* names = nullptr)
{
    jack_status_t status{};
    jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status);
    if (probe == nullptr)
        return -1;
    int count = 0;
    if (const char** ports = jack_get_ports(probe, nullptr, nullptr, 0)) {
        for (const char** port = ports; *port != nullptr; ++port)
            if (platform::IsPortOfClient(*port, platform::MidiClientName())) {
                ++count;
                if (names != nullptr)
                    *names += std::string(" ") + *port;
            }
        jack_free(ports);
    }
    jack_client_close(probe);
    return count;
}

// Waits, at most 30 s, until no port of this program's clients is on the
// server; the names of those still there (none: empty).
std::string OwnPortsLeft()
{
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (OwnPortCount() != 0 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string names;
    return OwnPortCount(&names) < 0 ? "(the server did not answer)" : names;
}

// The machine's MIDI devices on the server JACK_DEFAULT_SERVER names, for
// the test's length; the program's own again after it.
class ScopedMachineMidi {
public:
    ScopedMachineMidi() { platform::UseMachineMidi("jack"); }
    ~ScopedMachineMidi() { platform::InstallHostMidiSystem(nullptr); }
};
struct ProgramsMachineMidi {
    ~ProgramsMachineMidi() { platform::UseMachineMidi(); }
};

// Steps the port until an answer ends a wait that began after the link had
// been at rest (nothing awaited) for a while; false when none does in 30 s.
bool StepUntilAnAnswerAtRest(CPortManager& manager)
{
    const auto end = Clock::now() + std::chrono::seconds(30);
    auto quietSince = Clock::now();
    bool awaited = false;
    bool atRest = false;
    while (Clock::now() < end && manager.GetPort(0) != nullptr) {
        manager.Idle();
        const bool awaiting = manager.GetPort(0) != nullptr && manager.GetPort(0)->Awaited().IsAwaiting();
        if (awaited && !awaiting) {
            if (atRest)
                return true;
            quietSince = Clock::now();
        } else if (!awaited && awaiting) {
            atRest = Clock::now() - quietSince > std::chrono::milliseconds(1500);
        }
        awaited = awaiting;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Steps the manager while the port is opening (an opening the server
// answers after the bound goes on), at most 30 s: whether it is open.
bool StepWhileOpening(CPortManager& manager, uint8_t port)
{
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (manager.GetPort(port) == nullptr && manager.IsOpening(port) && Clock::now() < end) {
        manager.Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return manager.GetPort(port) != nullptr;
}

// What the test's server said, and whether it still runs: for a failure
// where the server's clients lost it.
std::string ServerState(const testsupport::OwnJackServer& server, const std::string& log)
{
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::string(kill(server.Pid(), 0) == 0 ? "the server runs" : "the server has ended") + "; its log:\n" + said;
}

// A server of the test's own, the one JACK_DEFAULT_SERVER names for the
// test's length.
struct StuckServer {
    explicit StuckServer(bool synchronous)
        : server("torvan-stuck", {synchronous, 256, folder.File("jackd.log")}),
          chosen("JACK_DEFAULT_SERVER", server.Name())
    { }
    // What it said, and whether it still runs.
    std::string State() const { return ServerState(server, folder.File("jackd.log")); }

    const testsupport::TempDir folder;
    testsupport::OwnJackServer server;
    const testsupport::ScopedEnvironment chosen;
};

class StuckJack : public testing::TestWithParam<StuckCase> {
protected:
    // The test's own server, the machine's MIDI devices on it, simsynthd
    // started as `name`, and a port manager that lists its ports.
    void StartWithSynthesizer(const std::string& name)
    {
        server.emplace(GetParam().synchronous);
        ASSERT_TRUE(server->server.IsStarted()) << "jackd could not be started";
        ASSERT_TRUE(server->server.Answers()) << "the server did not answer";
        machine.emplace();
        daemon.emplace(std::vector<std::string>{SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--model", "pebix"});
        ASSERT_TRUE(daemon->Started());
        manager = ManagerSeeing(link.Services(), {name}, devices);
        ASSERT_NE(manager, nullptr) << "simsynthd's ports did not appear; " << server->State();
    }

    const ProgramsMachineMidi restored;
    std::optional<StuckServer> server;
    std::optional<ScopedMachineMidi> machine;
    std::optional<testsupport::ScopedProcess> daemon;
    CLinkServices link;
    std::vector<uint16_t> devices;
    std::unique_ptr<CPortManager> manager;
};

TEST_P(StuckJack, TheLinkLosesContactOnTimeAndNoStepWaitsForTheServer)
{
    if (testsupport::Unavailable({.programs = {"jackd"}}))
        return;
    const std::string name = "st" + std::to_string(getpid());
    ASSERT_NO_FATAL_FAILURE(StartWithSynthesizer(name));
    // Port 2 waits for a device that never comes: its looks at the
    // devices, which go on while the server is stuck, hold no step either.
    link.preferences.ports[0] = {true, manager->GetInputRegistry().GetAt(devices[0])->GetName(),
                                 manager->GetOutputRegistry().GetAt(devices[1])->GetName()};
    link.preferences.ports[1] = {true, name + " unplugged out", name + " unplugged in"};
    manager->OpenPortsFromPreferences();
    // A loaded server may answer the opening late: that is no failure.
    ASSERT_TRUE(StepWhileOpening(*manager, 0)) << "port 1 did not open; " << server->State();
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while ((!manager->HasSynth(0) || !manager->GetSynth(0)->HasSettings()) && manager->GetPort(0) != nullptr &&
           Clock::now() < deadline) {
        manager->Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(manager->HasSynth(0) && manager->GetSynth(0)->HasSettings()) << "simsynthd was not found";

    // Stopped as an answer comes to a link at rest (only its pings go): the
    // last answer is the stop's time, and the next ping would go 2 s later.
    ASSERT_TRUE(StepUntilAnAnswerAtRest(*manager)) << "the link never came to rest";
    ASSERT_EQ(kill(daemon->Pid(), SIGSTOP), 0);
    const auto stopped = Clock::now();
    Clock::duration longestStep{};
    deadline = stopped + std::chrono::seconds(45);
    while (manager->GetPort(0) != nullptr && Clock::now() < deadline) {
        const auto begun = Clock::now();
        manager->Idle();
        longestStep = std::max(longestStep, Clock::now() - begun);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto lost = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stopped);
    RecordProperty("lostContactMs", static_cast<int>(lost.count()));
    ASSERT_EQ(manager->GetPort(0), nullptr) << "the contact was not lost";
    ASSERT_EQ(link.application.alerts.size(), 1u);
    EXPECT_NE(link.application.alerts[0].find("Lost contact"), std::string::npos) << link.application.alerts[0];
    // 20 s after the last answer, whatever became of the pings since.
    EXPECT_GE(lost.count(), 20000);
    EXPECT_LE(lost.count(), 21500);
    // The stuck server held no step: the longest one took what a step
    // takes on a loaded machine, not the server's time.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longestStep).count(), 1000);
    // Nor does another port's opening: unanswered, it is opening, not
    // failed, and says so.
    const auto opening = Clock::now();
    EXPECT_NO_THROW(manager->OpenPort(1, devices[0], devices[1]));
    EXPECT_LT(Clock::now() - opening, std::chrono::seconds(5));
    EXPECT_TRUE(manager->IsOpening(1));
    EXPECT_EQ(manager->GetDisplayName(1), CPortManager::kOpeningText);

    // Once the client goes on or ends, the server answers the opening: the
    // port opens on the synthesizer that went on; on the ports of the one
    // that was killed it opens or fails, told. The closes that waited end too,
    // and no port of the editor's stays on the server (a synchronous
    // server takes some seconds to drop a client that was killed).
    ASSERT_EQ(kill(daemon->Pid(), GetParam().endSignal), 0);
    const bool opened = StepWhileOpening(*manager, 1);
    EXPECT_FALSE(manager->IsOpening(1)) << "the opening was never answered";
    if (GetParam().endSignal == SIGCONT) {
        EXPECT_TRUE(opened) << "the opening answered late was lost";
    }
    if (opened) {
        manager->ClosePort(1);
    } else {
        const std::vector<std::string> told = platform::TakeDroppedExceptions();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("open a port the MIDI system answered late"), std::string::npos) << told[0];
    }
    EXPECT_EQ(OwnPortsLeft(), "");
    manager.reset();
    SetMoleculeRegistry(nullptr);
}

// The program's end the moment the synthesizer's client stopped, its port
// still open: the MIDI system goes at once, the closes of its clients (the
// ports' and the lister's), which the stuck server holds, waited for only a
// while; they end once the client goes on or ends.
TEST_P(StuckJack, TheMidiSystemsEndWaitsOnlyAWhileForTheClosesTheServerHolds)
{
    if (testsupport::Unavailable({.programs = {"jackd"}}))
        return;
    ASSERT_NO_FATAL_FAILURE(StartWithSynthesizer("sm" + std::to_string(getpid())));
    manager->OpenPort(0, devices[0], devices[1]);
    ASSERT_TRUE(StepWhileOpening(*manager, 0)) << "port 1 did not open; " << server->State();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!manager->HasSynth(0) && manager->GetPort(0) != nullptr && Clock::now() < deadline) {
        manager->Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(manager->HasSynth(0)) << "simsynthd was not found";

    ASSERT_EQ(kill(daemon->Pid(), SIGSTOP), 0);
    // The server's cycles wait for it from the next on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    auto ended = std::async(std::launch::async, [this] {
        manager.reset();
        platform::InstallHostMidiSystem(nullptr);
    });
    const auto ending = Clock::now();
    const bool endedInTime = ended.wait_for(std::chrono::seconds(15)) == std::future_status::ready;
    RecordProperty(
        "endMs",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ending).count()));
    // Let go of the client either way, so that a close that waits on it ends.
    ASSERT_EQ(kill(daemon->Pid(), GetParam().endSignal), 0);
    ended.wait();
    EXPECT_TRUE(endedInTime) << "the MIDI system's end waited for the stuck server";

    EXPECT_EQ(OwnPortsLeft(), "");
    SetMoleculeRegistry(nullptr);
}

// simsynthd asked to end (SIGTERM) while another client of the server is
// stopped: it ends, its JACK clients' closes waited for only a while.
TEST_P(StuckJack, SimsynthdEndsWhileAnotherClientIsStopped)
{
    if (testsupport::Unavailable({.programs = {"jackd"}}))
        return;
    server.emplace(GetParam().synchronous);
    ASSERT_TRUE(server->server.IsStarted()) << "jackd could not be started";
    ASSERT_TRUE(server->server.Answers()) << "the server did not answer";

    const std::string name = "se" + std::to_string(getpid());
    testsupport::ScopedProcess stopped({SIMSYNTHD_PATH, "--api", "jack", "--name", name + "s", "--model", "pebix"});
    const pid_t ending =
        testsupport::StartTiedProcess({SIMSYNTHD_PATH, "--api", "jack", "--name", name + "e", "--model", "pebix"});
    ASSERT_TRUE(stopped.Started());
    ASSERT_GT(ending, 0);
    {
        const JackProbe probe;
        ASSERT_TRUE(probe.WaitFor(name + "s out", true) && probe.WaitFor(name + "e out", true))
            << "simsynthd's ports did not appear; " << server->State();
    }
    ASSERT_EQ(kill(stopped.Pid(), SIGSTOP), 0);
    // The server's cycles wait for it from the next on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    ASSERT_EQ(kill(ending, SIGTERM), 0);
    const auto asked = Clock::now();
    int status = 0;
    while (waitpid(ending, &status, WNOHANG) == 0 && Clock::now() - asked < std::chrono::seconds(15))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    RecordProperty("endMs", static_cast<int>(took.count()));
    const bool endedInTime = took < std::chrono::seconds(15);
    if (!endedInTime)
        testsupport::EndProcess(ending, std::chrono::milliseconds(0));
    kill(stopped.Pid(), GetParam().endSignal);
    ASSERT_TRUE(endedInTime) << "simsynthd's end waited for the stuck server";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(Servers, StuckJack,
                         testing::Values(StuckCase{"Asynchronous", false, SIGCONT},
                                         StuckCase{"Synchronous", true, SIGKILL}),
                         [](const testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.what); });

} // namespace
