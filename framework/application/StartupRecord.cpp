#include "framework/application/StartupRecord.h"

#include "platform/base/DroppedExceptions.h"
#include "framework/windows/ABCWindow.h"
#include "framework/base/Exceptions.h"
#include "framework/application/SingleInstance.h"
#include "framework/application/CommandLine.h"
#include "framework/application/FolderNames.h"
#include "framework/base/Utf8.h"
#include "platform/system/FileSystem.h"
#include "platform/system/SharedInstanceBlock.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

namespace NSHarrowen {

namespace {

// No entry's path or name is longer.
constexpr size_t kLongestPath = 4096;
constexpr size_t kLongestName = 255;

[[noreturn]] void ThrowOutOfMemory()
{
    throw XOutOfMemory();
}

// Names separated by blanks, a name that holds a blank in double quotes.
std::string JoinNames(const std::vector<std::string>& names)
{
    std::string line;
    for (const std::string& name : names) {
        if (!line.empty())
            line += ' ';
        if (name.find(' ') != std::string::npos)
            line += '"' + name + '"';
        else
            line += name;
    }
    return line;
}

std::string WholeName(const std::string& name, const std::string& folder)
{
    if (folder.empty() || name.empty() || name.front() == '/')
        return name;
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

// The command line for the running copy, which works in a folder of its
// own: each name made whole from this start's working folder. Words a shell
// split from an unquoted name with blanks are joined again where together
// they name an entry here (the longest run wins, as in the running copy's
// own parse); any other word is a name of its own.
std::string HandOverLine(int argc, const char* const* argv, const std::string& folder)
{
    std::vector<std::string> names;
    CFolderNames folders;
    for (int first = 1; first < argc;) {
        int end = first + 1;
        std::string joined;
        for (int last = first; last < argc; ++last) {
            joined += (last == first ? "" : " ") + std::string(argv[last]);
            // A run stops growing where no longer one can name an entry:
            // the words are looked at once each, however many there are.
            std::string within;
            std::string name;
            CFolderNames::Split(WholeName(joined, folder), within, name);
            if (joined.size() > kLongestPath || name.size() > kLongestName ||
                (!within.empty() && !folders.IsFolder(within)))
                break;
            bool exists = false;
            bool mayGrow = false;
            folders.Look(within, name, exists, mayGrow);
            if (last > first && exists)
                end = last + 1;
            if (!mayGrow)
                break;
        }
        std::string name = argv[first];
        for (int word = first + 1; word < end; ++word)
            name += ' ' + std::string(argv[word]);
        names.push_back(WholeName(name, folder));
        first = end;
    }
    return JoinNames(names);
}

enum class EJoined { kRunHere, kHandedOver, kNotHandedOver };

// Whether a running copy took the command line. A block that cannot be had
// (another user's, no private folder) never stops the start: this copy then
// runs alone and says why.
EJoined JoinOrClaim(const char* program, const std::string& handedOver)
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
        ForwardToRunningInstance(handedOver);
        return EJoined::kHandedOver;
    } catch (const XBase&) {
        // The running copy ended before it could take the text: run after all.
        if (ClaimFirstInstance())
            return EJoined::kRunHere;
    }
    std::fprintf(stderr, "%s: another copy of this program runs but did not take the command line\n", name);
    return EJoined::kNotHandedOver;
}

int RunFirstCopy(const std::string& commandLine, ProgramEntry entry)
{
    const std::string executable = platform::ExecutablePath();
    if (executable.empty())
        throw XBase();
    CStartupRecord record;
    record.executable = std::make_unique<CFileSpec>(executable);
    record.showCommand = 1;
    RegisterWindowClasses();
    record.SetCommandLine(commandLine);
    return entry(record);
}

} // namespace

void CStartupRecord::SetApplicationName(std::string_view name)
{
    applicationName = std::string(name.substr(0, Utf8CutLength(name, kNameMax)));
}

void CStartupRecord::SetCommandLine(std::string_view text)
{
    commandLine = std::string(text.substr(0, Utf8CutLength(text, kCommandLineMax)));
}

std::string JoinCommandLine(int argc, const char* const* argv)
{
    if (argc < 2)
        return {};
    return JoinNames({argv + 1, argv + argc});
}

int RunProgramMain(int argc, const char* const* argv, ProgramEntry entry)
{
    int result = 0;
    try {
        std::set_new_handler(ThrowOutOfMemory);
        const std::string commandLine = JoinCommandLine(argc, argv);
        // The running copy works in a folder of its own: the names it is
        // handed are made whole from this start's working folder.
        std::error_code noFolder;
        const std::string workingFolder = std::filesystem::current_path(noFolder).string();
        switch (JoinOrClaim(argv[0], HandOverLine(argc, argv, workingFolder))) {
        case EJoined::kHandedOver:
            return 0;
        case EJoined::kNotHandedOver:
            return kNotHandedOverResult;
        case EJoined::kRunHere:
            result = RunFirstCopy(commandLine, entry);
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
