// A short live-editing soak on real JACK as an owner's machine runs it: a
// JACK server in its default asynchronous mode (a late client loses its
// cycle), two busy loops beside it, simsynthd on a bad cable, and Patchora
// edited by real X input. Once no edit waits, the synthesizer's slot holds
// the window's whole patch.

#include "tests/desktop/soak/LiveSoak.h"
#include "tests/integration/soak/PatchDifferences.h"
#include "tests/support/OwnJackServer.h"
#include "tests/support/RequiredTools.h"

#include "simulator/SimPatch.h"

#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Waits, at most 10 s, until the server takes a client.
bool Answers()
{
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        jack_status_t status{};
        if (jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status)) {
            jack_client_close(probe);
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST(RealJackSoak, OnAnAsynchronousServerBesideBusyLoopsTheSlotHoldsTheWindowsWholePatch)
{
    if (testsupport::Unavailable({.programs = desktoptest::VirtualDesktop::Tools(true)}) ||
        testsupport::Unavailable({.programs = {"jackd"}}))
        return;
    const testsupport::OwnJackServer server("torvan-soak", {.synchronous = false, .period = 256, .logFile = {}});
    const std::string& name = server.Name();
    ASSERT_TRUE(server.IsStarted()) << "jackd could not be started";
    const testsupport::ScopedEnvironment chosen("JACK_DEFAULT_SERVER", name);
    // On JACK even where an ALSA sequencer would be the programs' choice.
    const testsupport::ScopedEnvironment api("TORVAN_MIDI_API", "jack");
    ASSERT_TRUE(Answers()) << "the server did not answer";

    // Two cores kept busy, as a build beside the editor keeps them.
    std::vector<std::jthread> busy;
    for (int i = 0; i < 2; ++i)
        busy.emplace_back([](std::stop_token stop) {
            volatile unsigned long spins = 0;
            while (!stop.stop_requested())
                spins = spins + 1;
        });

    soak::LiveSoak soak(1, "0.03,0.01,11");
    std::string why;
    ASSERT_TRUE(soak.Start(why)) << why;
    soak.Edit(40s);
    ASSERT_TRUE(soak.Drain(120s)) << "edits still waited two minutes after the last one";
    sim::SimPatch window, synth;
    ASSERT_TRUE(soak.Fetch(window, synth, why)) << why;
    soak.PrintSummary(window);
    EXPECT_EQ(soak::Listed(soak::PatchDifferences(window, synth)), "");
    soak.Stop();
}

} // namespace
