/*
 * Passes text between the framework and the host clipboard through platform calls, throwing XBase
 * when the host gives no text or refuses new text.
 */
#include "framework/input/ClipboardText.h"

#include "framework/base/Exceptions.h"
#include "framework/base/StringFunctions.h"
#include "platform/host/HostClipboard.h"

#include <cstring>

namespace NSHarrowen {

bool IsClipboardTextAvailable()
{
    return platform::ClipboardHasText();
}

CClipboardItem GetClipboardText()
{
    auto text = platform::ClipboardGetText();
    if (!text)
        throw XBase();
    // Text ends at its first NUL, and the item always holds a terminated text.
    text->resize(std::strlen(text->c_str()));
    text->push_back('\0');
    return CClipboardItem(std::move(*text));
}

void ClearClipboard()
{
    platform::ClipboardClear();
}

void SetClipboardText(uint32_t count, const char* bytes)
{
    // strnlen stops at count, so bytes need not be terminated; a count of 0 reads nothing from
    // bytes.
    const size_t length = count == 0 ? 0 : strnlen(bytes, count);
    if (!platform::ClipboardSetText(std::string_view(bytes, length)))
        throw XBase();
}

} // namespace NSHarrowen
