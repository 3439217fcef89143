// The map a new maintainer reads first, ARCHITECTURE.md and the README's
// layout table, held against the code: every path, class and function they
// name is there, and every top folder is on them.
#include "tests/layering/MapCheck.h"
#include "tests/layering/MapLists.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string Report(const std::vector<maptest::CMissing>& missing)
{
    std::string report;
    for (const maptest::CMissing& m : missing)
        report += maptest::Describe(m) + "\n";
    return report;
}

// The README's layout table.
maptest::CSection Layout(const fs::path& top)
{
    return maptest::LayoutSection(ReadText(top / "README.md"));
}

} // namespace

TEST(Layering, TheMapNamesWhatTheCodeHas)
{
    const fs::path top = testsupport::SourcePath(".");
    maptest::CCodeIndex code(top);
    std::vector<std::string> targets;
    for (const maptest::CBuildTarget& target : maptest::BuildTargets(top))
        targets.push_back(target.name);
    code.AddNames(targets);
    std::string report = Report(maptest::CheckMap(code, "ARCHITECTURE.md", ReadText(top / "ARCHITECTURE.md")));
    const maptest::CSection layout = Layout(top);
    ASSERT_FALSE(layout.text.empty()) << "README.md has no \"## Layout\" section";
    report += Report(maptest::CheckMap(code, "README.md", layout.text, layout.firstLine));
    EXPECT_EQ(report, "") << "names the map cites that the code does not have";
}

TEST(Layering, TheMapAndTheLayoutTableNameEveryTopFolder)
{
    const fs::path top = testsupport::SourcePath(".");
    const maptest::CCodeIndex code(top);
    EXPECT_EQ(maptest::UnnamedTopFolders(code, ReadText(top / "ARCHITECTURE.md")), std::vector<std::string>{});
    EXPECT_EQ(maptest::UnnamedTopFolders(code, Layout(top).text), std::vector<std::string>{});
}

std::string Report(const std::vector<maptest::CUnlisted>& unlisted, const std::string& list)
{
    std::string report;
    for (const maptest::CUnlisted& u : unlisted)
        report += maptest::Describe(u, list) + "\n";
    return report;
}

// The map's lists are whole: every build target the CMake files make, every
// installed service and every place that starts a thread is on them.
TEST(Layering, TheMapListsEveryTargetServiceAndThread)
{
    const fs::path top = testsupport::SourcePath(".");
    const std::string map = ReadText(top / "ARCHITECTURE.md");
    const maptest::CMapPart services = maptest::MapPart(map, "Services installed at run time");
    const maptest::CMapPart threads = maptest::MapPart(map, "Threads");
    ASSERT_FALSE(services.text.empty()) << "ARCHITECTURE.md has no \"## Services installed at run time\"";
    ASSERT_FALSE(threads.text.empty()) << "ARCHITECTURE.md has no \"## Threads\"";
    EXPECT_EQ(Report(maptest::UnlistedTargets(top, map), "targets"), "");
    EXPECT_EQ(Report(maptest::UnlistedServices(top, services.text), "services table"), "");
    EXPECT_EQ(Report(maptest::UnlistedThreadStarts(top, threads.text), "threads"), "");
}

