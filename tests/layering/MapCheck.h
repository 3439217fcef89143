#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace maptest {

// What the code of a tree has, for holding a map against it: every path
// below the top, every word of the code of its source and build files (what
// their comments say is none), the qualified names they write
// ("CPatch::Open") and, for each class, struct, enum and namespace, the
// words of the files that declare it. The words of tests/ are kept apart:
// a name of the programs is not found because a test holds it.
class CCodeIndex {
public:
    explicit CCodeIndex(const std::filesystem::path& top);

    // A path from the top; one that starts with no top folder may also lie
    // below any folder (a subfolder named alone, "detail/").
    bool HasPath(const std::string& path) const;
    // A name, a call (`Idle()`) or a qualified name (`CApplication::Run`,
    // `platform::IHost`), in the code but the tests' or, `inTests`, in the
    // tests' too.
    bool HasName(const std::string& name, bool inTests = false) const;
    // Names the build makes from its arguments ("test_${label}"), which no
    // file writes whole.
    void AddNames(const std::vector<std::string>& names) { code_.words.insert(names.begin(), names.end()); }
    // The top folders that hold files, each with its "/".
    const std::set<std::string>& TopFolders() const { return topFolders_; }

private:
    void Read(const std::string& file, const std::string& text);
    bool HasMember(const std::string& scope, const std::string& member, bool inTests) const;

    // The words of the code but the tests', and of the tests.
    struct CWords {
        std::set<std::string> words;
        std::set<std::string> qualified;
    };
    const CWords& Of(bool tests) const { return tests ? tests_ : code_; }

    std::filesystem::path top_;
    std::set<std::string> paths_;
    std::set<std::string> topFolders_;
    CWords code_;
    CWords tests_;
    // Scope name: the files that declare it.
    std::multimap<std::string, std::string> declaredIn_;
    // File: its words.
    std::map<std::string, std::set<std::string>> wordsOf_;
};

// A name or path a map cites that the code does not have.
struct CMissing {
    std::string where; // "ARCHITECTURE.md:12"
    std::string name;
};

// The paths and names a map cites: the backticked ones, the paths in its
// prose and those of its folder tree (a code block whose lines start with a
// top folder; the folders after it on its lines are that folder's). The
// first column of the naming table (its prefixes) is not a name. `file` is
// the map's name for the report, `firstLine` the number of the text's first
// line in it. A name is looked for in the tests too where the map speaks of
// them: under its "## Tests" heading, or qualified `testsupport::`.
std::vector<CMissing> CheckMap(const CCodeIndex& code, const std::string& file, const std::string& text,
                               int firstLine = 1);

// The README's layout table: from the "## Layout" heading to the next
// heading, and the number of the heading's line.
struct CSection {
    std::string text;
    int firstLine = 0;
};
CSection LayoutSection(const std::string& readme);

// The top folders that the text does not name as "`name/`" or at the start
// of a line as "name/".
std::vector<std::string> UnnamedTopFolders(const CCodeIndex& code, const std::string& text);

// "where: `name` is not in the code".
std::string Describe(const CMissing& missing);

} // namespace maptest
