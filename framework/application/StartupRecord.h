#pragma once

#include "framework/files/FileSpec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace NSHarrowen {

// What the program entry hands to the program and the program to its
// application object.
struct CStartupRecord {
    static constexpr size_t kNameMax = 263;

    std::string applicationName = "Harrowen Win32 Application"; // the program sets its own
    std::unique_ptr<CFileSpec> executable;
    std::vector<std::string> names; // the arguments as names (NamesOfArguments)
    int showCommand = 1;            // shown normally

    void SetApplicationName(std::string_view name);
};

// The program's own entry: builds its application object from the record,
// runs it and returns Run's result.
using ProgramEntry = int (*)(CStartupRecord& record);

// What a second start returns when the running copy did not take its names
// (it says so on the error output).
inline constexpr int kNotHandedOverResult = 1;

// The process entry (called from main): lets only one copy run. A second
// start hands its names to the running copy (each made whole from the
// second start's working folder) and returns 0 at once, or
// kNotHandedOverResult when the running copy would not take them or not all
// of them fit one hand-over; the first
// registers the window classes, calls entry, tidies up and returns
// entry's result (not 0 when the program could not start, e.g. without a
// desktop). Every exception ends here quietly with 0.
int RunProgramMain(int argc, const char* const* argv, ProgramEntry entry);

} // namespace NSHarrowen