// The lists' check on a small tree: a target, a service and a thread the
// map leaves out are named where the code makes them.
TEST(Layering, WhatTheMapsListsLeaveOutIsNamedWhereTheCodeMakesIt)
{
    testsupport::TempDir top;
    WriteFile(top.Path() / "tools/CMakeLists.txt",
              "add_executable(rescomp rescomp.cpp)\nadd_library(facerules STATIC r.cpp)\n"
              "torvan_tests(panels NAME test_faces DIR faces)\ntorvan_tests(modules)\n"
              "torvan_fuzz_target(images SOURCE i.cpp)\n");
    WriteFile(top.Path() / "editor/prefs/Preferences.cpp",
              "constinit TInstalledService<CPreferences> gPreferences(\"preferences\", \"Init\");\n"
              "void SetPreferences(CPreferences* p) { gPreferences.Set(p); }\n");
    WriteFile(top.Path() / "platform/graphics/Font.cpp",
              "// std::thread( in a comment starts nothing\nvoid Start() { auto f = std::async(std::launch::async, "
              "[] { }); }\n");
    WriteFile(top.Path() / "programs/simsynthd.cpp",
              "void Main() {\n    std::signal(SIGPIPE, SIG_IGN);\n    std::signal(SIGTERM, OnSignal);\n}\n");

    const std::string map = "## Threads\n\n- the MIDI worker (MIDIWorker.cpp)\n\n## Targets\n\n"
                            "`rescomp`, `fuzz_<target>`, `test_modules`\n";
    EXPECT_EQ(Report(maptest::UnlistedTargets(top.Path(), map), "targets"),
              "tools/CMakeLists.txt:2: target `facerules` is not on the map's targets\n"
              "tools/CMakeLists.txt:3: target `test_faces` is not on the map's targets\n");
    EXPECT_EQ(Report(maptest::UnlistedServices(top.Path(), "| `SetPatchManager` |"), "services table"),
              "editor/prefs/Preferences.cpp:1: service `SetPreferences` is not on the map's services table\n");
    EXPECT_EQ(Report(maptest::UnlistedThreadStarts(top.Path(), maptest::MapPart(map, "Threads").text), "threads"),
              "platform/graphics/Font.cpp:2: `std::async(` in Font.cpp is not on the map's threads\n"
              "programs/simsynthd.cpp:3: `std::signal(SIGTERM, OnSignal)` in simsynthd.cpp is not on the map's "
              "threads\n");
    EXPECT_EQ(Report(maptest::UnlistedThreadStarts(top.Path(), "Font.cpp simsynthd.cpp"), "threads"), "");
}

// The check itself, on a small tree: a name, a call, a member, a path in
// prose, in backticks and in the folder tree; once the code loses them,
// each is reported at the line that cites it.
TEST(Layering, AMapIsReportedWhereItCitesWhatTheCodeNoLongerHas)
{
    testsupport::TempDir top;
    WriteFile(top.Path() / "synth/link/Synth.h", "class CSynth final {\n    void Poll();\n};\nvoid Install();\n");
    WriteFile(top.Path() / "synth/link/Synth.cpp", "void CSynth::Poll() { }\n");
    WriteFile(top.Path() / "synth/flash/detail/Bank.h", "struct CBank {\n    int count;\n};\n");
    const std::string map = "# Map\n"
                            "\n"
                            "```\n"
                            "synth/   the link: link/\n"
                            "         flash/ (flash/detail/)\n"
                            "```\n"
                            "`CSynth::Poll` in synth/link/Synth.cpp, then `Install()`;\n"
                            "the bank's `CBank::count` in `detail/` folders.\n"
                            "\n"
                            "| name | what | example |\n"
                            "| --- | --- | --- |\n"
                            "| `C` | a class | `CSynth` |\n";
    EXPECT_EQ(Report(maptest::CheckMap(maptest::CCodeIndex(top.Path()), "MAP.md", map)), "");

    fs::remove_all(top.Path() / "synth/flash");
    WriteFile(top.Path() / "synth/link/Synth.h", "class CSynth final {\n    void Step();\n};\n");
    WriteFile(top.Path() / "synth/link/Synth.cpp", "void CSynth::Step() { }\n");
    EXPECT_EQ(Report(maptest::CheckMap(maptest::CCodeIndex(top.Path()), "MAP.md", map)),
              "MAP.md:5: `flash/` is not in the code\n"
              "MAP.md:5: `flash/detail/` is not in the code\n"
              "MAP.md:7: `CSynth::Poll` is not in the code\n"
              "MAP.md:7: `Install()` is not in the code\n"
              "MAP.md:8: `CBank::count` is not in the code\n"
              "MAP.md:8: `detail/` is not in the code\n");
}

TEST(Layering, ATopFolderMissingFromTheMapIsNamed)
{
    testsupport::TempDir top;
    WriteFile(top.Path() / "synth/link/Synth.h", "");
    WriteFile(top.Path() / "patch/Patch.h", "");
    const maptest::CCodeIndex code(top.Path());
    EXPECT_EQ(maptest::UnnamedTopFolders(code, "| `synth/` | the link |\n"), std::vector<std::string>{"patch/"});
    EXPECT_EQ(maptest::UnnamedTopFolders(code, "patch/   the document\nsynth/   the link\n"),
              std::vector<std::string>{});
}
