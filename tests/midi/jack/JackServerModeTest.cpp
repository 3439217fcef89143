// What an output on a JACK server tells of the server's mode: whether its
// late cycles wait for a late client (-S) or go on without it (the default).
#include "platform/midi/jack/JackOutDevice.h"
#include "tests/support/OwnJackServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

// An output on a server of the test's own, once the server answers.
std::unique_ptr<platform::JackOutDevice> OpenOn(const std::string& server)
{
    const testsupport::ScopedEnvironment chosen("JACK_DEFAULT_SERVER", server);
    std::unique_ptr<platform::JackOutDevice> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (out == nullptr && std::chrono::steady_clock::now() < deadline) {
        out = platform::JackOutDevice::OpenVirtual("mode-test", "out");
        if (out == nullptr)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return out;
}

TEST(JackServerMode, TheOutputTellsWhetherTheServersLateCyclesWait)
{
    const struct {
        bool synchronous;
        int period;
    } cases[] = {{true, 256}, {false, 256}, {true, 1024}, {false, 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.synchronous ? "jackd -S, " : "jackd, ") + std::to_string(c.period) + " frames");
        const std::string name = "torvan-mode-" + std::to_string(getpid());
        testsupport::OwnJackServer server(name, {c.synchronous, c.period, {}});
        ASSERT_TRUE(server.IsStarted()) << "jackd could not be started";
        const std::unique_ptr<platform::JackOutDevice> out = OpenOn(name);
        ASSERT_NE(out, nullptr) << "the server did not answer";
        EXPECT_EQ(out->PathState().lateCyclesWait, c.synchronous);
    }
}

} // namespace
