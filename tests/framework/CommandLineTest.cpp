#include "framework/application/CommandLine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

using namespace NSHarrowen;

namespace {

using Names = std::vector<std::string>;

Names Arguments(std::vector<const char*> words)
{
    words.insert(words.begin(), "Patchora");
    return NamesOfArguments(static_cast<int>(words.size()), words.data());
}

struct Opened {
    Names opened;
    Names missing;
    bool result = false;

    explicit Opened(const Names& names, bool openSucceeds = true)
    {
        result = OpenNames(
            names,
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
        for (const char* name : {"my patch.pch", "my", "b.pch", "K.pch L.pch", "\"q\".pch", "--"})
            testsupport::WriteFileBytes(dir_.File(name), "x");
        std::filesystem::create_directory(dir_.Path() / "a folder");
    }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    testsupport::TempDir dir_;
};

} // namespace

// Every argument is one name as it is; only the first "--" is no name.
TEST(CommandLineArguments, EachArgumentIsOneNameAndTheFirstDoubleDashEndsTheOptions)
{
    const struct {
        std::vector<const char*> words;
        Names names;
    } cases[] = {
        {{}, {}},
        {{"K.pch", "L.pch"}, {"K.pch", "L.pch"}},
        {{"K.pch L.pch", "\"q\".pch", "new\nline", ""}, {"K.pch L.pch", "\"q\".pch", "new\nline", ""}},
        {{"--", "-x.pch"}, {"-x.pch"}},
        {{"a.pch", "--", "--", "-"}, {"a.pch", "--", "-"}},
        {{"-x.pch", "--help"}, {"-x.pch", "--help"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Arguments(c.words), c.names);
}

// Each name is judged alone, as given: one that names nothing is reported
// as it was given and the names after it still open; blanks and quotes are
// part of a name, never a split or a quoting.
TEST_F(CommandLine, EachNameOpensOrIsReportedAsItIs)
{
    const std::string none = Path("none.pch");
    const struct {
        Names names;
        Names opened;
        Names missing;
    } cases[] = {
        {{none, Path("b.pch"), Path("my")}, {Path("b.pch"), Path("my")}, {none}},
        {{Path("b.pch"), none, Path("a folder")}, {Path("b.pch"), Path("a folder")}, {none}},
        {{Path("my patch.pch"), Path("K.pch L.pch"), Path("\"q\".pch"), Path("--")},
         {Path("my patch.pch"), Path("K.pch L.pch"), Path("\"q\".pch"), Path("--")},
         {}},
        // Split, joined or quoted, they name other files.
        {{Path("my") + " patch", Path("K.pch"), "\"" + Path("b.pch") + "\""},
         {},
         {Path("my") + " patch", Path("K.pch"), "\"" + Path("b.pch") + "\""}},
        {{"", Path("b.pch")}, {Path("b.pch")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.front());
        const Opened o(c.names);
        EXPECT_EQ(o.opened, c.opened);
        EXPECT_EQ(o.missing, c.missing);
        EXPECT_EQ(o.result, !c.opened.empty());
    }
    const Opened refused({Path("b.pch")}, false);
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.opened.size(), 1u);
}

// A relative name is taken from the working folder, whole.
TEST_F(CommandLine, ARelativeNameOpensFromTheWorkingFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    const Opened o({"my patch.pch", "K.pch L.pch"});
    std::filesystem::current_path(before);
    EXPECT_EQ(o.opened.size(), 2u);
    EXPECT_EQ(std::filesystem::path(o.opened.at(0)).filename(), "my patch.pch");
    EXPECT_EQ(std::filesystem::path(o.opened.at(1)).filename(), "K.pch L.pch");
    EXPECT_EQ(o.opened.at(0).front(), '/');
}

// A name that stands in its folder goes to the opener whatever it leads to
// (a link to itself, a link to nothing): the opener says why it cannot be
// read, where the missing-name alert would only say it cannot be found.
TEST_F(CommandLine, ALinkThatLeadsNowhereIsStillAName)
{
    ASSERT_EQ(symlink(Path("itself").c_str(), Path("itself").c_str()), 0);
    ASSERT_EQ(symlink(Path("gone").c_str(), Path("dangling").c_str()), 0);
    const Opened o({Path("itself"), Path("dangling")});
    EXPECT_EQ(o.opened, (Names{Path("itself"), Path("dangling")}));
    EXPECT_TRUE(o.missing.empty());
}
