// simsynthd asked to end while it opens its JACK ports: its clients, whose
// threads wait on the server, are never cut short by the signal, so that a
// synchronous server goes on serving every other client.
#include <gtest/gtest.h>

#include <jack/jack.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/support/OwnJackServer.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/ScopedProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whether a new client of the server runs its first cycles within a
// second of its activation.
bool NewClientRuns()
{
    jack_status_t status{};
    jack_client_t* client = jack_client_open("newcomer", JackNoStartServer, &status);
    if (client == nullptr)
        return false;
    std::atomic<int> cycles{0};
    jack_set_process_callback(
        client,
        [](jack_nframes_t, void* counted) {
            ++*static_cast<std::atomic<int>*>(counted);
            return 0;
        },
        &cycles);
    const bool active = jack_activate(client) == 0;
    const auto end = Clock::now() + std::chrono::seconds(1);
    while (active && cycles < 10 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    jack_client_close(client);
    return active && cycles >= 10;
}

TEST(SimsynthdEndRequest, ASigtermWhileItOpensItsPortsEndsItCleanlyAndLeavesTheServerServing)
{
    if (testsupport::Unavailable({.programs = {"jackd"}}))
        return;
    testsupport::OwnJackServer server("torvan-stuck", {true, 256, ""});
    ASSERT_TRUE(server.IsStarted()) << "jackd could not be started";
    const testsupport::ScopedEnvironment chosen("JACK_DEFAULT_SERVER", server.Name());
    const auto answering = Clock::now() + std::chrono::seconds(10);
    while (!NewClientRuns() && Clock::now() < answering)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(NewClientRuns()) << "the server did not answer";

    const std::string name = "sq" + std::to_string(getpid());
    // At moments spread over its start, while it opens its clients.
    for (int round = 0; round < 24; ++round) {
        const int delayMs = 200 + 40 * round;
        SCOPED_TRACE("SIGTERM " + std::to_string(delayMs) + " ms after its start");
        const pid_t pid =
            testsupport::StartTiedProcess({SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--model", "pebix"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        int status = 0;
        const auto asked = Clock::now();
        while (waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - asked < std::chrono::seconds(15))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Clock::now() - asked >= std::chrono::seconds(15))
            testsupport::EndProcess(pid, std::chrono::milliseconds(0));
        // Ended by the signal itself only when it came before the program
        // took it (and opened anything).
        EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                    (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM))
            << "status " << status;
        EXPECT_TRUE(NewClientRuns()) << "the server no longer serves a new client";
    }
}

} // namespace
