#include "tests/layering/MapLists.h"

#include "tests/layering/CodeText.h"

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

// The backticked words of a text, line by line (a code block's fence is
// none).
std::set<std::string> Quoted(const std::string& text)
{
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

// A comment line says what code does; it makes nothing.
bool InComment(const std::string& text, size_t at, const std::string& marker)
{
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
    static const std::vector<CTargetRule> kRules{
        {std::regex(
             R"((?:add_library|add_executable|add_custom_target|torvan_library|torvan_program)\(\s*([A-Za-z0-9_.$\{\}-]+))"),
         [](const std::smatch& m) { return m[1].str(); }},
        {std::regex(R"(torvan_tests\(\s*(\w+)([^)]*)\))"),
         [](const std::smatch& m) {
             static const std::regex kName(R"(\bNAME\s+([\w-]+))");
             const std::string rest = m[2].str();
             std::smatch named;
             return std::regex_search(rest, named, kName) ? named[1].str() : "test_" + m[1].str();
         }},
        {std::regex(R"(torvan_fuzz_target\(\s*(\w+))"), [](const std::smatch& m) { return "fuzz_" + m[1].str(); }},
    };
    return kRules;
}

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

namespace {

std::string Where(const CSourceFile& file, size_t at)
{
    return file.path + ":" + std::to_string(LineOf(file.code, at));
}

// Whether `quoted` holds a name whose last part is `name`'s last part.
bool NamesByLast(const std::set<std::string>& quoted, const std::string& name)
{
    const std::string last = LastComponent(name);
    return !last.empty() && std::any_of(quoted.begin(), quoted.end(), [&](const std::string& q) {
        std::string bare = q.ends_with("()") ? q.substr(0, q.size() - 2) : q;
        return LastComponent(bare) == last;
    });
}

std::string TopFolder(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

std::string Folder(const std::string& path)
{
    return fs::path(path).parent_path().generic_string();
}

// ---- installed services ----

// The function that installs the service kept in `variable`.
std::string SetterOf(const CSourceFile& file, const std::string& variable)
{
    const std::regex setter(R"(\b(Set\w+)\s*\([^()]*\)\s*\{[^{}]*\b)" + variable + R"(\s*\.\s*Install\s*\()");
    std::smatch match;
    return std::regex_search(file.code, match, setter) ? match[1].str() : std::string();
}

// The first group of every match of `pattern` in the files that hold
// `needle`.
std::set<std::string> FirstGroups(const std::vector<CSourceFile>& sources, const std::string& needle,
                                  const std::regex& pattern)
{
    std::set<std::string> groups;
    for (const CSourceFile& file : sources)
        if (file.code.find(needle) != std::string::npos)
            for (std::sregex_iterator it(file.code.begin(), file.code.end(), pattern), end; it != end; ++it)
                groups.insert((*it)[1].str());
    return groups;
}

std::set<std::string> ServiceSetters(const std::vector<CSourceFile>& sources)
{
    static const std::regex kService(R"(TInstalledService\s*<[^;{]*?>\s*(\w+)\s*[({])");
    std::set<std::string> setters;
    for (const CSourceFile& file : sources)
        if (file.code.find("TInstalledService") != std::string::npos)
            for (std::sregex_iterator it(file.code.begin(), file.code.end(), kService), end; it != end; ++it)
                setters.insert(SetterOf(file, (*it)[1].str()));
    return setters;
}

// ---- hooks ----

// The names the code gives to callback types: `using X = std::function<...>`
// and function pointer types.
std::set<std::string> CallbackTypeNames(const std::vector<CSourceFile>& sources)
{
    static const std::regex kUsing(R"(\busing\s+(\w+)\s*=\s*(?:std::function\s*<|[^;]*\(\s*\*\s*\)\s*\())");
    static const std::regex kTypedef(R"(\btypedef\s+[^;]*\(\s*\*\s*(\w+)\s*\)\s*\()");
    std::set<std::string> names;
    for (const CSourceFile& file : sources) {
        const bool callbacks =
            file.code.find("std::function") != std::string::npos || file.code.find("(*") != std::string::npos;
        for (const std::regex* pattern : {&kUsing, &kTypedef})
            if (callbacks && file.code.find(pattern == &kUsing ? "using" : "typedef") != std::string::npos)
                for (std::sregex_iterator it(file.code.begin(), file.code.end(), *pattern), end; it != end; ++it)
                    names.insert((*it)[1].str());
    }
    return names;
}

// Where `word` stands as a whole word in `code`.
std::vector<size_t> WordsAt(const std::string& code, const std::string& word)
{
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::vector<size_t> found;
    for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isWordChar(code[at - 1])) && (end == code.size() || !isWordChar(code[end])))
            found.push_back(at);
    }
    return found;
}

