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
    // What is wrong, when it is not that the list leaves it out.
    std::string fault = {};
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
// path from the top, its code without comments and literals' contents, and
// its text as written (for what a literal holds).
struct CSourceFile {
    std::string path;
    std::string code;
    std::string text;
};
CSourceFile SourceFile(std::string path, const std::string& text);

// The sources of the folders whose code the programs run (tests,
// benchmarks and tools are not on the thread and service lists).
std::vector<CSourceFile> ProgramSources(const std::filesystem::path& top);

// Every installed service (each `TInstalledService` of every file), each
// whose setter (the function that installs it) `services` does not name in
// backticks.
std::vector<CUnlisted> UnlistedServices(const std::vector<CSourceFile>& sources, const std::string& services);

// Every hook: each `platform::THook` of the programs is installed by the
// functions whose bodies call its Install (with something to install),
// and `services` names each of them in the first column of its table of
// hooks ("| hook | ..."), and nothing else there. Any other function of one
// parameter, whatever its name, that a file of another folder calls and
// that keeps what it is given of a hook's kind (a callback; by pointer or
// reference an `...Interface` of its layer or a higher one, or a
// changeable object of a higher layer) beyond the call, assigned to a
// member or a global, is a hook made otherwise, named where it is first
// called from there. The setters of installed services are left to
// `UnlistedServices`.
std::vector<CUnlisted> UnlistedHooks(const std::vector<CSourceFile>& sources, const std::string& services);

// Every thread of the programs: `platform::StartThread` makes them all
// (platform/system/Thread.cpp), each call with its thread's name written
// there, and the table of threads of `threads` ("| thread | started by |
// file |") has one row for each, naming the function that calls it (whole:
// `RtInDevice::Open` is no name for `RtMidiSystem::Open`) and its file, and
// no other row. Anything else that makes a thread there (a `std::thread`
// or `std::jthread` in any form, `std::async`, `pthread_create`, ...)
// fails. The code that the system's or a library's threads run is handed
// over by a named registration (a callback of RtMidi's or JACK's, JACK's
// error and info functions, a signal handler): each is named where the
// list names its file (by name, "Font.cpp", or by its stem in backticks,
// `JackOutDevice`), the function that registers it (whole) and the
// callback it hands over (by its last name: `OnProcess` names
// `State::OnProcess`).
std::vector<CUnlisted> UnlistedThreadStarts(const std::vector<CSourceFile>& sources, const std::string& threads);

// "where: what is not on the map (list)".
std::string Describe(const CUnlisted& unlisted, const std::string& list);

} // namespace maptest
