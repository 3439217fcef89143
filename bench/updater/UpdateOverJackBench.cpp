// Whole dumps of an update image over a running JACK server to simsynthd in
// its update state, as Bootwren sends them: how many finish, and where and
// why the others stop. bench/jack/update-over-async-jack.sh runs it on a
// server in JACK's default asynchronous mode, at rest and under load; run
// alone it needs UPDATE_BENCH_SYNTH (simsynthd's --name), and
// UPDATE_BENCH_BYTES (the payload, 60,000 bytes by default) and
// UPDATE_BENCH_DUMPS (10 by default) may be given.
#include "framework/menus/Menu.h"
#include "platform/midi/rtmidi/MachineMidi.h"
#include "tests/updater/support/SyntheticImages.h"
#include "updater/image/UpdateFile.h"
#include "updater/link/UpdateLink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace NSBootwren;

size_t FromEnvironment(const char* name, size_t fallback)
{
    const char* text = std::getenv(name);
    return text ? static_cast<size_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

int FindPort(NSHarrowen::CMenu& menu, const std::string& name)
{
    for (int i = 0; i < menu.GetItemCount(); ++i)
        if (menu.GetItem(i).label.find(name) != std::string::npos)
            return i;
    return -1;
}

// Ticks the link when its next message is due, as Bootwren's link timer
// does, and at least every 50 ms, as its idle step does.
template <class Done> void TickUntil(CUpdateLink& link, Done done, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    while (!done() && Clock::now() < end) {
        link.Tick();
        const auto wait = link.GetTimeToNextSend().value_or(50);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp<uint64_t>(wait, 1, 50)));
    }
}

void UpdateOverJack(benchmark::State& state)
{
    const char* synth = std::getenv("UPDATE_BENCH_SYNTH");
    if (!synth) {
        state.SkipWithError("UPDATE_BENCH_SYNTH names no simsynthd (bench/jack/update-over-async-jack.sh)");
        return;
    }
    platform::UseMachineMidi("jack");
    const std::vector<uint8_t> bytes =
        updatertest::SmallSyntheticImage(FromEnvironment("UPDATE_BENCH_BYTES", 60000)).Bytes();
    const auto image = CUpdateFile::Read(bytes.data(), bytes.size());
    const size_t dumps = FromEnvironment("UPDATE_BENCH_DUMPS", 10);
    size_t finished = 0;
    for (auto _ : state) {
        for (size_t n = 1; n <= dumps; ++n) {
            CUpdateLink link(*image);
            const int input = FindPort(link.GetInputMenu(), std::string(synth) + " out");
            const int output = FindPort(link.GetOutputMenu(), std::string(synth) + " in");
            if (input < 0 || output < 0) {
                state.SkipWithError("simsynthd's ports are not listed");
                return;
            }
            if (!link.OpenPorts(static_cast<uint16_t>(input), static_cast<uint16_t>(output))) {
                state.SkipWithError("simsynthd's ports do not open");
                return;
            }
            link.StartIdentify();
            TickUntil(
                link, [&] { return link.GetIdentifyResult() != kIdentifyLooking; }, std::chrono::seconds(8));
            if (link.GetIdentifyResult() != kIdentifyFound) {
                state.SkipWithError("simsynthd does not answer");
                return;
            }
            const auto start = Clock::now();
            link.StartDump();
            TickUntil(
                link, [&] { return link.GetDumpState() >= kDumpDone; }, std::chrono::seconds(600));
            const std::chrono::duration<double> took = Clock::now() - start;
            const bool done = link.GetDumpState() == kDumpDone;
            finished += done ? 1 : 0;
            std::printf("dump %zu: %s after %.1f s at %.1f %%, trouble %d\n", n, done ? "finished" : "stopped",
                        took.count(), link.GetProgress() / 10.0, static_cast<int>(link.GetDumpTrouble()));
            std::fflush(stdout);
        }
    }
    state.counters["dumps"] = static_cast<double>(dumps);
    state.counters["finished"] = static_cast<double>(finished);
}

BENCHMARK(UpdateOverJack)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
