/*
 * Answers whether names stand in folders, reading each folder once: Of stats, lists and sorts a
 * folder into the folders_ cache, and Look binary-searches that list or, for a folder that cannot
 * be listed, asks the file system name by name.
 */
#include "framework/application/FolderNames.h"

#include "framework/application/CommandLine.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace NSHarrowen {

void CFolderNames::Look(const std::string& folder, const std::string& name, bool& exists, bool& mayGrow)
{
    const Folder& f = Of(folder);
    if (!f.listed) {
        // A folder that may be gone through but not listed: asked name by
        // name (as far as the longest name goes).
        exists = name.empty() ? f.isFolder : PathExists(folder + name);
        mayGrow = f.isFolder;
        return;
    }
    exists = name.empty() || std::binary_search(f.names.begin(), f.names.end(), name);
    const std::string longer = name + ' ';
    // With names {"a", "a b", "c"} and name "a", the bound lands on "a b", which starts with "a ",
    // so mayGrow is true.
    const auto next = std::lower_bound(f.names.begin(), f.names.end(), longer);
    mayGrow = next != f.names.end() && next->starts_with(longer);
}

void CFolderNames::Split(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

const CFolderNames::Folder& CFolderNames::Of(const std::string& folder)
{
    const auto found = folders_.find(folder);
    if (found != folders_.end())
        return found->second;
    // References into an unordered_map survive later inserts, so the returned one stays valid.
    Folder& f = folders_[folder];
    const std::string path = folder.empty() ? "." : folder;
    struct stat info { };
    f.isFolder = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (f.isFolder) {
        if (DIR* listing = opendir(path.c_str())) {
            while (const dirent* entry = readdir(listing))
                f.names.emplace_back(entry->d_name);
            closedir(listing);
            std::sort(f.names.begin(), f.names.end());
            // Left false when opendir fails, which sends Look to ask name by name.
            f.listed = true;
        }
    }
    return f;
}

} // namespace NSHarrowen
