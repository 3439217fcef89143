/*
 * Tests the include layering check. The repository's own rule book, tests/layering/layers.txt,
 * must hold over the whole source tree, and a table of single include decisions pins what that
 * rule book allows. Small trees written into a temporary folder check how the check reports
 * things: an added forbidden include, a top folder without a rule, includes beside the file,
 * system includes, a malformed rule line, and files that share a name. The helpers read a rule
 * book from the repository or from an inline string, and write files whose folders may not exist
 * yet.
 */
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"
#include "tools/layercheck/LayerCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using layering::CheckTree;
using layering::CLayerRules;

fs::path SourceTop()
{
    // The root of the source tree that the repository-wide tests scan and whose rule book they
    // read.
    return testsupport::SourcePath(".");
}

CLayerRules RepositoryRules()
{
    std::ifstream text(SourceTop() / "tests/layering/layers.txt");
    // Both the repository test and the temp-tree tests parse this same file, so the temp-tree
    // tests exercise the real rule book.
    return CLayerRules::Parse(text);
}

CLayerRules RulesOf(const std::string& text)
{
    // Lets a test state a small rule book inline, one "folder: allowed folders" line per rule, as
    // the tests below write them.
    std::istringstream in(text);
    return CLayerRules::Parse(in);
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // The parent folders are created first, so one call can place a file deep in a fresh temp
    // tree; the temporary ofstream is flushed and closed at the end of the statement.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

} // namespace

TEST(Layering, TheRepositoryKeepsItsLayers)
{
    // Every violation goes into one string, so a failure prints all of them rather than only a
    // count.
    std::string report;
    for (const auto& violation : CheckTree(SourceTop(), RepositoryRules()))
        report += layering::Describe(violation) + "\n";
    EXPECT_EQ(report, "") << "includes against tests/layering/layers.txt";
}

