/*
 * Checks the text and number helpers. These cover integer and fixed-decimal formatting, cleaning
 * patch names, converting between patch names and file names, help ids per module type and
 * parameter, and the limits applied to stored area, cable-colour and keyboard-assignment values.
 */
#include "synth/protocol/ModuleHelpIds.h"
#include "synth/protocol/NumberText.h"
#include "synth/protocol/PatchNames.h"
#include "synth/protocol/StoredBytes.h"

#include <gtest/gtest.h>

#include <string>

TEST(NumberText, IntToStringWritesPlainDecimals)
{
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-127), "-127");
    EXPECT_EQ(IntToString(2147483647), "2147483647");
    // Writing the lowest int as -2147483647 - 1 keeps the literal within int. Its text must still
    // come out in full.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
}

TEST(NumberText, FloatToStringRoundsAnExactHalfUp)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves round away from zero, so -2.5 gives -3 and -0.25 gives -0.3. A carry can add a digit:
    // 9.96 at one decimal gives 10.0.
    const Case cases[] = {
        {2.5, 0, "3"},
        {1.5, 0, "2"},
        {0.125, 2, "0.13"},
        {0.5, 0, "1"},
        {10.8005, 0, "11"},
        {2.5413, 1, "2.5"},
        {0.5, 2, "0.50"},
        {12.0, 0, "12"},
        {9.96, 1, "10.0"},
        {99.999, 2, "100.00"},
        {0.0, 1, "0.0"},
        {-2.5, 0, "-3"},
        {-0.25, 1, "-0.3"},
        {1e6, 0, "1000000"},
        {0.1249999, 2, "0.12"},
        // 2.675 is stored a little below the half: it rounds down.
        {2.675, 2, "2.67"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToString(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

TEST(PatchNames, NameCharacterSets)
{
    std::string name = "Bass~\x7F\x01 Lead}";
    // Returns true when something was removed. The ~, 0x7F and 0x01 go, while the space and }
    // stay; a second pass removes nothing and returns false.
    EXPECT_TRUE(RemoveInvalidPatchNameChars(name));
    EXPECT_EQ(name, "Bass Lead}");
    EXPECT_FALSE(RemoveInvalidPatchNameChars(name));

    EXPECT_EQ(FileNameFromPatchName("a\"b*c/d:e<f>g?h\\i|j~"), "abcdefghij");

    // The text after the last slash, less its .pch, is cut to 16 characters. Characters that file
    // names refuse stay in the patch name.
    EXPECT_EQ(PatchNameFromText("/home/u/My*Very:Long patch name.pch"), "My*Very:Long pat");
    EXPECT_EQ(PatchNameFromText("Short.pch"), "Short");
    EXPECT_EQ(PatchNameFromText("dir.d/NoExtension"), "NoExtension");
    EXPECT_EQ(FileNameFromPatchName("A/B?"), "AB");
    // A file name that is empty, either given so or after cleaning, becomes _.
    EXPECT_EQ(FileNameFromPatchName(""), "_");
    EXPECT_EQ(FileNameFromPatchName("**"), "_");
}

TEST(PatchNames, RemovePatchExtensionOnlyAtTheEnd)
{
    struct Case {
        const char* name;
        const char* result;
    };
    // Only a lower-case .pch at the very end is removed, and only once.
    const Case cases[] = {{"Bass.pch", "Bass"},     {"Bass.pch.txt", "Bass.pch.txt"},
                          {"Bass.PCH", "Bass.PCH"}, {".pch", ""},
                          {"pch", "pch"},           {"a.pch.pch", "a.pch"}};
    for (const Case& c : cases) {
        std::string name = c.name;
        RemovePatchExtension(name);
        EXPECT_EQ(name, c.result) << c.name;
    }
}

TEST(ModuleHelpIds, ATypesTopicAndItsParameters)
{
    EXPECT_EQ(HelpTopicBase(3), 1300u);
    EXPECT_EQ(ParamHelpId(3, 0), 1301u);
    EXPECT_EQ(ParamHelpId(127, 126), 13827u);
}

TEST(StoredBytes, ValuesBeyondTheirRangeAreLimited)
{
    // Area 7 reads as 1, colour 9 as 6, and keyboard assignment 3 as 0. In-range values pass
    // unchanged.
    EXPECT_EQ(ToAreaIndex(0), 0);
    EXPECT_EQ(ToAreaIndex(2), 2);
    EXPECT_EQ(ToAreaIndex(7), 1);
    EXPECT_EQ(ClampCableColor(6), 6);
    EXPECT_EQ(ClampCableColor(9), 6);
    EXPECT_EQ(KeyboardAssignFromFile(2), 2);
    EXPECT_EQ(KeyboardAssignFromFile(3), 0);
}
