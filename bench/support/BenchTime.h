#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

// What the benchmarks that report a figure against its goal share.
namespace benchtime {

// The time on the wall, in milliseconds: what a user waits for, and what a
// figure against a goal counts. On a busy machine it includes the waits for
// a processor, as a user's wait does.
inline double WallMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The calling thread's processor time, in milliseconds: shown beside the
// wall time, the part of it the thread worked (on a quiet machine the two
// agree for work done on one thread).
inline double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Both clocks over one stretch of work.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

// Times `work` on both clocks.
template <typename Work> Timing Time(Work&& work)
{
    const double wall = WallMilliseconds();
    const double cpu = ThreadMilliseconds();
    work();
    return {WallMilliseconds() - wall, ThreadMilliseconds() - cpu};
}

// The shortest of the repetitions' figures (ComputeStatistics("min", Min)).
inline double Min(const std::vector<double>& runs)
{
    return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}

// A figure averaged over the iterations of a run.
inline benchmark::Counter Average(double total)
{
    return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

} // namespace benchtime
