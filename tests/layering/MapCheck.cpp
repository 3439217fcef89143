/*
 * Checks that the Markdown maps of the code cite only paths and names that exist. CCodeIndex walks
 * the tree once and skips dot and build folders. It records every relative path and the top
 * folders that hold files. For each source file, build file or script it also records the words of
 * its comment-free text, the Scope::member pairs written in it, and where classes, structs, enums
 * and namespaces are defined; words from files under tests/ are kept apart. CMapReader then reads
 * a map line by line, tracking fenced blocks, tables and the Tests part, checks backticked tokens
 * and bare paths against the index, and collects each miss with its file:line. LayoutSection and
 * UnnamedTopFolders pick out a README's Layout part and the top folders it never names.
 */
#include "tests/layering/MapCheck.h"

#include "tests/layering/CodeText.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <fstream>
#include <regex>
#include <sstream>

namespace maptest {

namespace {

namespace fs = std::filesystem;

bool IsSkipped(const std::string& name)
{
    // Any name starting with '.' or "build" (build, build-debug and so on) is left out, together
    // with everything below it.
    return name.starts_with('.') || name.starts_with("build");
}

// The files whose words are the code's: sources, build files, scripts and
// resource lists; not the maps themselves.
bool IsRead(const fs::path& path)
{
    static const std::set<std::string> kKinds{".h", ".cpp", ".txt", ".cmake", ".sh", ".json", ".manifest"};
    return kKinds.contains(path.extension().string());
}

// The text of a file but its comments: C++'s, or the "#" lines and tails of
// build files and scripts.
std::string WithoutComments(const std::string& file, const std::string& text)
{
    if (file.ends_with(".h") || file.ends_with(".cpp"))
        return CommentsBlanked(text);
    // JSON is taken whole: it has no comment syntax, and a '#' in it belongs to a string.
    if (file.ends_with(".json"))
        return text;
    // A '#' starts a comment only at the start of a line or after whitespace, so "a#b" stays as it
    // is; "$1" puts back the whitespace that came before the '#'.
    static const std::regex kComment(R"((^|\s)#[^\n]*)");
    return std::regex_replace(text, kComment, "$1");
}

std::string ReadAll(const fs::path& path)
{
    // Binary mode keeps the bytes as they are, so offsets into the text match the file on every
    // platform.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

size_t WordEnd(const std::string& text, size_t at)
{
    while (at < text.size() && IsWordChar(text[at]))
        ++at;
    return at;
}

// A class, struct, enum or namespace whose name ends at `end` is defined
// there (its body or its bases follow), not only declared.
bool IsDefinedHere(const std::string& text, size_t end)
{
    // Spaces after the name are skipped, then: '{' opens a body; a single ':' starts bases or an
    // enum's underlying type; "::" shows the name is only a qualifier; "final" comes before bases
    // or a body. For "class A::B {", A gives false and B gives true.
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    if (end >= text.size())
        return false;
    if (text[end] == '{')
        return true;
    if (text[end] == ':')
        return end + 1 < text.size() && text[end + 1] != ':';
    return text.compare(end, 5, "final") == 0;
}

std::string FirstComponent(const std::string& path)
{
    // With no slash, find returns npos and substr returns the whole path.
    return path.substr(0, path.find('/'));
}

std::string WithoutSlashes(std::string path)
{
    // "./src/" becomes "src", so cited folders compare equal to the stored relative paths.
    while (path.starts_with("./"))
        path.erase(0, 2);
    while (path.ends_with('/'))
        path.pop_back();
    return path;
}

// Punctuation of the prose around a cited path or name.
std::string Trimmed(std::string token)
{
    const auto isEdge = [](char c) { return std::string_view("()[],.;:'\"").find(c) != std::string_view::npos; };
    while (!token.empty() && isEdge(token.front()))
        token.erase(token.begin());
    // A closing "()" is kept, so "Run()." trims to "Run()" and still reads as a call name.
    while (!token.empty() && isEdge(token.back()) && !(token.back() == ')' && token.ends_with("()")))
        token.pop_back();
    return token;
}

std::string Spaceless(const std::string& text)
{
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return kept;
}

std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    // Text before the first '|' is dropped. "| a | b |" gives " a " and " b ", with no empty cell
    // at the end. With no '|' at all, npos + 1 is 0 and the whole row is one cell.
    std::istringstream in(row.substr(row.find('|') + 1));
    for (std::string cell; std::getline(in, cell, '|');)
        cells.push_back(cell);
    return cells;
}

class CMapReader {
public:
    // Holds a reference to the index, which must outlive the reader.
    CMapReader(const CCodeIndex& code, std::string file) : code_(code), file_(std::move(file)) { }

