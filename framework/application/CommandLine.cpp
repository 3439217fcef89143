#include "framework/application/CommandLine.h"

#include "framework/alerts/AlertHook.h"
#include "framework/alerts/AlertScript.h"
#include "framework/files/FileSpec.h"

#include <cassert>
#include <sys/stat.h>

namespace NSHarrowen {

namespace {

// The most of the missing names' list that an alert shows, with room for
// its own words.
constexpr size_t kMissingListLength = kAlertTextLength - 256;

} // namespace

// A name that stands in its folder is one, whatever it leads to: a link to
// itself or to nothing goes to the opener, which says why it cannot be read.
bool PathExists(const std::string& path)
{
    struct stat info { };
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

void ShowMissingNames(const std::vector<std::string>& names)
{
    assert(!names.empty());
    if (names.size() == 1) {
        ShowFrameworkAlert(kFileNotFoundAlert, {names.front()});
        return;
    }
    // One name a line (the alert scrolls through a long list), as many as
    // an alert holds whole; past them, how many more there are.
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string line = (list.empty() ? "\"" : "\r\"") + names[i] + '"';
        if (list.size() + line.size() > kMissingListLength) {
            list += "\r... and " + std::to_string(names.size() - i) + " more";
            break;
        }
        list += line;
    }
    ShowFrameworkAlert(kFilesNotFoundAlert, {list});
}

std::vector<std::string> NamesOfArguments(int argc, const char* const* argv)
{
    std::vector<std::string> names;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else
            names.emplace_back(argument);
    }
    return names;
}

bool OpenNames(const std::vector<std::string>& names, const std::function<bool(const std::string&)>& openPath,
               const std::function<void(const std::string&)>& reportMissing)
{
    bool opened = false;
    for (const std::string& name : names) {
        if (name.empty())
            continue;
        if (!PathExists(name))
            reportMissing(name);
        else if (openPath(LongPathForm(name)))
            opened = true;
    }
    return opened;
}

} // namespace NSHarrowen
