// A short live-editing soak on real JACK as an owner's machine runs it: a
// JACK server in its default asynchronous mode (a late client loses its
// cycle), two busy loops beside it, simsynthd on a bad cable, and Patchora
// edited by real X input. Once no edit waits, the synthesizer's slot holds
// the window's whole patch.

#include "tests/desktop/soak/AsynchronousJack.h"
#include "tests/desktop/soak/LinkedSession.h"
#include "tests/desktop/soak/LiveSoak.h"
#include "tests/integration/soak/PatchDifferences.h"
#include "tests/support/RequiredTools.h"

#include "simulator/SimPatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(RealJackSoak, OnAnAsynchronousServerBesideBusyLoopsTheSlotHoldsTheWindowsWholePatch)
{
    if (testsupport::Unavailable({.programs = desktoptest::VirtualDesktop::Tools(true)}) ||
        testsupport::Unavailable({.programs = {"jackd"}}))
        return;
    const soak::AsynchronousJack jack("torvan-soak");
    std::string why;
    ASSERT_TRUE(jack.Ready(why)) << why;

    // Two cores kept busy, as a build beside the editor keeps them.
    std::vector<std::jthread> busy;
    for (int i = 0; i < 2; ++i)
        busy.emplace_back([](std::stop_token stop) {
            volatile unsigned long spins = 0;
            while (!stop.stop_requested())
                spins = spins + 1;
        });

    soak::LiveSoak soak(1, "0.03,0.01,11");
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
