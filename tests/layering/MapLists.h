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

// A source file of the programs' code, as the checks below read it: its
// path from the top and its code without comments and literals' contents.
struct CSourceFile {
    std::string path;
    std::string code;
};
CSourceFile SourceFile(std::string path, const std::string& text);

// The sources of the folders whose code the programs run (tests,
// benchmarks and tools are not on the thread and service lists).
std::vector<CSourceFile> ProgramSources(const std::filesystem::path& top);

// Every installed service (each `TInstalledService` of every file), each
// whose setter (the function that installs it) `services` does not name in
// backticks.
std::vector<CUnlisted> UnlistedServices(const std::vector<CSourceFile>& sources, const std::string& services);

// Every hook installed from above: a setter (`Set...`, one parameter) that
// a file of another folder than its header's calls, and that installs a
// callback (a `std::function`, a function pointer or a name for either), an
// `...Interface`, or a pointer to a changeable object of another top folder.
// Each whose setter `services` does not name in backticks is named where
// the first file of another folder calls it. The setters of installed
// services are left to `UnlistedServices`.
std::vector<CUnlisted> UnlistedHooks(const std::vector<CSourceFile>& sources, const std::string& services);

// Every place in the programs' code that starts a thread or has code run
// on another one, in any form (a `std::thread` or `std::jthread` made, a
// thread member started in an initializer, `std::async`, `pthread_create`,
// a `platform::MessageThread`, a callback of RtMidi's or JACK's, a signal
// handler), each that `threads` does not name: its file by name
// ("Font.cpp") or by its stem in backticks (`JackOutDevice`), and in
// backticks the function that starts it or the callback it hands over
// (by their last name: `CEditorStateReport` names a constructor,
// `OnProcess` a callback `State::OnProcess`).
std::vector<CUnlisted> UnlistedThreadStarts(const std::vector<CSourceFile>& sources, const std::string& threads);

// "where: what is not on the map (list)".
std::string Describe(const CUnlisted& unlisted, const std::string& list);

} // namespace maptest
