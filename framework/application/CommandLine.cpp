#include "framework/application/CommandLine.h"

#include "framework/alerts/AlertHook.h"
#include "framework/alerts/AlertScript.h"
#include "framework/application/FolderNames.h"
#include "framework/files/FileSpec.h"

#include <algorithm>
#include <cassert>
#include <sys/stat.h>

namespace NSHarrowen {

namespace {

constexpr size_t kPathMax = 4096;
// The most of the missing names' list that an alert shows, with room for
// its own words.
constexpr size_t kMissingListLength = kAlertTextLength - 256;
constexpr size_t kNameMax = 255;

// The end of the name that starts at p: the longest stretch ending before a
// blank or at the end that exists; npos when none does.
size_t LongestExistingEnd(std::string_view text, size_t p, CFolderNames& folders)
{
    size_t found = std::string_view::npos;
    size_t componentStart = p;
    for (size_t end = p + 1; end <= text.size(); ++end) {
        if (text[end - 1] == '/') {
            componentStart = end;
            // Every longer stretch goes through this folder.
            if (!folders.IsFolder(std::string(text.substr(p, end - p))))
                break;
        }
        // No longer stretch can name anything: a path or one of its names
        // would be too long.
        if (end - p > kPathMax || end - componentStart > kNameMax)
            break;
        if (end == text.size() || text[end] == ' ') {
            bool exists = false;
            bool mayGrow = false;
            folders.Look(std::string(text.substr(p, componentStart - p)),
                         std::string(text.substr(componentStart, end - componentStart)), exists, mayGrow);
            if (exists)
                found = end;
            if (!mayGrow)
                break;
        }
    }
    return found;
}

// The stretch from p that names nothing: a quoted name without its quotes
// (end at the closing one), else the text up to the next blank.
void MissingStretch(std::string_view text, size_t p, size_t& start, size_t& end)
{
    if (text[p] == '"') {
        if (const size_t close = text.find('"', p + 1); close != std::string_view::npos) {
            start = p + 1;
            end = close;
            return;
        }
    }
    start = p;
    end = std::min(text.find(' ', p), text.size());
}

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
    // One name a line, as many as an alert holds whole; "..." for the rest.
    std::string list;
    for (const std::string& name : names) {
        const std::string line = (list.empty() ? "\"" : "\r\"") + name + '"';
        if (list.size() + line.size() > kMissingListLength) {
            list += "\r...";
            break;
        }
        list += line;
    }
    ShowFrameworkAlert(kFilesNotFoundAlert, {list});
}

bool ParseCommandLineText(std::string_view text, const std::function<bool(const std::string&)>& openPath,
                          const std::function<void(const std::string&)>& reportMissing)
{
    bool opened = false;
    CFolderNames folders;
    size_t p = 0;
    for (;;) {
        while (p < text.size() && text[p] == ' ')
            ++p;
        if (p >= text.size())
            return opened;
        size_t start = p;
        size_t end = std::string_view::npos;
        if (text[p] == '"') {
            const size_t close = text.find('"', p + 1);
            if (close != std::string_view::npos && PathExists(std::string(text.substr(p + 1, close - p - 1)))) {
                start = p + 1;
                end = close;
            }
        }
        if (end == std::string_view::npos)
            end = LongestExistingEnd(text, p, folders);
        if (end == std::string_view::npos) {
            MissingStretch(text, p, start, end);
            // Empty quotes name nothing to look for.
            if (end > start)
                reportMissing(std::string(text.substr(start, end - start)));
        } else if (openPath(LongPathForm(text.substr(start, end - start)))) {
            opened = true;
        }
        // Past the name (and its closing quote), but never past the end.
        p = std::min(end + 1, text.size());
    }
}

} // namespace NSHarrowen
