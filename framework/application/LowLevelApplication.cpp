/*
 * Builds what an application knows of itself: the executable from the startup record when it
 * carries one, else the running process's path, and the name from the record or the caller.
 */
#include "framework/application/LowLevelApplication.h"

#include "framework/application/StartupRecord.h"
#include "platform/system/FileSystem.h"

namespace NSHarrowen {

namespace {

std::string RunningExecutable()
{
    const std::string path = platform::ExecutablePath();
    // An empty answer from the platform still yields a usable path, "/program".
    return path.empty() ? std::string("/") + "program" : path;
}

} // namespace

CLowLevelApplication::CLowLevelApplication(const CStartupRecord& record)
    : executable_(record.executable ? *record.executable : CFileSpec(RunningExecutable())),
      name_(record.applicationName)
{ }

CLowLevelApplication::CLowLevelApplication(std::string name) : executable_(RunningExecutable()), name_(std::move(name))
{ }

} // namespace NSHarrowen
