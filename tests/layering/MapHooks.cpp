// The check of the map's installed services and hooks.
#include "tests/layering/CodeText.h"
#include "tests/layering/MapLists.h"
#include "tests/layering/MapSources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

namespace maptest {

namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The end (just past it) of the group that opens at `open` with `opening`.
size_t GroupEnd(const std::string& code, size_t open, char opening, char closing)
{
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        depth += code[i] == opening ? 1 : code[i] == closing ? -1 : 0;
        if (depth == 0)
            return i + 1;
    }
    return std::string::npos;
}

// A variable of a holder template (`TInstalledService`, `THook`): its
// name, where it is declared, and the functions whose bodies call its
// Install, in the files of its folder.
struct CHeld {
    std::string name;
    std::string where;
    std::vector<std::string> installers;
};

std::vector<std::string> Installers(const std::vector<CSourceFile>& sources, const std::string& folder,
                                    const std::string& variable)
{
    // Install(nullptr) or Install({}) takes it out.
    const std::regex install(R"(\b)" + variable +
                             R"(\s*(?:\(\s*\))?\s*(?:\.|->)\s*Install\s*\((?!\s*(?:nullptr|\{\s*\})\s*\)))");
    std::vector<std::string> installers;
    for (const CSourceFile& file : sources)
        if (Folder(file.path) == folder && file.code.find(variable) != std::string::npos)
            for (std::sregex_iterator it(file.code.begin(), file.code.end(), install), end; it != end; ++it) {
                const std::string function = EnclosingFunction(file.code, static_cast<size_t>(it->position(0)));
                if (!function.empty() && std::find(installers.begin(), installers.end(), function) == installers.end())
                    installers.push_back(function);
            }
    return installers;
}

// Every variable of `holder<...>` (or function returning one by
// reference) in the sources but `except`.
std::vector<CHeld> HeldBy(const std::vector<CSourceFile>& sources, const std::string& holder, const std::string& except)
{
    std::vector<CHeld> held;
    for (const CSourceFile& file : sources) {
        if (file.path == except)
            continue;
        for (const size_t at : WordsAt(file.code, holder)) {
            const size_t open = file.code.find_first_not_of(" \t\n", at + holder.size());
            if (open == std::string::npos || file.code[open] != '<')
                continue;
            // A function's own static one is the hook the function returns.
            if (!EnclosingFunction(file.code, at).empty())
                continue;
            const size_t close = GroupEnd(file.code, open, '<', '>');
            size_t name = close == std::string::npos ? close : file.code.find_first_not_of(" \t\n&", close);
            if (name == std::string::npos || !IsWordChar(file.code[name]))
                continue;
            size_t end = name;
            while (end < file.code.size() && IsWordChar(file.code[end]))
                ++end;
            const std::string variable = file.code.substr(name, end - name);
            held.push_back({variable, Where(file, at), Installers(sources, Folder(file.path), variable)});
        }
    }
    return held;
}

std::vector<CHeld> Services(const std::vector<CSourceFile>& sources)
{
    return HeldBy(sources, "TInstalledService", "framework/base/InstalledService.h");
}

std::vector<CHeld> Hooks(const std::vector<CSourceFile>& sources)
{
    return HeldBy(sources, "THook", "platform/base/Hook.h");
}

// ---- what keeps a hook's kind otherwise ----

// The names the code gives to callback types: `using X = std::function<...>`
// and function pointer types.
std::set<std::string> CallbackTypeNames(const std::vector<CSourceFile>& sources)
{
    static const std::regex kUsing(R"(\busing\s+(\w+)\s*=\s*(?:std::function\s*<|[^;]*\(\s*\*\s*\)\s*\())");
    static const std::regex kTypedef(R"(\btypedef\s+[^;]*\(\s*\*\s*(\w+)\s*\)\s*\()");
    std::set<std::string> names;
    for (const CSourceFile& file : sources)
        for (const std::regex* pattern : {&kUsing, &kTypedef})
            if (file.code.find(pattern == &kUsing ? "using" : "typedef") != std::string::npos)
                for (std::sregex_iterator it(file.code.begin(), file.code.end(), *pattern), end; it != end; ++it)
                    names.insert((*it)[1].str());
    return names;
}

// Each class a header defines: the top folder of its first header.
std::map<std::string, std::string> ClassFolders(const std::vector<CSourceFile>& sources)
{
    static const std::regex kClass(R"(^(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?:\{|:[^:]))");
    std::map<std::string, std::string> folders;
    for (const CSourceFile& file : sources) {
        if (!file.path.ends_with(".h"))
            continue;
        for (const char* keyword : {"class", "struct"})
            for (const size_t at : WordsAt(file.code, keyword)) {
                const std::string piece = file.code.substr(at, file.code.find_first_of(";{(", at) + 1 - at);
                std::smatch match;
                if (std::regex_search(piece, match, kClass))
                    folders.emplace(match[1].str(), TopFolder(file.path));
            }
    }
    return folders;
}

struct CHookTypes {
    std::set<std::string> callbacks;
    std::map<std::string, std::string> classFolders;
};

