// The editor's start: from an empty process to the splash on the screen,
// and the resident memory once it has started with one empty patch. Each
// iteration is a newly started process (bench/support/FreshProcess.h),
// timed from before it is started: its loading, the desktop's start, the
// resources, the frame and the editor's set-up up to the splash, as a user
// starting the program waits for them. On the desktop (SDL) when a display
// can be opened, else on the in-memory desktop; the "desktop" counter says
// which (1 for SDL). bench/desktop/first-frame.sh times the real program to
// a usable main window.

#include "bench/support/BenchTime.h"
#include "bench/support/EditorBench.h"
#include "bench/support/FreshProcess.h"
#include "editor/app/EditorApp.h"
#include "editor/patches/PatchManager.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostScope.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/windows/Window.h"
#include "resources/PatchoraResources.h"
#include "resources/PictureResources.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void EditorStartToSplash(benchmark::State& state)
{
    double splashMs = 0;
    double residentMb = 0;
    double baselineMb = 0;
    double desktop = 0;
    for (auto _ : state) {
        const double started = benchtime::WallMilliseconds();
        const std::vector<double> run = RunFreshProcess(kEditorStartVariable, "1");
        if (run.size() != 4) {
            state.SkipWithError("the fresh process failed");
            return;
        }
        const double ms = run[0] - started;
        splashMs += ms;
        residentMb += run[1];
        baselineMb += run[2];
        desktop = run[3];
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["splash_ms"] = benchtime::Average(splashMs);
    state.counters["resident_MB"] = benchtime::Average(residentMb);
    state.counters["before_start_MB"] = benchtime::Average(baselineMb);
    state.counters["desktop"] = desktop;
}
BENCHMARK(EditorStartToSplash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int RunEditorStart()
{
    const double baselineMb = ResidentMegabytes();
    UsePrivateSettings();
    PatchoraResources();
    PictureResources();
    std::unique_ptr<platform::IHost> host = platform::CreateDesktopHost();
    const bool desktop = host != nullptr;
    if (!host)
        host = std::make_unique<platform::HeadlessHost>(1280, 1024);
    const platform::CHostScope scope(std::move(host));
    const CBenchDialogs dialogs;
    CEditorApp app;
    const platform::WindowHandle frame = app.CreateFrameWindow();
    platform::ShowWindow(frame, platform::ShowCommand::Show);
    app.Init();
    // On the desktop the splash is shown on the monotonic clock the parent
    // started on; on the in-memory desktop its wait passes on that desktop's
    // own clock, so the end of the start is the real time now.
    const double shown = desktop ? static_cast<double>(app.GetSplashShownAt()) : benchtime::WallMilliseconds();
    app.GetPatches()->NewLocalPatch();
    app.PumpWaiting(100000);
    const double residentMb = ResidentMegabytes();
    app.Exit();
    app.DestroyFrameWindow();
    std::printf("%.3f %.3f %.3f %d\n", shown, residentMb, baselineMb, desktop ? 1 : 0);
    return 0;
}
