#include "tests/layering/CodeText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>
#include <set>
#include <vector>

namespace maptest {

namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Blanks text[from, to) but its line breaks.
void Blank(std::string& text, size_t from, size_t to)
{
    for (size_t i = from; i < to && i < text.size(); ++i)
        if (text[i] != '\n')
            text[i] = ' ';
}

// The end of a literal opened by `quote` at `at` (just past its closing
// quote), escapes taken into account.
size_t LiteralEnd(const std::string& text, size_t at, char quote)
{
    size_t i = at + 1;
    while (i < text.size() && text[i] != quote && text[i] != '\n')
        i += text[i] == '\\' ? 2 : 1;
    return std::min(i + 1, text.size());
}

// The end of a raw string literal whose R" is at `at`.
size_t RawLiteralEnd(const std::string& text, size_t at)
{
    const size_t open = text.find('(', at + 2);
    if (open == std::string::npos)
        return text.size();
    const std::string close = ")" + text.substr(at + 2, open - at - 2) + "\"";
    const size_t end = text.find(close, open);
    return end == std::string::npos ? text.size() : end + close.size();
}

// Where the comment or literal starting at `at` ends, or npos when none
// starts there.
size_t SkippedEnd(const std::string& text, size_t at)
{
    const char c = text[at];
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    const char before = at > 0 ? text[at - 1] : '\0';
    if (c == '/' && next == '/') {
        const size_t end = text.find('\n', at);
        return end == std::string::npos ? text.size() : end;
    }
    if (c == '/' && next == '*') {
        const size_t end = text.find("*/", at + 2);
        return end == std::string::npos ? text.size() : end + 2;
    }
    if (c == 'R' && next == '"' && !IsWordChar(before))
        return RawLiteralEnd(text, at);
    if (c == '"')
        return LiteralEnd(text, at, '"');
    // A quote after a digit or a letter separates digits (1'000).
    if (c == '\'' && !IsWordChar(before))
        return LiteralEnd(text, at, '\'');
    return std::string::npos;
}

bool IsKeyword(const std::string& name)
{
    static const std::set<std::string> kKeywords{"if",       "for",    "while",         "switch",   "catch",
                                                 "return",   "sizeof", "decltype",      "alignof",  "alignas",
                                                 "noexcept", "throw",  "static_assert", "requires", "defined"};
    return kKeywords.contains(name);
}

// The end of the parenthesis group that opens at `open`, or npos.
size_t GroupEnd(const std::string& text, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth == 0)
            return i + 1;
    }
    return std::string::npos;
}

// What may stand between a function's parameters and its body: qualifiers,
// a trailing return type, member initializers.
bool IsFunctionTail(const std::string& tail)
{
    static const std::regex kTail(
        R"(^\s*((const|noexcept|override|final|mutable|volatile|&|&&)\s*)*(->[^:{};]*)?\s*(:[^;]*)?$)");
    return std::regex_match(tail, kTail);
}

// The function a brace's header opens, if it opens one: its first name
// followed by a parameter group and nothing but what may follow one.
std::optional<std::string> FunctionOf(const std::string& header)
{
    static const std::regex kName(R"(((?:[A-Za-z_]\w*::)*~?[A-Za-z_]\w*)\s*\()");
    for (std::sregex_iterator it(header.begin(), header.end(), kName), end; it != end; ++it) {
        const std::string name = (*it)[1].str();
        if (IsKeyword(LastComponent(name)))
            continue;
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0)) - 1;
        const size_t close = GroupEnd(header, open);
        if (close != std::string::npos && IsFunctionTail(header.substr(close)))
            return name;
    }
    return std::nullopt;
}

// The class or struct a brace's header opens.
std::optional<std::string> ClassOf(const std::string& header)
{
    static const std::regex kClass(R"(\b(?:class|struct)\s+((?:\w+::)*\w+)[^(;]*$)");
    std::smatch match;
    if (std::regex_search(header, match, kClass))
        return match[1].str();
    return std::nullopt;
}

} // namespace

namespace {

std::string Blanked(const std::string& source, bool literals)
{
    std::string code = source;
    for (size_t at = 0; at < code.size();) {
        const size_t end = SkippedEnd(code, at);
        if (end == std::string::npos) {
            ++at;
            continue;
        }
        // A literal keeps its quotes, so that what stands around it still
        // reads as a call's argument.
        const bool literal = code[at] != '/';
        if (!literal || literals)
            Blank(code, literal ? at + 1 : at, literal ? end - 1 : end);
        at = end;
    }
    return code;
}

} // namespace

std::string CodeOnly(const std::string& source)
{
    return Blanked(source, true);
}

std::string CommentsBlanked(const std::string& source)
{
    return Blanked(source, false);
}

int LineOf(const std::string& text, size_t at)
{
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

std::string EnclosingFunction(const std::string& code, size_t at)
{
    // The text before each open brace, from the end of the statement before.
    std::vector<std::string> headers;
    size_t statement = 0;
    for (size_t i = 0; i < at && i < code.size(); ++i) {
        if (code[i] == '{')
            headers.push_back(code.substr(statement, i - statement));
        else if (code[i] == '}' && !headers.empty())
            headers.pop_back();
        if (code[i] == '{' || code[i] == '}' || code[i] == ';')
            statement = i + 1;
    }
    // The statement under way may be a constructor's member initializers.
    headers.push_back(code.substr(statement, at - statement));
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        const std::optional<std::string> function = FunctionOf(*it);
        if (!function)
            continue;
        if (function->find("::") != std::string::npos)
            return *function;
        for (auto outer = std::next(it); outer != headers.rend(); ++outer)
            if (const std::optional<std::string> owner = ClassOf(*outer))
                return *owner + "::" + *function;
        return *function;
    }
    return {};
}

std::string LastComponent(const std::string& name)
{
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace maptest
