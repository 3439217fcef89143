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

// The names a program was started with: every argument after the program's
// path is one name, taken as given (blanks, quotes and newlines included).
// The programs take no options: the first "--" only ends them and names
// nothing, so that a name beginning with "-" can follow it.
std::vector<std::string> NamesOfArguments(int argc, const char* const* argv);

// Each name that stands in its folder goes, as a full path, to openPath
// (true when it opened something); any other goes to reportMissing as it
// was given. Empty names name nothing and are passed over. True when
// something was opened.
bool OpenNames(const std::vector<std::string>& names, const std::function<bool(const std::string&)>& openPath,
               const std::function<void(const std::string&)>& reportMissing);

// The alert naming the missing names (at least one), each quoted once.
void ShowMissingNames(const std::vector<std::string>& names);

bool PathExists(const std::string& path);

} // namespace NSHarrowen
