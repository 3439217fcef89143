#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace maptest {

// Something the code has that a list of the map leaves out: where the code
// makes it ("tools/CMakeLists.txt:2") and what it is.
struct CUnlisted {
    std::string where;
    std::string what;
};

// The part of a map under a "## " heading, up to the next one, and the
// number of the heading's line.
struct CMapPart {
    std::string text;
    int firstLine = 0;
};
CMapPart MapPart(const std::string& map, const std::string& heading);

// A build target and where a CMake file makes it.
struct CBuildTarget {
    std::string name;
    std::string where;
};
std::vector<CBuildTarget> BuildTargets(const std::filesystem::path& top);

// Every build target the CMake files make, each that the map does not name
// in backticks, alone (`rescomp`) or by its family (`fuzz_<target>` names
// every target that starts with "fuzz_").
std::vector<CUnlisted> UnlistedTargets(const std::filesystem::path& top, const std::string& map);

// Every installed service (a `TInstalledService` of the programs' code),
// each whose setter the services table does not name.
std::vector<CUnlisted> UnlistedServices(const std::filesystem::path& top, const std::string& services);

// Every place in the programs' code that starts a thread or has code run
// on another one (a thread, an asynchronous task, a callback of RtMidi's or
// JACK's, a signal handler), each whose file the threads list names neither
// by its name ("Font.cpp") nor by its stem in backticks (`JackOutDevice`).
std::vector<CUnlisted> UnlistedThreadStarts(const std::filesystem::path& top, const std::string& threads);

// "where: what is not on the map (list)".
std::string Describe(const CUnlisted& unlisted, const std::string& list);

} // namespace maptest
