/*
 * Ends the program when the connection to the desktop is lost. It writes the reason to the error
 * output and, if a report was installed through SetDesktopLossReport, what that report says was
 * left unsaved. It then exits at once with status 3.
 */
#include "platform/base/DesktopLoss.h"
#include "platform/base/DroppedExceptions.h"
#include "platform/base/Hook.h"

#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

THook<std::function<std::string()>>& Report()
{
    static THook<std::function<std::string()>> report;
    return report;
}

} // namespace

void SetDesktopLossReport(std::function<std::string()> report)
{
    Report().Install(std::move(report));
}

void EndForLostDesktop(const char* why)
{
    std::fprintf(stderr, "The connection to the desktop was lost (%s): ending now.\n", why ? why : "");
    // A report that throws is recorded and passed over, so the exit below is still reached.
    if (Report()) {
        try {
            const std::string lost = Report().Get()();
            std::fprintf(stderr, "%s\n", lost.empty() ? "Nothing was left unsaved." : lost.c_str());
        } catch (...) {
            // The program ends at once: the record is the line saying so.
            RecordDroppedException("telling what was left unsaved");
        }
    }
    std::fflush(stderr);
    // _exit runs no atexit handlers or static destructors and does not flush stdio, so the fflush
    // above is what gets the lines out.
    _exit(3);
}

} // namespace platform
