/*
 * Parses file-dialog filters, matches file names against them and sends dialog requests to an
 * installed responder or else the dialog window. It also implements FileBrowser, the model behind
 * that window. FileBrowser holds the request, the parsed filters, the folder shown with its
 * listing, and the typed name. Every change of folder or filter relists through SetFolder, while
 * ResolvedPath and Check turn the typed name into the path the dialog returns.
 */
#include "platform/filedialogs/FileBrowser.h"

#include "platform/filedialogs/FileBrowserWindow.h"
#include "platform/system/FileSystem.h"
#include "platform/system/DirectoryReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace platform {

namespace {

FileDialogResponder& Responder()
{
    static FileDialogResponder responder;
    return responder;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // Compared byte by byte with tolower, through unsigned char so bytes above 127 are valid
    // arguments.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ParentOf(const std::string& folder)
{
    std::string f = folder;
    // Trailing slashes are dropped, then the name: "/a/b/" gives "/a/", and both "/a" and "/" give
    // "/".
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    const auto slash = f.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : f.substr(0, slash + 1);
}

bool HasExtension(std::string_view name)
{
    const auto slash = name.rfind('/');
    const auto base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const auto dot = base.rfind('.');
    // A name like ".bashrc" (leading dot) or "song." (trailing dot) counts as having no extension.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < base.size();
}

} // namespace

std::vector<FileFilterItem> ParseFileFilter(std::string_view filter)
{
    std::vector<FileFilterItem> items;
    while (!filter.empty()) {
        // "MIDI\0*.mid;*.midi\0\0" gives one item with two patterns. A description with no NUL
        // after it ends the parse.
        const auto end1 = filter.find('\0');
        if (end1 == std::string_view::npos)
            break;
        FileFilterItem item{std::string(filter.substr(0, end1)), {}};
        filter.remove_prefix(end1 + 1);
        const auto end2 = filter.find('\0');
        std::string_view patterns = filter.substr(0, end2);
        // The last pattern list may end without its NUL.
        filter.remove_prefix(end2 == std::string_view::npos ? filter.size() : end2 + 1);
        while (!patterns.empty()) {
            const auto semi = patterns.find(';');
            const auto p = patterns.substr(0, semi);
            if (!p.empty())
                item.patterns.emplace_back(p);
            patterns.remove_prefix(semi == std::string_view::npos ? patterns.size() : semi + 1);
        }
        // An empty pair, as the doubled NUL at the end makes, ends the list.
        if (item.description.empty() && item.patterns.empty())
            break;
        items.push_back(std::move(item));
    }
    return items;
}

bool MatchesPattern(std::string_view fileName, std::string_view pattern)
{
    if (pattern == "*" || pattern == "*.*")
        return true;
    if (!pattern.empty() && pattern.front() == '*') {
        const auto tail = pattern.substr(1);
        // "*.MID" matches "song.mid": the tail ".MID" is compared with the name's last 4
        // characters. Any other pattern must equal the whole name.
        return fileName.size() >= tail.size() && EqualNoCase(fileName.substr(fileName.size() - tail.size()), tail);
    }
    return EqualNoCase(fileName, pattern);
}

bool MatchesFilter(std::string_view fileName, const FileFilterItem& item)
{
    return std::any_of(item.patterns.begin(), item.patterns.end(),
                       [&](const std::string& p) { return MatchesPattern(fileName, p); });
}

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder)
{
    auto previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request)
{
    // An installed responder answers in place of the window.
    if (Responder())
        return Responder()(request);
    return ShowFileDialogWindow(request);
}

FileBrowser::FileBrowser(const FileDialogRequest& request)
    : request_(request), filters_(ParseFileFilter(request.filter)), name_(request.fileName)
{
    // filterIndex counts from 1. Out of range, it leaves the first filter.
    if (request.filterIndex >= 1 && static_cast<size_t>(request.filterIndex) <= filters_.size())
        filterIndex_ = static_cast<size_t>(request.filterIndex) - 1;
    std::string start =
        request.initialFolder.empty() || !IsDirectory(request.initialFolder) ? HomeDirectory() : request.initialFolder;
    // A proposed name with a folder ("/banks/Bass.pch") opens in that folder
    // with only the file's name in the field, as long as the folder exists.
    if (const auto slash = name_.rfind('/'); slash != std::string::npos) {
        const std::string folder =
            name_.front() == '/' ? name_.substr(0, slash + 1) : WithSlash(start) + name_.substr(0, slash + 1);
        if (IsDirectory(folder)) {
            start = folder;
            name_.erase(0, slash + 1);
        }
    }
    SetFolder(start);
}

