// The map a new maintainer reads first, ARCHITECTURE.md and the README's
// layout table, held against the code: every path, class and function they
// name is there, and every top folder is on them.
#include "tests/layering/MapCheck.h"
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
    const maptest::CCodeIndex code(top);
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
