// The command line and its hand-over from a second start: the text goes
// through the shared block and the wake socket to the running copy, which
// takes it and parses it as its own command line (names that exist are
// opened, the rest is reported).
//
// Input: the command line's bytes. The folder it runs in holds a few files
// and folders, some with blanks and quotes in their names, so that names
// on the line exist.

#include "framework/application/CommandLine.h"
#include "framework/application/SingleInstance.h"
#include "framework/base/Exceptions.h"
#include "framework/base/Utf8.h"
#include "platform/system/SharedInstanceBlock.h"
#include "tests/fuzz/FuzzFile.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool SetUp()
{
    const fs::path base = fs::path(fuzzinput::WriteInputFile("scratch", {})).parent_path();
    const fs::path runtime = base / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const fs::path folder = base / "cwd";
    fs::create_directories(folder / "a folder");
    for (const char* name : {"a", "a b.pch", "x\"y.pch", "my patch.pch", "b.pch"})
        std::ofstream(folder / name) << "x";
    fs::current_path(folder);
    NSHarrowen::UseSharedInstanceKey("fuzz" + std::to_string(getpid()));
    // This process is the running copy and, for each input, the second start.
    if (!NSHarrowen::ClaimFirstInstance())
        return false;
    NSHarrowen::GetSharedInstanceBlock().SetFrame(1);
    return true;
}

// The second start hands the line over on a thread of its own while this
// one, the running copy, takes it at its polls, as two processes do: a long
// line fills the socket before the running copy reads.
bool HandOver(const std::string& line)
{
    std::atomic<bool> done = false;
    bool handedOver = true;
    std::thread second([&] {
        try {
            NSHarrowen::ForwardToRunningInstance(line);
        } catch (const NSHarrowen::XBase&) {
            handedOver = false; // the second start runs by itself
        }
        done = true;
    });
    bool woken = false;
    while (!woken && !(done && !handedOver)) {
        woken = NSHarrowen::TakeInstanceWake();
        if (!woken)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    second.join();
    return handedOver && woken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool running = SetUp();
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string taken = line;
    if (running && HandOver(line)) {
        taken = NSHarrowen::TakeForwardedCommandLine();
        // The whole line, or its longest start of whole characters within
        // the limit.
        if (taken != line.substr(0, NSHarrowen::Utf8CutLength(line, platform::kInstanceTextMax)))
            __builtin_trap();
    }
    size_t opened = 0;
    size_t missingFrom = 0; // names come in the line's order
    NSHarrowen::ParseCommandLineText(
        taken,
        [&](const std::string& path) {
            if (path.empty() || path.front() != '/')
                __builtin_trap();
            ++opened;
            return true;
        },
        [&](const std::string& missing) {
            // A stretch of the line itself after the one before, never an
            // empty one.
            const size_t at = taken.find(missing, missingFrom);
            if (missing.empty() || at == std::string::npos)
                __builtin_trap();
            missingFrom = at + missing.size();
        });
    return 0;
}
