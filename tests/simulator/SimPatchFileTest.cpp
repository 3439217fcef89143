/*
 * Checks the patch text format. A sample text is read, its fields are compared with the expected
 * patch, and it is written back byte for byte. A patch with a field set in every section must
 * survive a write followed by a read, and so must morph group values on their own. Text that is no
 * patch, or of another version, must throw XSimPatchFile, and a file name must be cut down to a
 * patch name. The lines built by Lines end in CR LF, and the writer must reproduce those endings
 * for the round trip to match exactly.
 */
#include <gtest/gtest.h>

#include "simulator/SimPatchFile.h"

using namespace sim;

namespace {

// Appends CR LF after every given line, so a test can spell out a patch text line by line and
// compare it with WritePatchText's output.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

} // namespace

TEST(SimPatchFile, ReadsAndWritesTheSmallExample)
{
    const std::string text = Lines({"[Header]",
                                    "Version=Vesk Kandrel patch 3.0",
                                    "0 127 0 127 2 0 0 1 600 2 1 1 1 1 1 1 1 1 1 1 1 1 1 ",
                                    "[/Header]",
                                    "[ModuleDump]",
                                    "1 ",
                                    "1 7 0 2 ",
                                    "[/ModuleDump]",
                                    "[ModuleDump]",
                                    "0 ",
                                    "[/ModuleDump]",
                                    "[CurrentNoteDump]",
                                    "64 0 0 64 0 0 ",
                                    "[/CurrentNoteDump]",
                                    "[CableDump]",
                                    "1 ",
                                    "[/CableDump]",
                                    "[CableDump]",
                                    "0 ",
                                    "[/CableDump]",
                                    "[ParameterDump]",
                                    "1 ",
                                    "1 7 3 64 0 127 ",
                                    "[/ParameterDump]",
                                    "[ParameterDump]",
                                    "0 ",
                                    "[/ParameterDump]",
                                    "[CustomDump]",
                                    "1 ",
                                    "[/CustomDump]",
                                    "[CustomDump]",
                                    "0 ",
                                    "[/CustomDump]",
                                    "[NameDump]",
                                    "1 ",
                                    "1 Bass",
                                    "[/NameDump]",
                                    "[NameDump]",
                                    "0 ",
                                    "[/NameDump]",
                                    "[Notes]",
                                    "Lead",
                                    "[/Notes]"});
    // The patch name comes from the second argument; nothing in the text sets it.
    const SimPatch p = ReadPatchText(text, "Song");
    EXPECT_EQ(p.name, "Song");
    // The numbers on the header line must equal a default-constructed SimHeader.
    EXPECT_EQ(p.header, SimHeader{});
    // The first ModuleDump fills area 1, and the second, holding only "0 ", leaves area 0 empty,
    // as the checks here and two lines below show.
    ASSERT_EQ(p.areas[1].modules.size(), 1u);
    // The module gets 7 0 2 from its ModuleDump line, its name from NameDump, and the last three
    // numbers of its ParameterDump line. Its custom list stays empty.
    EXPECT_EQ(p.areas[1].modules.at(1), (SimModule{7, 0, 2, "Bass", {64, 0, 127}, {}}));
    EXPECT_TRUE(p.areas[0].modules.empty());
    // The Notes line keeps its CR but loses the LF.
    EXPECT_EQ(p.text, "Lead\r");
    // Writing must give back the same text, trailing blanks and CR LF included, so this test fixes
    // the writer's layout to the byte.
    EXPECT_EQ(WritePatchText(p), text);
}

TEST(SimPatchFile, EverySectionSurvivesARoundTrip)
{
    // Values are set away from their defaults in every section, including a negative octave shift,
    // a module name with blanks and CRs inside the text, so that dropping or mangling any section
    // breaks the equality.
    SimPatch p;
    p.name = "Full";
    p.header.octShift = -2;
    p.header.split = 1234;
    p.header.cables[3] = 0;
    p.areas[0].modules[4] = SimModule{9, 3, 5, "Name with blanks", {12}, {1, 200}};
    p.areas[0].cables.push_back({2, {4, 0, true}, {4, 1, false}});
    p.knobs[22] = {true, {0, 4, 0}};
    p.ctrls.push_back({7, {2, 1, 3}});
    p.morph.values = {1, 2, 3, 4};
    p.morph.keyboard = {0, 1, 2, 0};
    p.morph.assigns.push_back({{0, 4, 0}, 2, -20});
    p.notes.entries = {{60, 100, 0}, {62, 90, 1}};
    p.text = "a\rb\r";
    EXPECT_EQ(ReadPatchText(WritePatchText(p), "Full"), p);
}

// A group turned on the toolbar is kept with no morph assigned, as the
// editor's own files keep it.
TEST(SimPatchFile, MorphGroupValuesWithoutAnyMorphSurviveARoundTrip)
{
    SimPatch p;
    p.morph.values = {0, 29, 0, 0};
    // Only the morph values differ from the defaults, so the writer must emit them even with no
    // assign pointing at them.
    EXPECT_EQ(ReadPatchText(WritePatchText(p), "x").morph.values, p.morph.values);
}

TEST(SimPatchFile, RefusesWhatIsNoPatchOfThisVersion)
{
    // A text with no header section is refused.
    EXPECT_THROW(ReadPatchText("hello\r\n", "x"), XSimPatchFile);
    // A header whose version line ends in 4.0 instead of the sample's 3.0 is refused too.
    EXPECT_THROW(ReadPatchText(Lines({"[Header]", "Version=Vesk Kandrel patch 4.0", "0 ", "[/Header]"}), "x"),
                 XSimPatchFile);
    // The directory and the .pch ending are dropped, and the rest is cut to its first 16
    // characters.
    EXPECT_EQ(PatchNameFromFileName("/tmp/A very long patch name.pch"), "A very long patc");
}
