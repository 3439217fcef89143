/*
 * Walks a source tree and checks its quoted includes against layer rules. ListSources gives the
 * sorted source paths relative to the top, with forward slashes. CheckTree uses that list to check
 * each governed file line by line and to report, once, each top folder holding ungoverned files.
 * FilesSharingAName groups the same list by bare file name.
 */
#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

namespace layering {

namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path)
{
    const std::string ext = path.extension().string();
    // Only these five extensions count as sources. Every other file is ignored.
    return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc" || ext == ".c";
}

bool IsSkipped(const fs::path& name)
{
    const std::string text = name.string();
    // Skips folders whose name starts with '.' and any folder named "build", at any depth.
    return text.starts_with('.') || text == "build";
}

// The include as a path from the top: a file beside the includer wins.
std::string ResolveInclude(const fs::path& top, const std::string& file, const std::string& include)
{
    // File "a/b.cpp" including "c.h" gives "a/c.h" when top/a/c.h exists, else "c.h" as written.
    // lexically_normal folds any "../" parts.
    const fs::path beside = fs::path(file).parent_path() / include;
    if (fs::exists(top / beside))
        return beside.lexically_normal().generic_string();
    return include;
}

void CheckFile(const fs::path& top, const std::string& file, const CLayerRules& rules, std::vector<Violation>& out)
{
    // Only quoted includes match, so angle-bracket includes are never checked. Matching goes line
    // by line, so an include line inside a block comment still counts.
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::ifstream in(top / file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, kInclude))
            continue;
        const std::string include = ResolveInclude(top, file, match[1].str());
        if (rules.IsProjectPath(include) && !rules.Allows(file, include))
            out.push_back({file, number, include});
    }
}

} // namespace

std::vector<std::string> ListSources(const fs::path& top)
{
    std::vector<std::string> files;
    // disable_recursion_pending keeps the iterator out of a skipped folder's contents.
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && IsSkipped(it->path().filename())) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(it->path()))
            files.push_back(fs::relative(it->path(), top).generic_string());
    }
    // Sorting gives a stable order and keeps each top folder's files next to each other, which
    // CheckTree relies on to report a folder once.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Violation> CheckTree(const fs::path& top, const CLayerRules& rules)
{
    std::vector<Violation> violations;
    std::string unruled; // the last top folder reported
    for (const std::string& file : ListSources(top)) {
        if (rules.Governs(file)) {
            CheckFile(top, file, rules, violations);
            continue;
        }
        // Reached only for files no rule governs. The folder keeps its trailing slash, as in
        // "tools/".
        const size_t slash = file.find('/');
        if (slash == std::string::npos)
            continue; // a file at the top belongs to no folder
        const std::string folder = file.substr(0, slash + 1);
        if (folder != unruled)
            violations.push_back({folder, 0, ""});
        unruled = folder;
    }
    return violations;
}

std::vector<std::vector<std::string>> FilesSharingAName(const fs::path& top)
{
    std::map<std::string, std::vector<std::string>> byName;
    // std::map gives the groups in name order. Each group keeps ListSources' sorted path order.
    for (const std::string& file : ListSources(top))
        byName[fs::path(file).filename().string()].push_back(file);
    std::vector<std::vector<std::string>> shared;
    for (auto& [name, files] : byName)
        if (files.size() > 1)
            shared.push_back(std::move(files));
    return shared;
}

std::string Describe(const Violation& violation)
{
    if (violation.include.empty())
        return violation.file + ": a top folder without a rule";
    return violation.file + ":" + std::to_string(violation.line) + ": includes \"" + violation.include + "\"";
}

} // namespace layering
