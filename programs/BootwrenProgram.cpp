/*
 * Starts the Bootwren application on a desktop host. With no desktop it prints a message and
 * returns 1. Otherwise the host scope, the machine MIDI and the resources are set up before the
 * application is built and run.
 */
#include "updater/app/Bootwren.h"

#include "framework/application/StartupRecord.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostScope.h"
#include "platform/midi/rtmidi/MachineMidi.h"
#include "resources/BootwrenResources.h"

#include <cstdio>

namespace NSBootwren {

int RunBootwrenApplication(NSHarrowen::CStartupRecord& record)
{
    std::unique_ptr<platform::IHost> desktop = platform::CreateDesktopHost();
    if (!desktop) {
        std::fprintf(stderr, "Bootwren needs a desktop to show its window on.\n");
        return 1;
    }
    const platform::CHostScope scope(std::move(desktop));
    platform::UseMachineMidi();
    BootwrenResources();
    record.SetApplicationName(CBootwren::kApplicationName);
    CBootwren app(record);
    const int result = app.Run();
    // A nonzero result from Run is returned as it is; otherwise the exit status the application
    // holds is returned.
    return result != 0 ? result : app.GetExitStatus();
}

} // namespace NSBootwren
