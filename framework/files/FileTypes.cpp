/*
 * Describes file kinds as records whose extension lists are separated by semicolons, and builds
 * dialog filters and name matches from them. ForEachExtension splits a list into pieces. Patterns
 * turns the pieces into "*" patterns, and FilterItem and BarsToNuls turn those into the
 * NUL-separated filter strings that MakeOpenFilter and MakeSaveFilter return. Matching tries the
 * type code first, then compares the file name's extension with each listed piece, ignoring case.
 */
#include "framework/files/FileTypes.h"

#include "framework/base/StringFunctions.h"
#include "framework/base/Utf8.h"

#include <algorithm>

namespace NSHarrowen {

const CFileTypeInfo kFileTypeText{"Text File", ".txt;.doc", "TEXT"};
const CFileTypeInfo kFileTypeBMP{"BMP Bitmap", ".bmp", "BMP "};
const CFileTypeInfo kFileTypeJPEG{"JPEG Bitmap", ".jpeg;.jpg", "JPEG"};
const CFileTypeInfo kFileTypeWave{"Wave File", ".wav;.wave", "WAVE"};
const CFileTypeInfo kFileTypeAIFF{"Audio IFF", ".aif;.aiff", "AIFF"};
const CFileTypeInfo kFileTypeMidi{"Standard MIDI File", ".mid;.midi", "Midi"};
const CFileTypeInfo kFileTypeBinary{"Undefined Binary", ".bin", "BINA"};

namespace {

constexpr size_t kMaxExtension = 10;

// Every piece between semicolons is visited, empty ones included: ".txt;.doc" gives ".txt" then
// ".doc", an empty list gives one empty piece, and a trailing ";" gives an empty last piece.
template <typename F> void ForEachExtension(const CFileTypeInfo& type, F&& visit)
{
    std::string_view rest = type.extensions;
    for (;;) {
        const size_t semicolon = rest.find(';');
        visit(rest.substr(0, semicolon));
        if (semicolon == std::string_view::npos)
            return;
        rest.remove_prefix(semicolon + 1);
    }
}

std::string Patterns(const CFileTypeInfo& type)
{
    std::string patterns;
    // Each piece gets a leading "*", and the pieces are rejoined with ";", so ".jpeg;.jpg" becomes
    // "*.jpeg;*.jpg".
    ForEachExtension(type, [&](std::string_view extension) {
        if (!patterns.empty())
            patterns += ';';
        patterns += '*';
        patterns += extension;
    });
    return patterns;
}

std::string FilterItem(std::string_view description, const std::string& patterns)
{
    // Bars stand for the NULs, so kFileTypeBMP gives "BMP Bitmap (*.bmp)|*.bmp|". Every item ends
    // with one, so the finished filter ends in a NUL before the string's own terminator.
    return std::string(description) + " (" + patterns + ")|" + patterns + "|";
}

std::string BarsToNuls(std::string filter)
{
    // NULs go in only after the whole filter is assembled, because appending a literal containing
    // "\0" as a C string would stop at the NUL.
    std::replace(filter.begin(), filter.end(), '|', '\0');
    return filter;
}

} // namespace

std::string GetExtensionAt(const CFileTypeInfo& type, int n)
{
    std::string result;
    int index = 0;
    ForEachExtension(type, [&](std::string_view extension) {
        // Only the piece whose index equals n is kept, so a negative n or one past the last piece
        // leaves the result empty; the piece is cut by Utf8CutLength to kMaxExtension.
        if (index++ == n)
            result = extension.substr(0, Utf8CutLength(extension, kMaxExtension));
    });
    return result;
}

bool MatchesFileType(const CFileTypeInfo& type, std::string_view fileName, std::string_view typeCode)
{
    // An empty typeCode, the default, never matches by code, even against a record whose type is
    // empty.
    if (!typeCode.empty() && type.type == typeCode)
        return true;
    const std::string extension(ExtensionOf(fileName));
    // A name without an extension never matches, even a record whose list has an empty piece.
    if (extension.empty())
        return false;
    bool found = false;
    ForEachExtension(type, [&](std::string_view listed) {
        found = found || EqualsIgnoreCase(std::string(listed).c_str(), extension.c_str());
    });
    return found;
}

bool MatchesFileType(const CFileTypeInfo& type, const CFileSpec& file)
{
    return MatchesFileType(type, file.GetFileName());
}

const CFileTypeInfo* FindFileType(const CFileTypeList& types, std::string_view fileName, std::string_view typeCode)
{
    // The first match in list order wins, so with kFileTypeText listed first, a ".doc" name finds
    // it even if a later record also lists ".doc".
    for (const CFileTypeInfo& type : types)
        if (MatchesFileType(type, fileName, typeCode))
            return &type;
    return nullptr;
}

std::string MakeOpenFilter(const CFileTypeList& types)
{
    std::string filter;
    std::string all;
    for (const CFileTypeInfo& type : types) {
        const std::string patterns = Patterns(type);
        filter += FilterItem(type.description, patterns);
        if (!all.empty())
            all += ';';
        all += patterns;
    }
    // With BMP and JPEG records the filter ends in "All files
    // (*.bmp;*.jpeg;*.jpg)|*.bmp;*.jpeg;*.jpg|". An empty list gives only that item, with empty
    // patterns.
    return BarsToNuls(filter + FilterItem("All files", all));
}

std::string MakeSaveFilter(const CFileTypeInfo& type)
{
    return BarsToNuls(FilterItem(type.description, Patterns(type)));
}

} // namespace NSHarrowen
