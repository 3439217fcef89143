// The command line's parse on the largest line a start takes (256 KB), of
// the worst shape: "/" and blanks, every "/" a name and every stretch over
// a blank none.

#include "framework/application/CommandLine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Repeated(const std::string& unit)
{
    std::string text;
    while (text.size() < 256 * 1024)
        text += unit;
    return text;
}

void Parse(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        size_t opened = 0;
        NSHarrowen::ParseCommandLineText(
            text,
            [&](const std::string&) {
                ++opened;
                return true;
            },
            [](const std::string&) {});
        benchmark::DoNotOptimize(opened);
    }
}

void BM_CommandLineOfSlashesAndBlanks(benchmark::State& state)
{
    Parse(state, Repeated("/ "));
}
BENCHMARK(BM_CommandLineOfSlashesAndBlanks)->Unit(benchmark::kMillisecond);

} // namespace
