// A JACK server that stops under open ports: what the write says, and the
// ports' end.
#include "platform/midi/MidiDevices.h"
#include "platform/midi/jack/JackInPort.h"
#include "tests/midi/jack/JackOutputOnServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

// The user sees the system's reason when the link fails on it: a server
// that stopped is "The MIDI system stopped.", not a busy device.
TEST(JackServerStop, AWriteAfterTheServerStoppedSaysTheMidiSystemStopped)
{
    testsupport::OwnJackServer server("torvan-stop", {});
    const std::string name = server.Name();
    ASSERT_TRUE(server.IsStarted()) << "jackd could not be started";
    const std::unique_ptr<platform::JackOutDevice> out = miditest::OpenOutputOn(name, "stop-test");
    ASSERT_NE(out, nullptr) << "the server did not answer";
    const uint8_t message[] = {0xF0, 0x7D, 0x00, 0x06, 0x00, 0x03, 0x03, 0xF7};
    ASSERT_EQ(out->Write(message, sizeof message), platform::midierr::kOk);

    server.Stop();
    platform::MidiResult result = platform::midierr::kOk;
    const auto stopped = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (result == platform::midierr::kOk && std::chrono::steady_clock::now() < stopped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result = out->Write(message, sizeof message);
    }
    EXPECT_EQ(result, platform::midierr::kSystemStopped);
    EXPECT_EQ(platform::MidiErrorText(result), "The MIDI system stopped.");
}

// A program's ports whose server stopped: each watch tries a client again,
// and closing them afterwards ends cleanly. libjack frees every client a
// process still has in the first open after the server went, so a port
// that kept its client past another's try crashed as it was asked or closed.
TEST(JackServerStop, PortsWhoseServerStoppedTryAgainAndCloseCleanly)
{
    testsupport::OwnJackServer server("torvan-stop", {});
    const std::string name = server.Name();
    ASSERT_TRUE(server.IsStarted()) << "jackd could not be started";
    std::unique_ptr<platform::JackOutDevice> out = miditest::OpenOutputOn(name, "stop-out");
    ASSERT_NE(out, nullptr) << "the server did not answer";
    std::unique_ptr<platform::JackInPort> in;
    {
        const testsupport::ScopedEnvironment chosen("JACK_DEFAULT_SERVER", name);
        in = platform::JackInPort::Open("stop-in", "in", [](const uint8_t*, size_t, uint64_t) {});
    }
    ASSERT_NE(in, nullptr);

    server.Stop();
    const uint8_t message[] = {0xF0, 0x7D, 0x00, 0x06, 0x00, 0x03, 0x03, 0xF7};
    const auto stopped = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((out->Write(message, sizeof message) != platform::midierr::kSystemStopped || !in->ServerStopped()) &&
           std::chrono::steady_clock::now() < stopped)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(out->Write(message, sizeof message), platform::midierr::kSystemStopped);
    EXPECT_TRUE(in->ServerStopped());
    in.reset();
    out.reset();
}