TEST(Layering, TheRepositoryRulesDecideEachInclude)
{
    const CLayerRules rules = RepositoryRules();
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    // For example, a framework view may include platform/windows and
    // platform/host/SystemMetrics.h, but not platform/host/Host.h or the sdl host; only rtmidi's
    // system may reach the jack device; tests may include the sdl host.
    const Case cases[] = {
        {"framework/views/View.cpp", "platform/windows/Window.h", true},
        {"framework/views/View.cpp", "synth/protocol/SysexFrame.h", false},
        {"framework/views/View.cpp", "platform/host/sdl/SdlHost.h", false},
        {"framework/views/View.cpp", "platform/host/Host.h", false},
        {"framework/views/View.cpp", "platform/host/SystemMetrics.h", true},
        {"framework/midi/MIDIWorker.cpp", "platform/midi/rtmidi/Anything.h", false},
        {"framework/midi/MIDIWorker.cpp", "platform/midi/jack/JackOutDevice.h", false},
        {"platform/midi/MidiOutDevice.cpp", "platform/midi/jack/JackOutDevice.h", false},
        {"platform/midi/rtmidi/RtMidiSystem.cpp", "platform/midi/jack/JackOutDevice.h", true},
        {"platform/midi/jack/JackOutDevice.cpp", "platform/midi/rtmidi/MachineMidi.h", false},
        {"platform/windows/Window.cpp", "framework/base/Rect.h", false},
        {"platform/host/sdl/SdlHost.cpp", "platform/host/Host.h", true},
        {"synth/link/Link.cpp", "patch/document/Anything.h", false},
        {"simulator/Simulator.cpp", "platform/midi/virtual/VirtualMidi.h", true},
        {"simulator/Simulator.cpp", "synth/protocol/SysexFrame.h", false},
        {"simulator/Simulator.cpp", "framework/base/Rect.h", false},
        {"simulator/Simulator.cpp", "modules/OscModules.h", false},
        {"updater/Updater.cpp", "patch/Anything.h", false},
        {"tests/synth/AnyTest.cpp", "platform/host/sdl/SdlHost.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules.Allows(c.file, c.include), c.allowed) << c.file << " -> " << c.include;
}

// The check itself fails on a tree where a forbidden include was added.
TEST(Layering, AnAddedForbiddenIncludeIsReported)
{
    testsupport::TempDir top;
    WriteFile(top.Path() / "framework/base/Rect.h", "#pragma once\n");
    WriteFile(top.Path() / "platform/windows/Window.h", "#pragma once\n#include <vector>\n");
    WriteFile(top.Path() / "framework/views/View.cpp",
              "#include \"framework/base/Rect.h\"\n#include \"platform/windows/Window.h\"\n");
    // The clean tree is checked first, so the single violation found later can only come from the
    // file added after it.
    EXPECT_TRUE(CheckTree(top.Path(), RepositoryRules()).empty());

    WriteFile(top.Path() / "platform/windows/Window.cpp",
              "#include \"platform/windows/Window.h\"\n\n  #  include \"framework/base/Rect.h\"\n");
    const auto violations = CheckTree(top.Path(), RepositoryRules());
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(layering::Describe(violations[0]), "platform/windows/Window.cpp:3: includes \"framework/base/Rect.h\"");
}

// A new top folder is refused until the rule book says what it may include.
TEST(Layering, ATopFolderWithoutARuleIsReported)
{
    testsupport::TempDir top;
    // Every file includes lower/Helper.h, yet only one report is expected for unruled/, not one
    // per file; docs/, which holds only a Markdown file, is expected not to be reported.
    for (const char* file : {"lower/Helper.h", "unruled/deep/Thing.cpp", "unruled/Other.h", "docs/Notes.md"})
        WriteFile(top.Path() / file, "#include \"lower/Helper.h\"\n");
    std::vector<std::string> reported;
    for (const auto& violation : CheckTree(top.Path(), RulesOf("lower: lower\n")))
        reported.push_back(layering::Describe(violation));
    EXPECT_EQ(reported, std::vector<std::string>{"unruled/: a top folder without a rule"});
}

TEST(Layering, IncludesBesideTheFileAndSystemHeadersAreTakenAsTheyAre)
{
    testsupport::TempDir top;
    // lower may include only itself; upper may include upper and lower.
    const CLayerRules rules = RulesOf("lower: lower\nupper: upper lower\n");
    WriteFile(top.Path() / "lower/Helper.h", "#pragma once\n");
    WriteFile(top.Path() / "upper/Thing.h", "#pragma once\n");
    // "Helper.h" beside the file, <string> and a gtest header are expected to pass, although none
    // of them names a ruled folder.
    WriteFile(top.Path() / "lower/Ok.cpp", "#include \"Helper.h\"\n#include <string>\n#include \"gtest/gtest.h\"\n");
    // The relative include is expected to be reported as "upper/Thing.h", which means it is
    // resolved against the including file's folder.
    WriteFile(top.Path() / "lower/Bad.cpp", "#include \"../upper/Thing.h\"\n");
    // Files under build/ are expected to be skipped, even though this include breaks lower's rule.
    WriteFile(top.Path() / "build/lower/Ignored.cpp", "#include \"upper/Thing.h\"\n");
    const auto violations = CheckTree(top.Path(), rules);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(layering::Describe(violations[0]), "lower/Bad.cpp:1: includes \"upper/Thing.h\"");
}

TEST(Layering, AMalformedRuleNamesItsLine)
{
    try {
        RulesOf("# rules\nplatform: platform\nframework platform\n");
        FAIL() << "a rule without its colon was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "rules line 3: expected \"<folder>:\"");
    }
}

// A name alone finds its file: no two source files share one.
TEST(Layering, SourceFileNamesAreUnique)
{
    std::string report;
    // Each group is the set of files that share one name, printed together on one line.
    for (const auto& files : layering::FilesSharingAName(SourceTop())) {
        for (const std::string& file : files)
            report += file + " ";
        report += "\n";
    }
    EXPECT_EQ(report, "") << "source files that share a name";
}

TEST(Layering, FilesSharingANameAreReportedTogether)
{
    testsupport::TempDir top;
    WriteFile(top.Path() / "tests/editor/ViewsTest.cpp", "");
    WriteFile(top.Path() / "tests/framework/ViewsTest.cpp", "");
    WriteFile(top.Path() / "framework/views/View.h", "");
    WriteFile(top.Path() / "framework/views/View.cpp", "");
    WriteFile(top.Path() / "build/framework/views/View.h", "");
    WriteFile(top.Path() / "docs/ViewsTest.md", "");
    // Only the two ViewsTest.cpp files are grouped: View.h and View.cpp differ by extension, the
    // build copy is skipped, and the Markdown file does not count.
    const std::vector<std::vector<std::string>> expected = {
        {"tests/editor/ViewsTest.cpp", "tests/framework/ViewsTest.cpp"}};
    EXPECT_EQ(layering::FilesSharingAName(top.Path()), expected);
}
