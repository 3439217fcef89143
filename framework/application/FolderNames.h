#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace NSHarrowen {

// What a parse of names learns of the folders they go through, so that no
// folder is asked of the system more than once and a stretch of text stops
// growing as soon as no name of its folder begins with it: a parse of
// blank-separated words stays linear in the text, however many blanks and
// slashes it holds. Folders are named as paths ending in "/" ("" for the
// current one).
class CFolderNames {
public:
    // Whether `folder` is a folder one can go into.
    bool IsFolder(const std::string& folder) { return Of(folder).isFolder; }

    // Whether `name` stands in `folder` (the folder itself when empty), and
    // whether a longer name that begins with `name` and a blank may.
    void Look(const std::string& folder, const std::string& name, bool& exists, bool& mayGrow);

    // Splits a path at its last "/" into the folder and the name.
    static void Split(const std::string& path, std::string& folder, std::string& name);

private:
    struct Folder {
        bool isFolder = false;
        bool listed = false;
        std::vector<std::string> names; // sorted
    };

    const Folder& Of(const std::string& folder);

    std::unordered_map<std::string, Folder> folders_;
};

} // namespace NSHarrowen
