// The check of the map's threads: every thread the programs start, and
// every registration that has another thread run their code.
#include "tests/layering/CodeText.h"
#include "tests/layering/MapLists.h"
#include "tests/layering/MapSources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <tuple>

namespace maptest {

namespace {

namespace fs = std::filesystem;

// StartThread's own files, the only ones that make a thread.
bool IsThreadMaker(const std::string& path)
{
    // These two files are skipped whole, so the thread StartThread itself makes is not reported.
    return path == "platform/system/Thread.h" || path == "platform/system/Thread.cpp";
}

// A pattern with the cheap substring test that guards it; runs picks the capture group holding the
// function another thread will call.
struct CRule {
    // A word every match holds: a file without it is not searched.
    std::string needle;
    std::regex pattern;
    // The group that holds what is handed to the other thread (0: none).
    int runs = 0;
};

// What makes a thread but StartThread. `using namespace std;` would let a
// `thread` stand unqualified.
const std::vector<CRule>& OtherMakers()
{
    // `std::thread` and `std::jthread` match with spaces allowed round `::`, but the lookahead
    // lets `std::thread::id` and `std::thread::hardware_concurrency` pass, since they make no
    // thread.
    static const std::vector<CRule> kRules{
        {"thread", std::regex(R"(\bstd\s*::\s*j?thread\b(?!\s*::\s*(?:id|hardware_concurrency)\b))")},
        {"async", std::regex(R"(\bstd\s*::\s*async\b)")},
        {"pthread_create", std::regex(R"(\bpthread_create\b)")},
        {"thrd_create", std::regex(R"(\bthrd_create\b)")},
        {"SDL_CreateThread", std::regex(R"(\bSDL_CreateThread\w*)")},
        {"namespace", std::regex(R"(\busing\s+namespace\s+std\s*;)")},
    };
    return kRules;
}

// What has the system or a library run code on a thread of theirs.
const std::vector<CRule>& Registrations()
{
    // Group 1 is the function handed over. JACK's callback setters take the client first, so
    // `[^,]+,` skips it: `jack_set_process_callback(client, State::OnProcess, state)` gives
    // `State::OnProcess`; the error and info functions take the function first. `&?` lets an
    // address-of stand before the name.
    static const std::vector<CRule> kRules{
        {"jack_set_", std::regex(R"(\bjack_set_\w+_callback\s*\(\s*[^,]+,\s*&?([\w:]+))"), 1},
        {"jack_set_", std::regex(R"(\bjack_set_(?:error|info)_function\s*\(\s*&?([\w:]+))"), 1},
        {"jack_on_", std::regex(R"(\bjack_on_(?:info_)?shutdown\s*\(\s*[^,]+,\s*&?([\w:]+))"), 1},
        {"Callback", std::regex(R"(\bset(?:Error)?Callback\s*\(\s*&?([\w:]+))"), 1},
        {"signal", std::regex(R"(\b(?:std::)?signal\s*\(\s*SIG\w+\s*,\s*&?([A-Za-z][\w:]*)\s*\))"), 1},
        {"sa_", std::regex(R"(\bsa_(?:handler|sigaction)\s*=\s*&?([A-Za-z][\w:]*))"), 1},
    };
    return kRules;
}

struct CFound {
    size_t at;
    std::string match;
    std::string runs;
};

// Rules run one after another, so the sort by offset puts the findings of all rules back in the
// file's order.
std::vector<CFound> Find(const CSourceFile& file, const std::vector<CRule>& rules)
{
    std::vector<CFound> found;
    for (const CRule& rule : rules) {
        if (file.code.find(rule.needle) == std::string::npos)
            continue;
        for (std::sregex_iterator it(file.code.begin(), file.code.end(), rule.pattern), end; it != end; ++it) {
            const std::string runs = rule.runs ? (*it)[rule.runs].str() : std::string();
            // The system's own dispositions (SIG_IGN, SIG_DFL) run nothing.
            if (!runs.starts_with("SIG_"))
                found.push_back({static_cast<size_t>(it->position(0)), it->str(), runs});
        }
    }
    std::sort(found.begin(), found.end(), [](const CFound& a, const CFound& b) { return a.at < b.at; });
    return found;
}

// Each run of whitespace becomes one space, so a match broken over lines is reported on one line.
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

// "`Pool::Grow` (Pool.cpp)" inside a function; just "Pool.cpp" at file scope, where the enclosing
// function is empty.
std::string In(const std::string& function, const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    return function.empty() ? name : "`" + function + "` (" + name + ")";
}

// A call of StartThread: the thread's name as written, none when it is not
// a literal.
struct CStart {
    std::string where;
    std::string name;
    std::string function;
    std::string path;
};

void FindStarts(const CSourceFile& file, std::vector<CStart>& starts, std::vector<CUnlisted>& faults)
{
    // 11 is the length of `StartThread`; only spaces, tabs and newlines may stand between the word
    // and its parenthesis, else the word is reported as not called.
    for (const size_t at : WordsAt(file.code, "StartThread")) {
        const size_t open = file.code.find_first_not_of(" \t\n", at + 11);
        const std::string function = EnclosingFunction(file.code, at);
        if (open == std::string::npos || file.code[open] != '(') {
            faults.push_back({Where(file, at), "`StartThread` in " + In(function, file.path), "is not called"});
            continue;
        }
        // The first argument must begin with a quote that `code` still holds; the name is then
        // taken from `text` at the same offsets, since the comments-and-texts case shows `code`
        // keeps no literal's contents. A name in a variable, like `name_`, is a fault and never a
        // start.
        const size_t quote = file.code.find_first_not_of(" \t\n", open + 1);
        const size_t close = quote == std::string::npos ? quote : file.code.find('"', quote + 1);
        if (quote == std::string::npos || file.code[quote] != '"' || close == std::string::npos) {
            faults.push_back(
                {Where(file, at), "`StartThread` in " + In(function, file.path), "names its thread with no literal"});
            continue;
        }
        starts.push_back({Where(file, at), file.text.substr(quote + 1, close - quote - 1), function, file.path});
    }
}

// The rows of the map's table of threads, by the thread's name.
struct CRow {
    std::set<std::string> functions;
    std::string file;
};

// Rows of under three cells are skipped; each backticked word in the first cell becomes a key, so
// one row can list several names, and a later row with the same name replaces the earlier.
std::map<std::string, CRow> ThreadRows(const std::string& threads)
{
    std::map<std::string, CRow> rows;
    for (const std::vector<std::string>& cells : TableRows(threads, "thread")) {
        if (cells.size() < 3)
            continue;
        for (const std::string& name : Quoted(cells[0]))
            rows[name] = {Quoted(cells[1]), cells[2]};
    }
    return rows;
}

// `started` keeps each name's first place: a repeat is reported against it and is not checked
// against the rows. A first start passes only if its name has a row, the row's function cell names
// its function whole, and its file cell contains its path.
void CheckStarts(const std::vector<CStart>& starts, const std::string& threads, std::vector<CUnlisted>& unlisted)
{
    const std::map<std::string, CRow> rows = ThreadRows(threads);
    std::map<std::string, std::string> started;
    for (const CStart& start : starts) {
        const std::string what = "thread `" + start.name + "` in " + In(start.function, start.path);
        if (const auto [first, fresh] = started.emplace(start.name, start.where); !fresh) {
            unlisted.push_back({start.where, what, "its name is the thread's of " + first->second});
            continue;
        }
        const auto row = rows.find(start.name);
        if (row == rows.end() || !NamesFunction(row->second.functions, start.function) ||
            row->second.file.find(start.path) == std::string::npos)
            unlisted.push_back({start.where, what});
    }
    // Rows no start matched have no line; "ARCHITECTURE.md" holds no colon, which the sort below
    // places last.
    for (const auto& [name, row] : rows)
        if (!started.contains(name))
            unlisted.push_back({"ARCHITECTURE.md", "the map's thread `" + name + "`", "nothing starts it"});
}

} // namespace

std::vector<CUnlisted> UnlistedThreadStarts(const std::vector<CSourceFile>& sources, const std::string& threads)
{
    // Starts from every file are gathered and checked together in CheckStarts, so a name reused
    // across files is caught as well as one reused within a file.
    const std::set<std::string> quoted = Quoted(threads);
    std::vector<CUnlisted> unlisted;
    std::vector<CStart> starts;
    for (const CSourceFile& file : sources) {
        if (IsThreadMaker(file.path))
            continue;
        for (const CFound& other : Find(file, OtherMakers()))
            unlisted.push_back(
                {Where(file, other.at),
                 "`" + Shown(other.match) + "` in " + In(EnclosingFunction(file.code, other.at), file.path),
                 "a thread made otherwise than by StartThread"});
        FindStarts(file, starts, unlisted);
        const std::string name = fs::path(file.path).filename().string();
        // A registration passes only when its file is named, by its file name anywhere in the part
        // or its stem in backticks, and both its enclosing function, unless at file scope, and the
        // function it hands over, by last part alone, are quoted: `OnProcess` covers
        // `State::OnProcess`.
        const bool fileNamed =
            threads.find(name) != std::string::npos || quoted.contains(fs::path(file.path).stem().string());
        for (const CFound& registration : Find(file, Registrations())) {
            const std::string function = EnclosingFunction(file.code, registration.at);
            const bool named = (function.empty() || NamesFunction(quoted, function)) &&
                (registration.runs.empty() || NamesByLast(quoted, registration.runs));
            if (!fileNamed || !named)
                unlisted.push_back({Where(file, registration.at),
                                    "`" + Shown(registration.match) + "` in " + In(function, file.path)});
        }
    }
    CheckStarts(starts, threads, unlisted);
    // In the order of the files and their lines, the map's own rows last.
    const auto key = [](const CUnlisted& u) {
        const size_t colon = u.where.find(':');
        const int line = colon == std::string::npos ? 0 : std::stoi(u.where.substr(colon + 1));
        return std::make_tuple(colon == std::string::npos, u.where.substr(0, colon), line);
    };
    std::stable_sort(unlisted.begin(), unlisted.end(),
                     [&](const CUnlisted& a, const CUnlisted& b) { return key(a) < key(b); });
    return unlisted;
}

} // namespace maptest
