#pragma once

#include <cstdint>
#include <string>

// The alerts of the updater's start. Variable text (a model name, a path and
// what it names) goes in as the "^0" and "^1" arguments.
namespace NSBootwren {

inline constexpr const char* kCorruptDataAlert = "[WARN]Update data is corrupt.[OK]";
// A dump file chosen that holds no image: its path.
inline constexpr const char* kCorruptFileAlert = "[WARN]Update file \"^0\" is corrupt.[OK]";
inline constexpr const char* kUnsupportedModelAlert = "[WARN]This Bootwren does not support ^0.[OK]";
inline constexpr const char* kOutOfMemoryAlert = "[WARN]Out of memory.[OK]";
// A corrupt-image alert with its reason after its words, where one is told.
inline std::string WithReason(const char* alert, const std::string& reason)
{
    std::string text = alert;
    if (!reason.empty())
        text.insert(text.rfind("[OK]"), " " + reason);
    return text;
}
// A dump file larger than any image: its path and the largest size an image
// may have.
inline constexpr const char* kTooLargeFileAlert = "[WARN]Update file \"^0\" is corrupt. It is larger than ^1.[OK]";
// A dump file chosen that is no file: its path and what it is.
inline constexpr const char* kNotAFileAlert = "[STOP]\"^0\" is ^1, not an update file.[OK]";
// A dump file that could not be read: its path and the system's cause.
inline constexpr const char* kUnreadableFileAlert = "[STOP]\"^0\" could not be read: ^1.[OK]";
// The about alert of the updater's own alert table (128, alert 1).
inline constexpr uint32_t kAboutAlert = 500128001;
// The framework's "file could not be found" alert.
inline constexpr uint32_t kFileNotFoundAlert = 501000002;

} // namespace NSBootwren
