// The editor's start as a user starts it: the program Patchora itself, a
// newly started process each iteration, with no copy of it running, no
// file on its command line and settings of its own (its single-instance
// check, its command line, its resources, its frame and its splash), from
// before it is started until the X server shows its first pixels other than
// black: its splash, which it paints before the frame under it. start-probe
// (bench/desktop/StartProbe.cpp) starts it and watches the screen; the
// program is ended after each start. On $DISPLAY, else on an Xvfb of the
// benchmark's own. bench/desktop/start-to-usable.sh times the same start on
// to a usable main window.

#include "bench/support/BenchTime.h"
#include "bench/support/FreshProcess.h"
#include "bench/support/VirtualScreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The folders a start keeps its running copy's block, its settings and its
// home in, new for each start and removed after it.
class CFreshFolders {
public:
    CFreshFolders()
    {
        char pattern[] = "/tmp/patchora-start-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            root_ = made;
        for (const char* name : {"run", "config", "home"})
            std::filesystem::create_directory(root_ / name);
        chmod((root_ / "run").c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("HOME", (root_ / "home").c_str(), 1);
    }
    ~CFreshFolders()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    CFreshFolders(const CFreshFolders&) = delete;
    CFreshFolders& operator=(const CFreshFolders&) = delete;

private:
    std::filesystem::path root_;
};

void EditorStartToSplash(benchmark::State& state)
{
    const CVirtualScreen screen;
    if (!CVirtualScreen::HasDisplay()) {
        state.SkipWithError("no X display (and no Xvfb to start one)");
        return;
    }
    // Without a MIDI server, on SDL's X11 desktop.
    setenv("TORVAN_MIDI_API", "none", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    double splashMs = 0;
    for (auto _ : state) {
        const CFreshFolders folders;
        std::string output;
        if (!RunProcess(nullptr, "", {"first-frame", "30000", PATCHORA_PATH}, &output, START_PROBE_PATH)) {
            state.SkipWithError("Patchora showed nothing (or start-probe failed)");
            return;
        }
        const std::vector<double> shown = NumbersIn(output);
        if (shown.size() != 1) {
            state.SkipWithError("start-probe printed no time");
            return;
        }
        splashMs += shown[0];
        state.SetIterationTime(shown[0] / 1000.0);
    }
    state.counters["splash_ms"] = benchtime::Average(splashMs);
}
BENCHMARK(EditorStartToSplash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
