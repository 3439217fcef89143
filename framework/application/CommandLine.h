#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace NSHarrowen {

// The alerts for command-line names that name nothing: one ("The file "^0"
// could not be found."), and several, one quoted name a line.
inline constexpr uint32_t kFileNotFoundAlert = 501000002;
inline constexpr uint32_t kFilesNotFoundAlert = 501000010;

// Splits a command line into the existing files and folders it names: a
// quoted name that exists, else the longest run up to a blank (or the end)
// that exists, so names with blanks need no quotes. Each name goes, as a full
// path, to openPath (true when it opened something). A stretch that names
// nothing (a quoted name, else the text up to the next blank) goes, without
// its quotes, to reportMissing, and the names after it are judged alone.
// True when something was opened.
bool ParseCommandLineText(std::string_view text, const std::function<bool(const std::string&)>& openPath,
                          const std::function<void(const std::string&)>& reportMissing);

// The alert naming the missing names (at least one), each quoted once.
void ShowMissingNames(const std::vector<std::string>& names);

bool PathExists(const std::string& path);

} // namespace NSHarrowen
