// The program's names and their hand-over from a second start: the list
// goes over the wake socket to the running copy, which takes it and opens
// its names as its own arguments (names that exist are opened, the rest is
// reported).
//
// Input: the arguments, each ended by a NUL byte (the last one by the
// input's end). The folder it runs in holds a few files and folders, some
// with blanks, quotes and newlines in their names, so that names exist.

#include "framework/application/CommandLine.h"
#include "framework/application/SingleInstance.h"
#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "platform/system/SharedInstanceBlock.h"
#include "tests/fuzz/FuzzFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>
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
    for (const char* name : {"a", "a b.pch", "x\"y.pch", "my patch.pch", "b.pch", "new\nline.pch", "--"})
        std::ofstream(folder / name) << "x";
    fs::current_path(folder);
    NSHarrowen::UseSharedInstanceKey("fuzz" + std::to_string(getpid()));
    // This process is the running copy and, for each input, the second start.
    if (!NSHarrowen::ClaimFirstInstance())
        return false;
    NSHarrowen::GetSharedInstanceBlock().SetFrame(1);
    return true;
}

// The second start hands the names over on a thread of its own while this
// one, the running copy, takes them at its polls, as two processes do: a
// long list fills the socket before the running copy reads. How many names
// went, or none when the hand-over failed.
std::optional<size_t> HandOver(const std::vector<std::string>& names)
{
    std::atomic<bool> done = false;
    bool handedOver = true;
    size_t sent = 0;
    std::thread second([&] {
        try {
            sent = NSHarrowen::ForwardToRunningInstance(names);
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
    if (!handedOver || !woken)
        return std::nullopt;
    return sent;
}

std::vector<std::string> Arguments(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = std::min(bytes.find('\0', at), bytes.size());
        names.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool running = SetUp();
    const std::vector<std::string> arguments = Arguments(data, size);
    std::vector<std::string> names = arguments;
    if (running) {
        if (const std::optional<size_t> sent = HandOver(arguments)) {
            names = NSHarrowen::TakeForwardedNames();
            // The names that went, each whole, in their order: those that fit
            // one hand-over, and never a piece of one.
            size_t bytes = 0;
            for (size_t i = 0; i < *sent; ++i)
                bytes += arguments[i].size() + 1;
            if (bytes > platform::kInstanceTextMax ||
                (*sent < arguments.size() && bytes + arguments[*sent].size() + 1 <= platform::kInstanceTextMax) ||
                names != std::vector<std::string>(arguments.begin(), arguments.begin() + static_cast<long>(*sent)))
                __builtin_trap();
        }
    }
    // Each name in its turn, once: a name that stands in its folder opens
    // under its own full path, any other is reported as it was given.
    size_t next = 0;
    const auto nextName = [&]() -> const std::string& {
        while (next < names.size() && names[next].empty())
            ++next;
        if (next >= names.size())
            __builtin_trap();
        return names[next++];
    };
    NSHarrowen::OpenNames(
        names,
        [&](const std::string& path) {
            const std::string& name = nextName();
            if (!NSHarrowen::PathExists(name) || path != NSHarrowen::LongPathForm(name) || path.front() != '/')
                __builtin_trap();
            return true;
        },
        [&](const std::string& missing) {
            if (nextName() != missing || NSHarrowen::PathExists(missing))
                __builtin_trap();
        });
    return 0;
}
