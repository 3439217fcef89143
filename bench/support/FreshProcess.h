#pragma once

// Rows that time what a newly started process does: the benchmark program
// runs itself again with a variable in its environment, and its main hands
// such a run to the row's own part instead of the benchmarks.

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Runs a program (this one when none is named) with the arguments given and
// name=value added to its environment (nothing added without a name); true
// when it ended with 0. What it prints on its standard output goes to
// `output` when one is given, else where this program's goes.
inline bool RunProcess(const char* name, const std::string& value, const std::vector<std::string>& arguments,
                       std::string* output, const char* program = "/proc/self/exe")
{
    const std::string setting = name != nullptr ? std::string(name) + "=" + value : std::string();
    std::vector<char*> environment;
    for (char** e = environ; *e != nullptr; ++e)
        environment.push_back(*e);
    if (name != nullptr)
        environment.push_back(const_cast<char*>(setting.c_str()));
    environment.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    if (output != nullptr && pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
    }
    std::fflush(stdout);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (output != nullptr) {
        close(fds[1]);
        char buffer[256];
        for (ssize_t n = 0; failed == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            output->append(buffer, static_cast<size_t>(n));
        close(fds[0]);
    }
    int status = 0;
    return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The numbers a text holds, in order, up to the first that is not one.
inline std::vector<double> NumbersIn(const std::string& text)
{
    std::vector<double> numbers;
    const char* at = text.c_str();
    for (char* end = nullptr;; at = end) {
        const double number = std::strtod(at, &end);
        if (end == at)
            break;
        numbers.push_back(number);
    }
    return numbers;
}

// Runs this program again with name=value added to its environment; the
// numbers the run prints on its standard output, none when it failed.
inline std::vector<double> RunFreshProcess(const char* name, const std::string& value)
{
    std::string output;
    if (!RunProcess(name, value, {}, &output))
        return {};
    return NumbersIn(output);
}

// The editor benchmark's fresh run: applies a module dump of both areas
// with the given number of modules each as the first patch of the process
// and prints the milliseconds it took on the wall and of the thread's
// processor time, and the page faults it met.
inline constexpr const char* kFirstApplyVariable = "BENCH_EDITOR_FIRST_APPLY";
int RunFirstApply(const char* modulesPerArea);

// Set in a run of the editor benchmark that runs its rows: each row runs in
// a process of its own, so that no row's figure depends on the rows before.
inline constexpr const char* kOneRowVariable = "BENCH_EDITOR_ROW";