    void Line(const std::string& line, int number)
    {
        // Set first, so that every miss found on this line carries this file:number.
        where_ = file_ + ":" + std::to_string(number);
        if (line.starts_with("```")) {
            inBlock_ = !inBlock_;
            // A fence line forgets the tree's top folder, so a top folder from one block does not
            // carry into the next.
            treeTop_.clear();
            return;
        }
        if (inBlock_) {
            TreeLine(line);
            return;
        }
        if (line.starts_with("## "))
            inTestsPart_ = line == "## Tests";
        inTests_ = inTestsPart_ || line.find("tests/") != std::string::npos;
        if (!line.starts_with('|')) {
            // Any line that does not start with '|' ends the table, so the next row is read as a
            // new header.
            inTable_ = false;
            Prose(line);
            return;
        }
        TableRow(line);
    }

    std::vector<CMissing> TakeMissing() { return std::move(missing_); }

private:
    void Missing(const std::string& name) { missing_.push_back({where_, name}); }

    // A line of the folder tree: a top folder at its start names the folder
    // the others on its lines are below.
    void TreeLine(const std::string& line)
    {
        std::istringstream words(line);
        bool first = true;
        for (std::string word; words >> word; first = false) {
            const std::string path = Trimmed(word);
            // Words without a slash, such as tree drawing or bare file names, are not checked in a
            // tree.
            if (path.find('/') == std::string::npos)
                continue;
            // Only the first word of an unindented line sets the top folder. Later words are tried
            // below that folder first and then on their own, so with treeTop_ "framework",
            // "views/View.h" passes if framework/views/View.h exists.
            if (first && !line.starts_with(' ')) {
                treeTop_ = WithoutSlashes(path);
                if (!code_.HasPath(treeTop_))
                    Missing(path);
                continue;
            }
            const bool below = !treeTop_.empty() && code_.HasPath(treeTop_ + "/" + path);
            if (!below && !code_.HasPath(path))
                Missing(path);
        }
    }

    void TableRow(const std::string& line)
    {
        const std::vector<std::string> cells = Cells(line);
        // The first row of each table is its header: it is never checked, only read to tell
        // whether this is the naming table.
        if (!inTable_) {
            inTable_ = true;
            // The naming table's first column holds prefixes, not names.
            skipFirstCell_ = !cells.empty() && Spaceless(cells[0]) == "name";
            return;
        }
        for (size_t i = 0; i < cells.size(); ++i)
            if (i > 0 || !skipFirstCell_)
                Prose(cells[i]);
    }

    void Prose(const std::string& text)
    {
        static const std::regex kQuoted("`([^`]+)`");
        std::string rest;
        auto from = text.cbegin();
        for (std::sregex_iterator it(text.begin(), text.end(), kQuoted), end; it != end; ++it) {
            Quoted((*it)[1].str());
            // Each backticked part is checked as a token and replaced by a space in rest, so the
            // bare-path pass does not see it again and the words on either side stay apart.
            rest.append(from, (*it)[0].first);
            rest += ' ';
            from = (*it)[0].second;
        }
        rest.append(from, text.cend());
        PlainPaths(rest);
    }

    // A backticked path, file name or name of the code; commands, settings,
    // texts and placeholders are none of these.
    void Quoted(const std::string& token)
    {
        static const std::regex kName(R"(^[A-Za-z_][\w-]*(::~?[A-Za-z_]\w*)*(\(\))?$)");
        static const std::regex kFileName(R"(^[\w-]+(\.[\w-]+)*\.(h|cpp|txt|sh|cmake|manifest|json)$)");
        // A token holding a space, '=', a quote, an angle bracket, '*', '$', '~', '%' or '^' is
        // taken as a command, setting or placeholder and is not checked.
        if (token.find_first_of(" =\"<>*$~%^") != std::string::npos)
            return;
        // A token with a slash, or a file name with a known extension, is checked as a path;
        // "Link.cpp" passes if some path ends with "/Link.cpp".
        if (token.find('/') != std::string::npos || std::regex_match(token, kFileName)) {
            if (!code_.HasPath(token))
                Missing(token);
        } else if (std::regex_match(token, kName) &&
                   !code_.HasName(token, inTests_ || token.starts_with("testsupport::"))) {
            Missing(token);
        }
    }

