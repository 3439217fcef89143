/*
 * Gathers what the map's lists are checked against and provides the text helpers those checks
 * share. BuildTargets reads every CMake file under the top through TargetRules. UnlistedTargets
 * holds those targets against every backticked word of the whole map. ProgramSources reads the
 * .cpp and .h files of kProgramFolders into CSourceFile records. MapPart, Quoted and TableRows cut
 * a map into a heading's part, its backticked words and a table's rows; NamesFunction and
 * NamesByLast match a quoted word against a code name.
 */
#include "tests/layering/MapLists.h"

#include "tests/layering/CodeText.h"
#include "tests/layering/MapSources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace maptest {

namespace {

namespace fs = std::filesystem;

// The folders whose code the programs run; tests, benchmarks and tools are
// not on the thread and service lists.
const std::vector<std::string> kProgramFolders{"platform", "framework", "synth",       "patch",
                                               "panels",   "modules",   "editor",      "dialogs",
                                               "updater",  "simulator", "moduletypes", "programs"};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls `each` with every file below `folder` (build trees and hidden
// folders left out) that `wanted` takes, by its path from the top.
void ForEachFile(const fs::path& top, const fs::path& folder, const std::function<bool(const fs::path&)>& wanted,
                 const std::function<void(const std::string&, const std::string&)>& each)
{
    if (!fs::is_directory(folder))
        return;
    // A name starting with "." or "build" is skipped whether it is a folder or a file, so a file
    // named build.cmake is left out too; for a folder, disable_recursion_pending keeps the
    // iterator from descending into it.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (name.starts_with('.') || name.starts_with("build")) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && wanted(it->path()))
            each(fs::relative(it->path(), top).generic_string(), ReadAll(it->path()));
    }
}

// A comment line says what code does; it makes nothing.
bool InComment(const std::string& text, size_t at, const std::string& marker)
{
    // The at == 0 guard keeps at - 1 from wrapping around. Only a line whose first non-blank text
    // is the marker counts: in "  # add_library(a)" the call is in a comment, but a comment after
    // code on the same line is not seen.
    const size_t newline = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    const size_t first = text.find_first_not_of(" \t", lineStart);
    return first != std::string::npos && text.compare(first, marker.size(), marker) == 0;
}

struct CTargetRule {
    std::regex pattern;
    // The target's name from the match.
    std::function<std::string(const std::smatch&)> name;
};

const std::vector<CTargetRule>& TargetRules()
{
    // The first rule's name is its argument as written. For the tests rule, a NAME word among the
    // arguments wins, else "test_" is prefixed: a call with label patch and no NAME gives
    // "test_patch". The fuzz rule always prefixes "fuzz_".
    static const std::vector<CTargetRule> kRules{
        {std::regex(
             R"((?:add_library|add_executable|add_custom_target|torvan_library|torvan_program)\(\s*([A-Za-z0-9_.$\{\}-]+))"),
         [](const std::smatch& m) { return m[1].str(); }},
        {std::regex(R"(torvan_tests\(\s*(\w+)([^)]*)\))"),
         [](const std::smatch& m) {
             static const std::regex kName(R"(\bNAME\s+([\w-]+))");
             // The arguments end at the first ')', so a NAME after a nested parenthesis is not
             // seen.
             const std::string rest = m[2].str();
             std::smatch named;
             return std::regex_search(rest, named, kName) ? named[1].str() : "test_" + m[1].str();
         }},
        {std::regex(R"(torvan_fuzz_target\(\s*(\w+))"), [](const std::smatch& m) { return "fuzz_" + m[1].str(); }},
    };
    return kRules;
}

// A target is named by its own quoted word, or by a family such as `fuzz_<target>` whose text
// before '<' starts the target's name. `<x>` alone names nothing, because open must be above zero.
bool IsNamed(const std::string& target, const std::set<std::string>& quoted)
{
    if (quoted.contains(target))
        return true;
    return std::any_of(quoted.begin(), quoted.end(), [&](const std::string& q) {
        const size_t open = q.find('<');
        return open != std::string::npos && open > 0 && q.ends_with('>') && target.starts_with(q.substr(0, open));
    });
}

} // namespace

// The heading must be a whole line, "## Threads\n", at the map's start or after a newline. The
// search for the next heading starts past the heading's own newline so it does not find itself. A
// missing heading gives an empty part with firstLine 0.
CMapPart MapPart(const std::string& map, const std::string& heading)
{
    const std::string wanted = "## " + heading + "\n";
    const size_t start = map.starts_with(wanted) ? 0 : map.find("\n" + wanted);
    if (start == std::string::npos)
        return {};
    const size_t from = map.starts_with(wanted) ? 0 : start + 1;
    const size_t end = map.find("\n## ", from + 1);
    return {map.substr(from, end == std::string::npos ? std::string::npos : end - from), LineOf(map, from)};
}