// The regex's match that starts at `at` and ends before the next `stop`.
std::optional<std::smatch> MatchAt(const std::string& code, size_t at, const std::string& stops,
                                   const std::regex& pattern, std::string& piece)
{
    const size_t stop = code.find_first_of(stops, at);
    piece = code.substr(at, stop == std::string::npos ? std::string::npos : stop + 1 - at);
    std::smatch match;
    if (!std::regex_search(piece, match, pattern, std::regex_constants::match_continuous))
        return std::nullopt;
    return match;
}

// Each class a header defines: the top folder of its first header.
std::map<std::string, std::string> ClassFolders(const std::vector<CSourceFile>& sources)
{
    static const std::regex kClass(R"((?:class|struct)\s+(\w+)\s*(?:final\s*)?(?:\{|:[^:]))");
    std::map<std::string, std::string> folders;
    for (const CSourceFile& file : sources) {
        if (!file.path.ends_with(".h"))
            continue;
        std::string piece;
        for (const char* keyword : {"class", "struct"})
            for (const size_t at : WordsAt(file.code, keyword))
                if (const auto match = MatchAt(file.code, at, ";{(", kClass, piece))
                    folders.emplace((*match)[1].str(), TopFolder(file.path));
    }
    return folders;
}

struct CHookTypes {
    std::set<std::string> callbacks;
    std::map<std::string, std::string> classFolders;
};

// Whether a setter's one parameter, declared in a header of `folder`, takes
// a hook.
bool TakesHook(const std::string& parameter, const std::string& folder, const CHookTypes& types)
{
    static const std::regex kType(R"(^\s*(const\s+)?((?:\w+::)*(\w+))\s*(\*?))");
    if (parameter.find("std::function") != std::string::npos || parameter.find("(*") != std::string::npos)
        return true;
    std::smatch type;
    if (!std::regex_search(parameter, type, kType))
        return false;
    const std::string name = type[3].str();
    if (types.callbacks.contains(name))
        return true;
    if (type[4].str().empty())
        return false;
    if (name.ends_with("Interface"))
        return true;
    const auto owner = types.classFolders.find(name);
    return !type[1].matched && owner != types.classFolders.end() && owner->second != TopFolder(folder);
}

struct CHook {
    std::string setter;
    std::string header;
};

std::vector<CHook> HookSetters(const std::vector<CSourceFile>& sources)
{
    static const std::regex kSetter(R"((Set\w+)\s*\(((?:[^(),]|\([^()]*\))*)\)\s*(?:const\s*)?(?:;|\{))");
    const CHookTypes types{CallbackTypeNames(sources), ClassFolders(sources)};
    std::vector<CHook> hooks;
    for (const CSourceFile& file : sources) {
        if (!file.path.ends_with(".h"))
            continue;
        std::string piece;
        for (size_t at = file.code.find("Set"); at != std::string::npos; at = file.code.find("Set", at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(file.code[at - 1])) || file.code[at - 1] == '_'))
                continue;
            if (const auto match = MatchAt(file.code, at, ";{", kSetter, piece))
                if (TakesHook((*match)[2].str(), file.path, types))
                    hooks.push_back({(*match)[1].str(), file.path});
        }
    }
    return hooks;
}

