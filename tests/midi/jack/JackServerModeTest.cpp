// What an output on a JACK server tells of the server's mode: whether its
// late cycles wait for a late client (-S) or go on without it (the default).
#include "tests/midi/jack/JackOutputOnServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

namespace {

TEST(JackServerMode, TheOutputTellsWhetherTheServersLateCyclesWait)
{
    const struct {
        bool synchronous;
        int period;
    } cases[] = {{true, 256}, {false, 256}, {true, 1024}, {false, 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.synchronous ? "jackd -S, " : "jackd, ") + std::to_string(c.period) + " frames");
        testsupport::OwnJackServer server("torvan-mode", {c.synchronous, c.period, {}});
        const std::string& name = server.Name();
        ASSERT_TRUE(server.IsStarted()) << "jackd could not be started";
        const std::unique_ptr<platform::JackOutDevice> out = miditest::OpenOutputOn(name, "mode-test");
        ASSERT_NE(out, nullptr) << "the server did not answer";
        EXPECT_EQ(out->PathState().lateCyclesWait, c.synchronous);
    }
}

} // namespace