    // Paths in the prose: those that start with a top folder.
    void PlainPaths(const std::string& text)
    {
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            const std::string path = Trimmed(word);
            const size_t slash = path.find('/');
            if (slash == std::string::npos || path.find_first_of("<>*$~") != std::string::npos)
                continue;
            // Only words whose first part is a top folder holding files are checked, so prose such
            // as "and/or" passes unless an and/ folder exists.
            if (code_.TopFolders().contains(path.substr(0, slash + 1)) && !code_.HasPath(path))
                Missing(path);
        }
    }

    const CCodeIndex& code_;
    std::string file_;
    std::string where_;
    bool inBlock_ = false;
    bool inTable_ = false;
    bool skipFirstCell_ = false;
    // Under the "## Tests" heading; that, or a line naming a tests/ path.
    bool inTestsPart_ = false;
    bool inTests_ = false;
    std::string treeTop_;
    std::vector<CMissing> missing_;
};

} // namespace

CCodeIndex::CCodeIndex(const fs::path& top) : top_(top)
{
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        if (IsSkipped(it->path().filename().string())) {
            // disable_recursion_pending keeps the iterator out of a skipped folder; a skipped file
            // is simply passed over.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        // generic_string gives forward slashes on every platform, matching how maps write paths.
        const std::string relative = fs::relative(it->path(), top).generic_string();
        // Folders are recorded too, so a map may cite a folder; only regular files go on to the
        // steps below.
        paths_.insert(relative);
        if (!it->is_regular_file())
            continue;
        // Only a folder with a file somewhere below it becomes a top folder; files at the root
        // make none.
        if (relative.find('/') != std::string::npos)
            topFolders_.insert(FirstComponent(relative) + "/");
        if (IsRead(it->path()))
            Read(relative, ReadAll(it->path()));
    }
}

void CCodeIndex::Read(const std::string& file, const std::string& source)
{
    const std::string text = WithoutComments(file, source);
    // Words of tests/ files go to tests_, so they count only for names cited in a tests context;
    // wordsOf_ keeps each file's own words for the member lookup.
    CWords& kept = file.starts_with("tests/") ? tests_ : code_;
    std::set<std::string>& own = wordsOf_[file];
    std::string previous;
    size_t previousEnd = std::string::npos;
    bool declares = false;
    for (size_t at = 0; at < text.size();) {
        if (!IsWordChar(text[at])) {
            ++at;
            continue;
        }
        const size_t end = WordEnd(text, at);
        // A word that starts with a digit, such as a number or "1st", is skipped whole.
        if (std::isdigit(static_cast<unsigned char>(text[at]))) {
            at = end;
            continue;
        }
        const std::string word = text.substr(at, end - at);
        own.insert(word);
        // A program's name: "torvan-demo" as well as its parts.
        size_t joined = end;
        while (joined + 1 < text.size() && text[joined] == '-' && IsWordChar(text[joined + 1]))
            joined = WordEnd(text, joined + 1);
        if (joined != end)
            own.insert(text.substr(at, joined - at));
        // "A::B" is recorded only when B starts exactly two characters after A ends and those
        // characters are "::"; in "A::B::C" both A::B and B::C are recorded.
        if (previousEnd != std::string::npos && at == previousEnd + 2 && text.compare(previousEnd, 2, "::") == 0)
            kept.qualified.insert(previous + "::" + word);
        // declares comes from the word before. In "class Outer::Inner {", Outer is followed by
        // "::" and is not recorded, but declares stays true, so Inner is recorded as defined in
        // this file.
        if (declares && IsDefinedHere(text, end))
            declaredIn_.emplace(word, file);
        // "class Outer::Inner {" declares Inner.
        declares = word == "class" || word == "struct" || word == "namespace" || word == "enum" ||
            (declares && text.compare(end, 2, "::") == 0);
        previous = word;
        previousEnd = end;
        at = end;
    }
    // The file's words, joined names included, go into the shared set only once the scan is done.
    kept.words.insert(own.begin(), own.end());
}