// Where a file of another folder than the header's first calls the setter;
// empty when none does.
std::string InstalledFromElsewhere(const std::vector<CSourceFile>& sources, const CHook& hook)
{
    for (const CSourceFile& file : sources) {
        if (Folder(file.path) == Folder(hook.header))
            continue;
        for (const size_t at : WordsAt(file.code, hook.setter)) {
            const size_t next = file.code.find_first_not_of(" \t\n", at + hook.setter.size());
            if (next != std::string::npos && file.code[next] == '(')
                return Where(file, at);
        }
    }
    return {};
}

// ---- threads ----

struct CStartRule {
    // A word every match holds: a file without it is not searched.
    std::string needle;
    std::regex pattern;
    // The group that holds what is handed to the other thread (0: none).
    int runs;
};

// What starts a thread or hands code to another one. `members` are the
// names of the code's thread members, started by an initializer.
std::vector<CStartRule> StartRules(const std::set<std::string>& members)
{
    std::vector<CStartRule> rules{
        {"thread", std::regex(R"(\bstd::j?thread\s*(?:\w+\s*)?[({])"), 0},
        {"async", std::regex(R"(\bstd::async\s*\()"), 0},
        {"pthread_create", std::regex(R"(\bpthread_create\s*\()"), 0},
        {"SDL_CreateThread", std::regex(R"(\bSDL_CreateThread\w*\s*\()"), 0},
        {"MessageThread", std::regex(R"(\bMessageThread\s*>\s*\(\s*&?([\w:]+))"), 1},
        {"MessageThread", std::regex(R"(\bMessageThread\s+\w+\s*[({]\s*&?([\w:]+))"), 1},
        {"jack_set_", std::regex(R"(\bjack_set_\w+_callback\s*\(\s*[^,]+,\s*&?([\w:]+))"), 1},
        // libjack's message functions, for the whole process: called on
        // whichever thread meets the message.
        {"jack_set_", std::regex(R"(\bjack_set_(?:error|info)_function\s*\(\s*&?([\w:]+))"), 1},
        {"jack_on_", std::regex(R"(\bjack_on_(?:info_)?shutdown\s*\(\s*[^,]+,\s*&?([\w:]+))"), 1},
        {"Callback", std::regex(R"(\bset(?:Error)?Callback\s*\(\s*&?([\w:]+))"), 1},
        {"signal", std::regex(R"(\b(?:std::)?signal\s*\(\s*SIG\w+\s*,\s*&?([A-Za-z][\w:]*)\s*\))"), 1},
        {"sa_", std::regex(R"(\bsa_(?:handler|sigaction)\s*=\s*&?([A-Za-z][\w:]*))"), 1},
    };
    for (const std::string& member : members)
        rules.push_back({member, std::regex(R"(\b)" + member + R"(\s*[({](?=\s*[\[&]))"), 0});
    return rules;
}

std::set<std::string> ThreadMembers(const std::vector<CSourceFile>& sources)
{
    static const std::regex kMember(R"(\bstd::j?thread\s+(\w+)\s*(?:;|\{\s*\}))");
    return FirstGroups(sources, "thread", kMember);
}

struct CThreadStart {
    size_t at;
    std::string match;
    std::string function;
    std::string runs;
};

std::vector<CThreadStart> ThreadStarts(const CSourceFile& file, const std::vector<CStartRule>& rules)
{
    std::vector<CThreadStart> starts;
    for (const CStartRule& rule : rules) {
        if (file.code.find(rule.needle) == std::string::npos)
            continue;
        for (std::sregex_iterator it(file.code.begin(), file.code.end(), rule.pattern), end; it != end; ++it) {
            const std::string runs = rule.runs ? (*it)[rule.runs].str() : std::string();
            // The system's own dispositions (SIG_IGN, SIG_DFL) run nothing.
            if (runs.starts_with("SIG_"))
                continue;
            const size_t at = static_cast<size_t>(it->position(0));
            starts.push_back({at, it->str(), EnclosingFunction(file.code, at), runs});
        }
    }
    std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    return starts;
}

