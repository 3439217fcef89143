#include "framework/application/StartupRecord.h"

#include "platform/base/DroppedExceptions.h"
#include "framework/windows/ABCWindow.h"
#include "framework/base/Exceptions.h"
#include "framework/application/SingleInstance.h"
#include "framework/application/CommandLine.h"
#include "framework/base/Utf8.h"
#include "platform/system/FileSystem.h"
#include "platform/system/SharedInstanceBlock.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

namespace NSHarrowen {

namespace {

[[noreturn]] void ThrowOutOfMemory()
{
    throw XOutOfMemory();
}

// The running copy works in a folder of its own: a relative name is made
// whole from this start's working folder.
std::string WholeName(const std::string& name, const std::string& folder)
{
    if (folder.empty() || name.empty() || name.front() == '/')
        return name;
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

enum class EJoined { kRunHere, kHandedOver, kNotHandedOver };

// Whether a running copy took the names. A block that cannot be had
// (another user's, no private folder) never stops the start: this copy then
// runs alone and says why.
EJoined JoinOrClaim(const char* program, const std::vector<std::string>& handedOver)
{
    const char* name = program ? program : "";
    try {
        if (ClaimFirstInstance())
            return EJoined::kRunHere;
    } catch (const XBase&) {
        std::fprintf(stderr, "%s: running as a lone copy: the single-instance block cannot be used (%s)\n", name,
                     platform::CSharedInstanceBlock::LastOpenFailure().c_str());
        return EJoined::kRunHere;
    }
    try {
        const size_t taken = ForwardToRunningInstance(handedOver);
        if (taken == handedOver.size())
            return EJoined::kHandedOver;
        std::fprintf(stderr,
                     "%s: %zu of %zu names were not handed over to the running copy: one hand-over holds %zu KiB\n",
                     name, handedOver.size() - taken, handedOver.size(), platform::kInstanceTextMax / 1024);
        return EJoined::kNotHandedOver;
    } catch (const XBase&) {
        // The running copy ended before it could take the text: run after all.
        if (ClaimFirstInstance())
            return EJoined::kRunHere;
    }
    std::fprintf(stderr, "%s: another copy of this program runs but did not take the names\n", name);
    return EJoined::kNotHandedOver;
}

int RunFirstCopy(std::vector<std::string> names, ProgramEntry entry)
{
    const std::string executable = platform::ExecutablePath();
    if (executable.empty())
        throw XBase();
    CStartupRecord record;
    record.executable = std::make_unique<CFileSpec>(executable);
    record.showCommand = 1;
    RegisterWindowClasses();
    record.names = std::move(names);
    return entry(record);
}

} // namespace

void CStartupRecord::SetApplicationName(std::string_view name)
{
    applicationName = std::string(name.substr(0, Utf8CutLength(name, kNameMax)));
}

int RunProgramMain(int argc, const char* const* argv, ProgramEntry entry)
{
    int result = 0;
    try {
        std::set_new_handler(ThrowOutOfMemory);
        std::vector<std::string> names = NamesOfArguments(argc, argv);
        std::error_code noFolder;
        const std::string workingFolder = std::filesystem::current_path(noFolder).string();
        std::vector<std::string> whole;
        for (const std::string& name : names)
            whole.push_back(WholeName(name, workingFolder));
        switch (JoinOrClaim(argv[0], whole)) {
        case EJoined::kHandedOver:
            return 0;
        case EJoined::kNotHandedOver:
            return kNotHandedOverResult;
        case EJoined::kRunHere:
            result = RunFirstCopy(std::move(names), entry);
            break;
        }
    } catch (...) {
        // The program's own failures were shown where they happened.
        platform::RecordDroppedException("the program");
    }
    // Also after a failure: a later start must not wait on this copy.
    try {
        ReleaseFirstInstance();
        UnregisterWindowClasses();
    } catch (...) {
        // Harmless: the lock and the classes go with the process.
        platform::RecordDroppedException("the end of the first copy");
    }
    return result;
}

} // namespace NSHarrowen
