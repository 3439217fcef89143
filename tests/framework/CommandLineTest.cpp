#include "framework/application/CommandLine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

using namespace NSHarrowen;

namespace {

struct Parse {
    std::vector<std::string> opened;
    std::vector<std::string> missing;
    bool result = false;

    Parse(const std::string& text, bool openSucceeds = true)
    {
        result = ParseCommandLineText(
            text,
            [&](const std::string& path) {
                opened.push_back(path);
                return openSucceeds;
            },
            [&](const std::string& name) { missing.push_back(name); });
    }
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::WriteFileBytes(dir_.File("my patch.pch"), "x");
        testsupport::WriteFileBytes(dir_.File("my"), "x");
        testsupport::WriteFileBytes(dir_.File("b.pch"), "x");
        std::filesystem::create_directory(dir_.Path() / "a folder");
    }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    testsupport::TempDir dir_;
};

} // namespace

TEST_F(CommandLine, UnquotedNameWithBlanksTakesTheLongestExistingPath)
{
    const Parse p(Path("my patch.pch"));
    EXPECT_TRUE(p.result);
    EXPECT_EQ(p.opened, (std::vector<std::string>{Path("my patch.pch")}));
    EXPECT_TRUE(p.missing.empty());
}

TEST_F(CommandLine, SeveralNamesQuotedAndNot)
{
    const Parse p("  \"" + Path("my") + "\" " + Path("b.pch") + "  " + Path("a folder") + " ");
    EXPECT_EQ(p.opened, (std::vector<std::string>{Path("my"), Path("b.pch"), Path("a folder")}));
    EXPECT_TRUE(p.missing.empty());
}

TEST_F(CommandLine, NameThatEndsTheTextEndsTheParse)
{
    // The name is the last thing in the text: the parse must stop at the end.
    const Parse p(Path("b.pch"));
    EXPECT_EQ(p.opened.size(), 1u);
    const Parse q("\"" + Path("b.pch") + "\"");
    EXPECT_EQ(q.opened.size(), 1u);
    EXPECT_TRUE(q.missing.empty());
}

// Each name is judged alone: one that names nothing is reported (a quoted
// one without its quotes) and the names after it still open.
TEST_F(CommandLine, EachMissingNameIsReportedAndTheOthersOpen)
{
    const std::string none = Path("none.pch");
    const struct {
        std::string text;
        std::vector<std::string> opened;
        std::vector<std::string> missing;
    } cases[] = {
        {none + " " + Path("b.pch") + " " + Path("my"), {Path("b.pch"), Path("my")}, {none}},
        {Path("b.pch") + " " + none + " " + Path("my"), {Path("b.pch"), Path("my")}, {none}},
        {Path("b.pch") + " \"" + Path("no such.pch") + "\" " + none, {Path("b.pch")}, {Path("no such.pch"), none}},
        {"\"\" " + Path("b.pch") + " \"" + none, {Path("b.pch")}, {"\"" + none}},
        {"\"" + Path("my patch.pch") + "\" " + none, {Path("my patch.pch")}, {none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Parse p(c.text);
        EXPECT_EQ(p.opened, c.opened);
        EXPECT_EQ(p.missing, c.missing);
        EXPECT_TRUE(p.result);
    }
}

TEST_F(CommandLine, NothingOpenedAndNothingLeft)
{
    EXPECT_FALSE(Parse("").result);
    EXPECT_FALSE(Parse("    ").result);
    EXPECT_TRUE(Parse("   ").missing.empty());
    const Parse refused(Path("b.pch"), false);
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.opened.size(), 1u);
}

// A name that stands in its folder goes to the opener whatever it leads to
// (a link to itself, a link to nothing): the opener says why it cannot be
// read, where the missing-name alert would only say it cannot be found.
TEST_F(CommandLine, ALinkThatLeadsNowhereIsStillAName)
{
    ASSERT_EQ(symlink(Path("itself").c_str(), Path("itself").c_str()), 0);
    ASSERT_EQ(symlink(Path("gone").c_str(), Path("dangling").c_str()), 0);
    const Parse p(Path("itself") + " " + Path("dangling"));
    EXPECT_EQ(p.opened, (std::vector<std::string>{Path("itself"), Path("dangling")}));
    EXPECT_TRUE(p.missing.empty());
}

// The largest command line a start takes, of the worst shape: every other
// character a "/" that names the root, every other a blank. Each "/" is a
// name of its own; a stretch over a blank names nothing.
TEST_F(CommandLine, TheLargestLineOfSlashesAndBlanksNamesEachSlash)
{
    std::string text;
    while (text.size() < 256 * 1024)
        text += "/ ";
    const Parse p(text);
    EXPECT_EQ(p.opened.size(), text.size() / 2);
    EXPECT_EQ(std::count(p.opened.begin(), p.opened.end(), "/"), static_cast<long>(p.opened.size()));
    EXPECT_TRUE(p.missing.empty());

    // A name with blanks in a folder of its own still takes its longest
    // stretch, and what follows it goes on.
    const Parse q(Path("my patch.pch") + " / " + Path("a folder"));
    EXPECT_EQ(q.opened, (std::vector<std::string>{Path("my patch.pch"), "/", Path("a folder")}));
}
