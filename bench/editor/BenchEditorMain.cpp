// The editor benchmarks' start. Each row runs in a newly started process of
// its own, so that no row's figure depends on what the rows before it left
// in the process (its heap, its caches, the windows it closed); a run of the
// program by one of its own rows (bench/support/FreshProcess.h) does that
// row's part alone.
#include "bench/support/FreshProcess.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The rows the arguments select, as the benchmark library names them.
std::vector<std::string> SelectedRows(std::vector<std::string> arguments)
{
    arguments.emplace_back("--benchmark_list_tests=true");
    std::string listed;
    if (!RunProcess(kOneRowVariable, "1", arguments, &listed))
        return {};
    std::vector<std::string> rows;
    std::istringstream lines(listed);
    for (std::string row; std::getline(lines, row);)
        if (!row.empty())
            rows.push_back(row);
    return rows;
}

// The filter that selects that row alone.
std::string OnlyRow(const std::string& row)
{
    std::string filter = "--benchmark_filter=^";
    for (const char c : row) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            filter += '\\';
        filter += c;
    }
    return filter + "$";
}

int RunEachRowAlone(const std::vector<std::string>& arguments)
{
    const std::vector<std::string> rows = SelectedRows(arguments);
    if (rows.empty()) {
        std::fprintf(stderr, "no benchmark row selected\n");
        return 1;
    }
    int failed = 0;
    for (const std::string& row : rows) {
        std::vector<std::string> alone = arguments;
        alone.push_back(OnlyRow(row)); // the last filter given counts
        if (!RunProcess(kOneRowVariable, "1", alone, nullptr)) {
            std::fprintf(stderr, "the row %s failed\n", row.c_str());
            failed = 1;
        }
    }
    return failed;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* modules = std::getenv(kFirstApplyVariable))
        return RunFirstApply(modules);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (std::getenv(kOneRowVariable) == nullptr)
        return RunEachRowAlone(arguments);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