std::string Shown(const std::string& code)
{
    std::string shown;
    bool space = false;
    for (const char c : code) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank || !space)
            shown += blank ? ' ' : c;
        space = blank;
    }
    return shown;
}

} // namespace

CSourceFile SourceFile(std::string path, const std::string& text)
{
    return {std::move(path), CodeOnly(text)};
}

std::vector<CSourceFile> ProgramSources(const fs::path& top)
{
    std::vector<CSourceFile> sources;
    const auto isSource = [](const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; };
    for (const std::string& folder : kProgramFolders)
        ForEachFile(top, top / folder, isSource, [&](const std::string& file, const std::string& text) {
            sources.push_back(SourceFile(file, text));
        });
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return sources;
}

std::vector<CUnlisted> UnlistedServices(const std::vector<CSourceFile>& sources, const std::string& services)
{
    static const std::regex kService(R"(TInstalledService\s*<[^;{]*?>\s*(\w+)\s*[({])");
    const std::set<std::string> quoted = Quoted(services);
    std::vector<CUnlisted> unlisted;
    for (const CSourceFile& file : sources) {
        if (file.code.find("TInstalledService") == std::string::npos)
            continue;
        for (std::sregex_iterator it(file.code.begin(), file.code.end(), kService), end; it != end; ++it) {
            const std::string where = Where(file, static_cast<size_t>(it->position(0)));
            const std::string setter = SetterOf(file, (*it)[1].str());
            if (setter.empty())
                unlisted.push_back({where, "service `" + (*it)[1].str() + "` with no setter"});
            else if (!quoted.contains(setter))
                unlisted.push_back({where, "service `" + setter + "`"});
        }
    }
    return unlisted;
}

std::vector<CUnlisted> UnlistedHooks(const std::vector<CSourceFile>& sources, const std::string& services)
{
    const std::set<std::string> quoted = Quoted(services);
    const std::set<std::string> serviceSetters = ServiceSetters(sources);
    std::set<std::string> seen;
    std::vector<CUnlisted> unlisted;
    for (const CHook& hook : HookSetters(sources)) {
        if (serviceSetters.contains(hook.setter) || NamesByLast(quoted, hook.setter) ||
            !seen.insert(hook.setter).second)
            continue;
        const std::string where = InstalledFromElsewhere(sources, hook);
        if (!where.empty())
            unlisted.push_back({where, "hook `" + hook.setter + "` (" + hook.header + ")"});
    }
    return unlisted;
}

std::vector<CUnlisted> UnlistedThreadStarts(const std::vector<CSourceFile>& sources, const std::string& threads)
{
    const std::set<std::string> quoted = Quoted(threads);
    const std::vector<CStartRule> rules = StartRules(ThreadMembers(sources));
    std::vector<CUnlisted> unlisted;
    for (const CSourceFile& file : sources) {
        const std::string name = fs::path(file.path).filename().string();
        const std::string stem = fs::path(file.path).stem().string();
        const bool fileNamed = threads.find(name) != std::string::npos || quoted.contains(stem);
        for (const CThreadStart& start : ThreadStarts(file, rules)) {
            const bool named = NamesByLast(quoted, start.function) || NamesByLast(quoted, start.runs) ||
                (start.function.empty() && start.runs.empty());
            if (fileNamed && named)
                continue;
            const std::string in = start.function.empty() ? name : "`" + start.function + "` (" + name + ")";
            unlisted.push_back({Where(file, start.at), "`" + Shown(start.match) + "` in " + in});
        }
    }
    return unlisted;
}

std::string Describe(const CUnlisted& unlisted, const std::string& list)
{
    return unlisted.where + ": " + unlisted.what + " is not on the map's " + list;
}

} // namespace maptest