void FileBrowser::SetFolder(const std::string& folder)
{
    // Shown and returned as a whole path ("/home/me/", never "./").
    std::error_code error;
    // Resolves the folder to an absolute path and removes ".." parts: "/a/b/.." gives "/a/". On
    // error the folder is used as given.
    const std::filesystem::path whole =
        std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    folder_ = WithSlash(error || whole.empty() ? folder : whole.string());
    highlighted_.clear();
    entries_.clear();
    std::vector<Entry> folders;
    std::vector<Entry> files;
    CDirectoryReader reader(folder_);
    while (auto entry = reader.Next()) {
        if (entry->hidden)
            continue;
        // Entries the reader does not report as folders, such as links to them, are checked on
        // disk.
        const bool isDir = entry->directory || IsDirectory(folder_ + entry->name);
        const bool folderDialog = request_.kind == FileDialogKind::Folder;
        if (isDir)
            folders.push_back({entry->name, true});
        else if (folderDialog ? !filters_.empty() && MatchesFilter(entry->name, filters_[filterIndex_])
                              : filters_.empty() || MatchesFilter(entry->name, filters_[filterIndex_]))
            files.push_back({entry->name, false, folderDialog});
    }
    const auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // Folders come first, then files, each sorted by byte order.
    entries_ = std::move(folders);
    entries_.insert(entries_.end(), files.begin(), files.end());
}

FileBrowser::FolderMade FileBrowser::MakeFolder(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return {FileDialogProblem::BadFolderName, {}};
    // Made as the user's folders are (the umask decides who may read it);
    // mkdir replaces nothing, a link of that name neither.
    if (::mkdir((folder_ + name).c_str(), 0777) != 0) {
        const int error = errno;
        // Permission and read-only errors are told apart from other mkdir failures.
        const bool refused = error == EACCES || error == EPERM || error == EROFS;
        return {error == EEXIST ? FileDialogProblem::FolderExists
                    : refused   ? FileDialogProblem::FolderNotAllowed
                                : FileDialogProblem::FolderNotMade,
                std::strerror(error)};
    }
    // The listing is rebuilt so the new folder appears; IndexOf then finds it for Highlight, which
    // keeps it only in a folder dialog.
    SetFolder(folder_);
    const int made = IndexOf(name);
    Highlight(made >= 0 ? &entries_[static_cast<size_t>(made)] : nullptr);
    return {};
}

int FileBrowser::IndexOf(const std::string& name) const
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.name == name; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void FileBrowser::GoUp()
{
    SetFolder(ParentOf(folder_));
}

void FileBrowser::Choose(const Entry& entry)
{
    if (entry.directory)
        SetFolder(folder_ + entry.name);
    else
        name_ = entry.name;
}

void FileBrowser::Highlight(const Entry* entry)
{
    // Only a folder in a folder dialog is kept; anything else clears the highlight.
    highlighted_ = entry && entry->directory && request_.kind == FileDialogKind::Folder ? entry->name : "";
}

void FileBrowser::SetFilterIndex(size_t index)
{
    if (index < filters_.size()) {
        filterIndex_ = index;
        SetFolder(folder_);
    }
}

std::string FileBrowser::ResolvedPath() const
{
    // Nothing typed: the highlighted subfolder if there is one, else the folder shown.
    if (request_.kind == FileDialogKind::Folder && name_.empty())
        return highlighted_.empty() ? folder_ : WithSlash(folder_ + highlighted_);
    std::string path = !name_.empty() && name_.front() == '/' ? name_ : folder_ + name_;
    // A typed "Bass" with extension "pch" becomes folder_ + "Bass.pch", unless a "Bass" already
    // exists, which is then taken as it is.
    if (request_.kind != FileDialogKind::Folder && !request_.defaultExtension.empty() && !HasExtension(name_) &&
        !PathExists(path))
        path += "." + request_.defaultExtension;
    return path;
}

FileBrowser::Answer FileBrowser::Check()
{
    const std::string path = ResolvedPath();
    // A folder dialog accepts only an existing folder.
    if (request_.kind == FileDialogKind::Folder)
        return IsDirectory(path) ? Answer::Accept : Answer::Refuse;
    if (name_.empty())
        return Answer::NoName;
    // A typed folder is entered and the name cleared; the dialog stays open.
    if (IsDirectory(path)) {
        SetFolder(path);
        name_.clear();
        return Answer::Refuse;
    }
    // Whatever the name leads to goes to the program, which opens or writes
    // it or says why not (a named pipe, a device, no right to read it);
    // only a name that leads nowhere is missing here.
    if (request_.kind == FileDialogKind::Open)
        return request_.fileMustExist && LeadsNowhere(path) ? Answer::Missing : Answer::Accept;
    // A save needs the file's folder to exist.
    if (!IsDirectory(ParentOf(path)))
        return Answer::NoFolder;
    // Only an existing regular file asks before being replaced.
    return request_.overwritePrompt && IsRegularFile(path) ? Answer::AskOverwrite : Answer::Accept;
}

} // namespace platform