// How high a top folder stands among the layers (tests/layering/layers.txt):
// a hook reaches from a lower one into a higher one.
int Rank(const std::string& topFolder)
{
    static const std::map<std::string, int> kRanks{
        {"platform", 0}, {"moduletypes", 0}, {"framework", 1}, {"simulator", 1}, {"synth", 2},   {"updater", 2},
        {"patch", 3},    {"panels", 4},      {"modules", 5},   {"editor", 6},    {"dialogs", 7}, {"programs", 8}};
    const auto rank = kRanks.find(topFolder);
    return rank == kRanks.end() ? 0 : rank->second;
}

// Whether a parameter, declared in a header of `folder`, takes a hook's
// kind: a callback; by pointer or reference, an interface of its own layer
// or a higher one (one below is what the layer uses, not a hook), or a
// changeable object of a higher layer.
bool TakesHook(const std::string& parameter, const std::string& folder, const CHookTypes& types)
{
    static const std::regex kType(R"(^\s*(const\s+)?((?:\w+::)*(\w+))\s*([*&]?))");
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
    const auto owner = types.classFolders.find(name);
    const int rank = Rank(TopFolder(folder));
    if (name.ends_with("Interface"))
        return owner == types.classFolders.end() || Rank(owner->second) >= rank;
    return !type[1].matched && owner != types.classFolders.end() && Rank(owner->second) > rank;
}

// The parameters of a group "(...)" split at its top commas.
std::vector<std::string> Parameters(const std::string& group)
{
    std::vector<std::string> parameters(1);
    int depth = 0;
    for (size_t i = 1; i + 1 < group.size(); ++i) {
        const char c = group[i];
        depth += c == '(' || c == '<' ? 1 : c == ')' || c == '>' ? -1 : 0;
        if (c == ',' && depth == 0)
            parameters.emplace_back();
        else
            parameters.back() += c;
    }
    return parameters;
}

// A parameter's name: its last word before any default.
std::string ParameterName(const std::string& parameter)
{
    static const std::regex kName(R"((\w+)\s*(?:=.*)?$)");
    std::smatch match;
    return std::regex_search(parameter, match, kName) ? match[1].str() : std::string();
}

// Whether a body keeps the parameter beyond the call as the one it holds:
// assigns it (or its address) to something, or installs it. (One put into
// a container, a queued call, is no hook.)
bool Keeps(const std::string& body, const std::string& parameter)
{
    if (parameter.empty())
        return false;
    const std::string p = R"(\b)" + parameter + R"(\b)";
    const std::regex kept(R"((?:^|[^=!<>])=\s*(?:std::move\s*\(\s*)?&?\s*)" + p + R"(\s*\)?\s*;|)" +
                          R"(\bInstall\s*\(\s*(?:std::move\s*\(\s*)?&?\s*)" + p);
    return std::regex_search(body, kept);
}

// A function a header declares with parameters of a hook's kind.
struct CCandidate {
    std::string name;
    std::string header;
    std::vector<size_t> hooked; // the indices of those parameters
};

const std::set<std::string>& Keywords()
{
    static const std::set<std::string> kKeywords{"if",     "for",      "while",    "switch",  "catch", "return",
                                                 "sizeof", "decltype", "noexcept", "alignas", "throw", "requires"};
    return kKeywords;
}

// The function whose name ends at `end` before the group that opens at
// `open`, when a tail that a declaration or a definition may have follows
// the group: its body's start, or npos for a declaration alone.
bool IsDeclarationTail(const std::string& code, size_t close, size_t& body)
{
    static const std::regex kTail(
        R"(^\s*(?:(?:const|noexcept|override|final)\s*)*(?:->[^;{]*)?(;|\{|=\s*0|:[^;{]*\{))");
    const std::string tail = code.substr(close, 200);
    std::smatch match;
    if (!std::regex_search(tail, match, kTail))
        return false;
    const std::string last = match[1].str();
    body = last == "{" || last.back() == '{' ? close + static_cast<size_t>(match.position(1) + match.length(1)) - 1
                                             : std::string::npos;
    return true;
}

// Calls `each` with every function declared or defined in `code`: its
// name, the group of its parameters and where its body starts (npos: none).
template <class Each> void ForEachFunction(const std::string& code, Each each)
{
    for (size_t open = code.find('('); open != std::string::npos; open = code.find('(', open + 1)) {
        size_t end = code.find_last_not_of(" \t\n", open - 1);
        if (end == std::string::npos || !IsWordChar(code[end]))
            continue;
        size_t start = end;
        while (start > 0 && IsWordChar(code[start - 1]))
            --start;
        const std::string name = code.substr(start, end + 1 - start);
        const size_t close = GroupEnd(code, open, '(', ')');
        size_t body = std::string::npos;
        if (std::isdigit(static_cast<unsigned char>(name[0])) || Keywords().contains(name) ||
            close == std::string::npos || !IsDeclarationTail(code, close, body))
            continue;
        each(name, code.substr(open, close - open), body);
    }
}