bool CCodeIndex::HasPath(const std::string& path) const
{
    const std::string wanted = WithoutSlashes(path);
    // An empty path is never found, and an exact match always is.
    if (wanted.empty() || paths_.contains(wanted))
        return !wanted.empty();
    // A path whose first part is a top folder must match exactly. Any other path is accepted when
    // some path ends with "/" plus it, so "views/View.h" finds framework/views/View.h.
    if (topFolders_.contains(FirstComponent(wanted) + "/"))
        return false;
    const std::string tail = "/" + wanted;
    return std::any_of(paths_.begin(), paths_.end(), [&](const std::string& p) { return p.ends_with(tail); });
}

bool CCodeIndex::HasMember(const std::string& scope, const std::string& member, bool inTests) const
{
    // Looks at each file that defines a type or namespace named scope and asks whether that file's
    // words hold member. at cannot miss, because Read creates wordsOf_[file] before it adds any
    // declaredIn_ entry for that file.
    const auto [first, last] = declaredIn_.equal_range(scope);
    return std::any_of(first, last, [&](const auto& entry) {
        return (inTests || !entry.second.starts_with("tests/")) && wordsOf_.at(entry.second).contains(member);
    });
}

bool CCodeIndex::HasName(const std::string& cited, bool inTests) const
{
    std::string name = cited;
    if (name.ends_with("()"))
        name.resize(name.size() - 2);
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        const size_t next = name.find("::", at);
        parts.push_back(name.substr(at, next - at));
        if (next == std::string::npos)
            break;
        at = next + 2;
    }
    const auto has = [&](const CWords& words) {
        // A plain name must be a word. A qualified name needs its first part to be a word, and its
        // last two parts either written together somewhere or the member found in a file that
        // defines the scope. For "a::b::c", only "a" and "b::c" are checked.
        if (parts.size() == 1)
            return words.words.contains(name);
        const std::string& scope = parts[parts.size() - 2];
        const std::string& member = parts.back();
        return words.words.contains(parts.front()) &&
            (words.qualified.contains(scope + "::" + member) || HasMember(scope, member, inTests));
    };
    // Code words always count; test words count only when inTests.
    return has(code_) || (inTests && has(tests_));
}

std::vector<CMissing> CheckMap(const CCodeIndex& code, const std::string& file, const std::string& text, int firstLine)
{
    CMapReader reader(code, file);
    std::istringstream lines(text);
    // firstLine lets a section cut from a larger file report line numbers of the whole file.
    int number = firstLine;
    for (std::string line; std::getline(lines, line); ++number)
        reader.Line(line, number);
    return reader.TakeMissing();
}

CSection LayoutSection(const std::string& readme)
{
    // The heading is looked for after a newline, so a Layout heading on the README's very first
    // line is not found and an empty section comes back.
    const size_t start = readme.find("\n## Layout\n");
    if (start == std::string::npos)
        return {};
    const size_t end = readme.find("\n## ", start + 1);
    const int firstLine = static_cast<int>(std::count(readme.begin(), readme.begin() + start + 1, '\n')) + 1;
    return {readme.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1), firstLine};
}

std::vector<std::string> UnnamedTopFolders(const CCodeIndex& code, const std::string& text)
{
    std::vector<std::string> unnamed;
    for (const std::string& folder : code.TopFolders()) {
        const bool quoted = text.find("`" + folder + "`") != std::string::npos;
        // A top folder, stored with its trailing slash such as "framework/", counts as named when
        // it is backticked or when a line of the text starts with it.
        const bool leading = text.starts_with(folder) || text.find("\n" + folder) != std::string::npos;
        if (!quoted && !leading)
            unnamed.push_back(folder);
    }
    return unnamed;
}

std::string Describe(const CMissing& missing)
{
    return missing.where + ": `" + missing.name + "` is not in the code";
}

} // namespace maptest
