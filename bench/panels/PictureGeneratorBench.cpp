// The picture generator's whole run, which every build waits for: each
// picture the programs read drawn and encoded (the module faces with their
// labels placed, and the fixed pictures). Counter run_ms is one run's time
// on the wall, which the build waits (goal 2,000 ms), cpu_ms the thread's
// processor time of it; "x_goal" is run_ms over the goal (below 1 meets it).
// Run with --benchmark_repetitions=5 for the min and median of several runs.
#include "bench/support/BenchTime.h"
#include "tools/picgen/PictureSet.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

constexpr double kGenerateGoalMs = 2000.0;

void DrawAndEncodeAllPictures(benchmark::State& state)
{
    double total = 0;
    double cpu = 0;
    size_t bytes = 0;
    size_t pictures = 0;
    for (auto _ : state) {
        bytes = 0;
        const benchtime::Timing t = benchtime::Time([&] {
            const auto all = picgen::MakeAllPictures();
            for (const picgen::CPicture& p : all)
                bytes += p.Encode().size();
            pictures = all.size();
        });
        total += t.wallMs;
        cpu += t.cpuMs;
        state.SetIterationTime(t.wallMs / 1000.0);
    }
    state.counters["run_ms"] = benchtime::Average(total);
    state.counters["cpu_ms"] = benchtime::Average(cpu);
    state.counters["x_goal"] = benchtime::Average(total / kGenerateGoalMs);
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["encoded_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(DrawAndEncodeAllPictures)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ComputeStatistics("min", benchtime::Min);

} // namespace