std::vector<CCandidate> Candidates(const std::vector<CSourceFile>& sources)
{
    const CHookTypes types{CallbackTypeNames(sources), ClassFolders(sources)};
    std::vector<CCandidate> candidates;
    for (const CSourceFile& file : sources) {
        if (!file.path.ends_with(".h"))
            continue;
        ForEachFunction(file.code, [&](const std::string& name, const std::string& group, size_t) {
            // A constructor is no hook: what it is given makes the object.
            if (types.classFolders.contains(name))
                return;
            CCandidate candidate{name, file.path, {}};
            const std::vector<std::string> parameters = Parameters(group);
            // A hook is installed alone, by a function of one parameter.
            if (parameters.size() != 1)
                return;
            for (size_t i = 0; i < parameters.size(); ++i)
                if (TakesHook(parameters[i], file.path, types))
                    candidate.hooked.push_back(i);
            if (!candidate.hooked.empty())
                candidates.push_back(candidate);
        });
    }
    return candidates;
}

// Whether a definition of the candidate, in its header or a source of its
// folder, keeps one of its parameters of a hook's kind.
bool IsKept(const std::vector<CSourceFile>& sources, const CCandidate& candidate)
{
    bool kept = false;
    for (const CSourceFile& file : sources) {
        if (kept || Folder(file.path) != Folder(candidate.header) ||
            file.code.find(candidate.name) == std::string::npos)
            continue;
        ForEachFunction(file.code, [&](const std::string& name, const std::string& group, size_t body) {
            if (name != candidate.name || body == std::string::npos)
                return;
            const size_t end = GroupEnd(file.code, body, '{', '}');
            const std::string text = file.code.substr(body, end == std::string::npos ? end : end - body);
            const std::vector<std::string> parameters = Parameters(group);
            for (const size_t i : candidate.hooked)
                kept = kept || (i < parameters.size() && Keeps(text, ParameterName(parameters[i])));
        });
    }
    return kept;
}

// Where a file of another folder than the header's first calls the
// function; empty when none does.
std::string CalledFromElsewhere(const std::vector<CSourceFile>& sources, const CCandidate& candidate)
{
    for (const CSourceFile& file : sources) {
        if (Folder(file.path) == Folder(candidate.header))
            continue;
        for (const size_t at : WordsAt(file.code, candidate.name)) {
            const size_t next = file.code.find_first_not_of(" \t\n", at + candidate.name.size());
            if (next != std::string::npos && file.code[next] == '(')
                return Where(file, at);
        }
    }
    return {};
}

std::set<std::string> Lasts(const std::vector<CHeld>& held)
{
    std::set<std::string> lasts;
    for (const CHeld& h : held)
        for (const std::string& installer : h.installers)
            lasts.insert(LastComponent(installer));
    return lasts;
}

} // namespace

std::vector<CUnlisted> UnlistedServices(const std::vector<CSourceFile>& sources, const std::string& services)
{
    const std::set<std::string> quoted = Quoted(services);
    std::vector<CUnlisted> unlisted;
    for (const CHeld& service : Services(sources)) {
        if (service.installers.empty())
            unlisted.push_back({service.where, "service `" + service.name + "` with no setter"});
        for (const std::string& setter : service.installers)
            if (!quoted.contains(LastComponent(setter)))
                unlisted.push_back({service.where, "service `" + LastComponent(setter) + "`"});
    }
    return unlisted;
}

std::vector<CUnlisted> UnlistedHooks(const std::vector<CSourceFile>& sources, const std::string& services)
{
    std::set<std::string> listed;
    for (const std::vector<std::string>& row : TableRows(services, "hook"))
        if (!row.empty())
            for (const std::string& name : Quoted(row[0]))
                listed.insert(name);
    std::vector<CUnlisted> unlisted;
    std::set<std::string> installers;
    for (const CHeld& hook : Hooks(sources)) {
        if (hook.installers.empty())
            unlisted.push_back({hook.where, "hook `" + hook.name + "`", "nothing installs it"});
        for (const std::string& installer : hook.installers) {
            installers.insert(installer);
            if (!NamesFunction(listed, installer))
                unlisted.push_back({hook.where, "hook `" + installer + "`"});
        }
    }
    for (const std::string& name : listed)
        if (std::none_of(installers.begin(), installers.end(),
                         [&](const std::string& installer) { return NamesFunction({name}, installer); }))
            unlisted.push_back({"ARCHITECTURE.md", "the map's hook `" + name + "`", "no THook is installed by it"});
    const std::set<std::string> held = Lasts(Hooks(sources));
    const std::set<std::string> serviceSetters = Lasts(Services(sources));
    std::set<std::string> seen;
    for (const CCandidate& candidate : Candidates(sources)) {
        if (held.contains(candidate.name) || serviceSetters.contains(candidate.name) ||
            !seen.insert(candidate.name).second)
            continue;
        const std::string where = CalledFromElsewhere(sources, candidate);
        if (!where.empty() && IsKept(sources, candidate))
            unlisted.push_back({where, "`" + candidate.name + "` (" + candidate.header + ")",
                                "a hook kept otherwise than in a THook"});
    }
    return unlisted;
}

} // namespace maptest
