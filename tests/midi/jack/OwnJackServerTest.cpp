// A JACK server a test starts of its own ends with the test's process, and
// politely: a server left running, or killed outright, keeps one of the
// eight places the machine has for JACK servers (for every user together),
// and after a few such test runs no server starts on the machine at all.
#include "tests/midi/jack/JackOutputOnServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kNameVariable = "TORVAN_OWN_SERVER_NAME";
constexpr const char* kFileVariable = "TORVAN_OWN_SERVER_FILE";

// The files of a JACK server of this name in the shared memory folder.
std::vector<std::string> FilesOf(const std::string& server)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error))
        if (entry.path().filename().string().find("_" + server + "_") != std::string::npos)
            files.push_back(entry.path().filename().string());
    return files;
}

// Running, not ended and waiting to be reaped by whoever took it over.
bool Alive(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, command, state;
    return static_cast<bool>(stat >> id >> command >> state) && state != "Z";
}

} // namespace

// Run as a process of its own: starts a server, notes its id once it
// answers, and dies without any cleaning up.
TEST(OwnJackServerChild, DISABLED_StartAndDie)
{
    testsupport::OwnJackServer server(std::getenv(kNameVariable), {});
    const bool answered = miditest::OpenOutputOn(server.Name(), "orphan-test") != nullptr;
    std::ofstream(std::getenv(kFileVariable)) << server.Pid() << ' ' << server.Name() << '\n';
    std::_Exit(answered ? 3 : 4);
}

TEST(OwnJackServer, EndsAndLeavesNoFilesWhenTheTestProcessDiesWithoutCleaningUp)
{
    const testsupport::TempDir dir;
    const std::string prefix = "torvan-orphan";
    const std::string file = dir.File("server");
    const testsupport::ScopedEnvironment named(kNameVariable, prefix);
    const testsupport::ScopedEnvironment noted(kFileVariable, file);
    const char* argv[] = {"/proc/self/exe", "--gtest_filter=OwnJackServerChild.DISABLED_StartAndDie",
                          "--gtest_also_run_disabled_tests", nullptr};
    pid_t test = 0;
    ASSERT_EQ(posix_spawn(&test, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(test, &status, 0), test);
    pid_t server = 0;
    std::string name;
    std::ifstream(file) >> server >> name;
    ASSERT_GT(server, 0) << "the server did not start";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the server did not answer";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Alive(server) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(Alive(server)) << "the server outlived the test process";
    if (Alive(server)) {
        kill(server, SIGTERM);
        return;
    }
    EXPECT_EQ(FilesOf(name), std::vector<std::string>{}) << "the server did not end politely";
}

TEST(OwnJackServer, StoppedUnderAConnectedClientLeavesNoFiles)
{
    testsupport::OwnJackServer server("torvan-left", {});
    const std::string name = server.Name();
    ASSERT_TRUE(server.IsStarted());
    const std::unique_ptr<platform::JackOutDevice> out = miditest::OpenOutputOn(name, "left-test");
    ASSERT_NE(out, nullptr) << "the server did not answer";
    server.Stop();
    EXPECT_EQ(FilesOf(name), std::vector<std::string>{});
}

TEST(OwnJackServer, AServerKilledOutrightLeavesItsNameAndPlaceToTheNext)
{
    std::string killedName;
    {
        testsupport::OwnJackServer killed("torvan-killed", {});
        ASSERT_TRUE(killed.IsStarted());
        killedName = killed.Name();
        ASSERT_NE(miditest::OpenOutputOn(killedName, "killed-test"), nullptr) << "the server did not answer";
        kill(killed.Pid(), SIGKILL);
    }
    // Its name is free again, and a server of that name takes its place back.
    testsupport::OwnJackServer next("torvan-killed", {});
    EXPECT_EQ(next.Name(), killedName);
    EXPECT_NE(miditest::OpenOutputOn(next.Name(), "killed-test"), nullptr) << "the next server did not answer";
    {
        testsupport::OwnJackServer beside("torvan-killed", {});
        EXPECT_NE(beside.Name(), next.Name()) << "two live servers were given one name";
    }
}
