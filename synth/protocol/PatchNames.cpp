/*
 * Cleans text into patch names and file names by dropping the characters outside each allowed set,
 * and derives a patch name from a file path.
 */
#include "synth/protocol/PatchNames.h"

#include <algorithm>

namespace {

bool IsPatchNameChar(char c)
{
    // Control characters, '~' and every byte with bit 7 set fall outside, whether char is signed
    // or not.
    return c >= ' ' && c <= '}';
}

bool IsFileNameChar(char c)
{
    return IsPatchNameChar(c) && std::string_view("\"*/:<>?\\|").find(c) == std::string_view::npos;
}

template <typename Keep> bool RemoveCharsNotIn(std::string& text, Keep keep)
{
    // remove_if moves the kept characters forward in their order; the tail it leaves behind is
    // erased.
    const auto end = std::remove_if(text.begin(), text.end(), [&](char c) { return !keep(c); });
    const bool removed = end != text.end();
    text.erase(end, text.end());
    return removed;
}

} // namespace

bool RemoveInvalidPatchNameChars(std::string& text)
{
    return RemoveCharsNotIn(text, IsPatchNameChar);
}

std::string PatchNameFromText(std::string_view file)
{
    const size_t slash = file.find_last_of("/\\");
    std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string_view::npos)
        base = base.substr(0, dot);
    // The cut to 16 comes before cleaning, so a name that loses characters ends up shorter than
    // 16; "a/b.c.pch" gives "b.c".
    std::string name(base.substr(0, 16));
    RemoveInvalidPatchNameChars(name);
    return name;
}

std::string FileNameFromPatchName(std::string_view name)
{
    std::string text(name);
    RemoveCharsNotIn(text, IsFileNameChar);
    return text.empty() ? std::string("_") : text;
}

void RemovePatchExtension(std::string& name)
{
    constexpr std::string_view kExtension = ".pch";
    if (name.size() >= kExtension.size() &&
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
        name.resize(name.size() - kExtension.size());
}