std::vector<CBuildTarget> BuildTargets(const fs::path& top)
{
    std::vector<CBuildTarget> targets;
    const auto isBuildFile = [](const fs::path& p) {
        return p.filename() == "CMakeLists.txt" || p.extension() == ".cmake";
    };
    ForEachFile(top, top, isBuildFile, [&](const std::string& file, const std::string& text) {
        for (const CTargetRule& rule : TargetRules()) {
            for (std::sregex_iterator it(text.begin(), text.end(), rule.pattern), end; it != end; ++it) {
                // The match's start gives both the reported line and the comment test, so a call
                // behind "#" makes no target.
                const size_t at = static_cast<size_t>(it->position(0));
                const std::string name = rule.name(*it);
                // A function's own call with its argument ("${name}") makes
                // the targets its callers name.
                if (name.find('$') == std::string::npos && !InComment(text, at, "#"))
                    targets.push_back({name, file + ":" + std::to_string(LineOf(text, at))});
            }
        }
    });
    return targets;
}

std::vector<CUnlisted> UnlistedTargets(const fs::path& top, const std::string& map)
{
    const std::set<std::string> quoted = Quoted(map);
    std::vector<CUnlisted> unlisted;
    for (const CBuildTarget& target : BuildTargets(top))
        if (!IsNamed(target.name, quoted))
            unlisted.push_back({target.where, "target `" + target.name + "`"});
    return unlisted;
}

// The backticked words of a text, line by line (a code block's fence is
// none).
std::set<std::string> Quoted(const std::string& text)
{
    // Matching line by line keeps an unpaired backtick from pairing with one on a later line.
    static const std::regex kQuoted("`([^`]+)`");
    std::set<std::string> quoted;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("```"))
            continue;
        for (std::sregex_iterator it(line.begin(), line.end(), kQuoted), end; it != end; ++it)
            quoted.insert((*it)[1].str());
    }
    return quoted;
}

std::string Where(const CSourceFile& file, size_t at)
{
    return file.path + ":" + std::to_string(LineOf(file.code, at));
}

bool NamesByLast(const std::set<std::string>& quoted, const std::string& name)
{
    // Only last components are compared, after dropping a trailing "()": `Run()` names
    // `CApplication::Run`. An empty last component names nothing.
    const std::string last = LastComponent(name);
    return !last.empty() && std::any_of(quoted.begin(), quoted.end(), [&](const std::string& q) {
        return LastComponent(q.ends_with("()") ? q.substr(0, q.size() - 2) : q) == last;
    });
}

bool NamesFunction(const std::set<std::string>& quoted, const std::string& function)
{
    // Unlike NamesByLast, the whole function must match or end the quoted word after "::".
    // `platform::RtMidiSystem::Open()` names RtMidiSystem::Open, while `RtInDevice::Open` does
    // not.
    return !function.empty() && std::any_of(quoted.begin(), quoted.end(), [&](const std::string& q) {
        const std::string bare = q.ends_with("()") ? q.substr(0, q.size() - 2) : q;
        return bare == function || bare.ends_with("::" + function);
    });
}

std::string TopFolder(const std::string& path)
{
    // A path with no '/' is its own top folder.
    return path.substr(0, path.find('/'));
}

std::string Folder(const std::string& path)
{
    return fs::path(path).parent_path().generic_string();
}

std::vector<size_t> WordsAt(const std::string& code, const std::string& word)
{
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::vector<size_t> found;
    // Each search resumes one past the last hit, so overlapping hits are tried too. Both sides
    // must border a non-word character: "Open" inside "OpenAll" or "Reopen" is rejected.
    for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isWordChar(code[at - 1])) && (end == code.size() || !isWordChar(code[end])))
            found.push_back(at);
    }
    return found;
}

namespace {

std::string Trim(const std::string& text)
{
    // Only spaces are trimmed; a tab inside a cell stays.
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

} // namespace

std::vector<std::vector<std::string>> TableRows(const std::string& part, const std::string& firstHeading)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(part);
    bool inTable = false;
    bool wanted = false;
    // A table starts at the first '|' line after a line without one, and that first row is its
    // header. The table is wanted only when the header's first cell equals firstHeading. Separator
    // rows ("---") are dropped. For "| hook | file |", the leading '|' is cut and getline yields
    // "hook" and "file", with no empty cell after the last pipe.
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with('|')) {
            inTable = false;
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');)
            cells.push_back(Trim(cell));
        if (!inTable) {
            inTable = true;
            wanted = !cells.empty() && cells[0] == firstHeading;
            continue;
        }
        if (wanted && !(cells.size() > 0 && cells[0].starts_with("---")))
            rows.push_back(cells);
    }
    return rows;
}

CSourceFile SourceFile(std::string path, const std::string& text)
{
    return {std::move(path), CodeOnly(text), text};
}

std::vector<CSourceFile> ProgramSources(const fs::path& top)
{
    std::vector<CSourceFile> sources;
    const auto isSource = [](const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; };
    for (const std::string& folder : kProgramFolders)
        ForEachFile(top, top / folder, isSource, [&](const std::string& file, const std::string& text) {
            sources.push_back(SourceFile(file, text));
        });
    // Directory iteration order is unspecified, so sorting by path keeps the sources, and every
    // report built from them, in the same order on each run.
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return sources;
}

std::string Describe(const CUnlisted& unlisted, const std::string& list)
{
    // An empty fault means the list leaves the item out, as in "x.cpp:3: hook `Set` is not on the
    // map's services". Otherwise the fault replaces that ending.
    return unlisted.where + ": " + unlisted.what +
        (unlisted.fault.empty() ? " is not on the map's " + list : ": " + unlisted.fault);
}

} // namespace maptest
