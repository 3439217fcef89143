/*
 * Checks the alert script helpers. ParseAlertText splits a script such as "[WARN]text[Yes][No]"
 * into an icon tag, an optional bracketed title, the message and up to three button labels, and
 * fills ^N placeholders from its arguments. SanitizeAlertArgument and MakeAlertScript keep
 * inserted text from adding brackets or placeholders, and cut it only past kAlertTextLength.
 * LayoutAlert moves the template's button and message places to suit the icon and the button
 * count, and NextAlertButton wraps focus among the buttons. Each test calls these free functions
 * and compares their results.
 */
#include "framework/alerts/AlertScript.h"

#include <gtest/gtest.h>

using namespace NSHarrowen;

namespace {

TEST(AlertScriptTest, SplitsTagTitleMessageAndButtons)
{
    // Each case lists the expected parse. Labels come back in reverse of their order in the
    // script, so labels[0] holds the last bracketed label: "[Yes][No][Cancel]" gives Cancel, No,
    // Yes.
    struct Case {
        const char* script;
        int32_t icon;
        const char* title;
        const char* message;
        int buttons;
        const char* labels[3];
    };
    // An unknown tag such as [ODD!] and the empty script both give kAlertIconNone. An empty []
    // title stays empty, and the line breaks around "Trimmed" are cut from the message.
    const Case cases[] = {
        {"[WARN]Save changes?[Yes][No][Cancel]", kAlertIconWarn, "", "Save changes?", 3, {"Cancel", "No", "Yes"}},
        {"[STOP][File Save Error]disk full[OK]", kAlertIconStop, "File Save Error", "disk full", 1, {"OK", "", ""}},
        {"[NOTE]Make sure.[OK][Stop]", kAlertIconNote, "", "Make sure.", 2, {"Stop", "OK", ""}},
        {"[NONE]Plain[OK]", kAlertIconNone, "", "Plain", 1, {"OK", "", ""}},
        {"[ODD!]Other tag[OK]", kAlertIconNone, "", "Other tag", 1, {"OK", "", ""}},
        {"[STOP]No buttons at all", kAlertIconStop, "", "No buttons at all", 0, {"", "", ""}},
        {"[STOP][]Empty title[OK]", kAlertIconStop, "", "Empty title", 1, {"OK", "", ""}},
        {"[STOP]\r\nTrimmed\r\n[OK]", kAlertIconStop, "", "Trimmed", 1, {"OK", "", ""}},
        // Only three buttons; a fourth label is ignored.
        {"[NOTE]m[a][b][c][d]", kAlertIconNote, "", "m", 3, {"c", "b", "a"}},
        // A title without its closing bracket takes the rest of the script.
        {"[STOP][Broken title and more", kAlertIconStop, "Broken title and more", "", 0, {"", "", ""}},
        // A label without its closing bracket runs to the end.
        {"[STOP]m[OK", kAlertIconStop, "", "m", 1, {"OK", "", ""}},
        {"", kAlertIconNone, "", "", 0, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // With the empty argument list, any ^N stays as it is; none of these scripts has one.
        const CAlertScript s = ParseAlertText(c.script, {});
        EXPECT_EQ(s.iconKind, c.icon);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.message, c.message);
        EXPECT_EQ(s.buttonCount, c.buttons);
        // All three label slots are compared, so unused slots must come back as empty strings.
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(s.labels[b], c.labels[b]);
    }
}

TEST(AlertScriptTest, ScriptWithoutLabelsStillShowsOneButton)
{
    // Zero labels still show one button, while two labels show two; here ShownButtons and
    // buttonCount differ only when there are no labels.
    EXPECT_EQ(ParseAlertText("[STOP]x", {}).ShownButtons(), 1);
    EXPECT_EQ(ParseAlertText("[STOP]x[a][b]", {}).ShownButtons(), 2);
}

TEST(AlertScriptTest, MessageTextPutsTheTitleOnALineOfItsOwn)
{
    // MessageText joins title and message with a bare carriage return; without a title it is the
    // message alone.
    EXPECT_EQ(ParseAlertText("[STOP][File Save Error]disk full[OK]", {}).MessageText(), "File Save Error\rdisk full");
    EXPECT_EQ(ParseAlertText("[STOP]disk full[OK]", {}).MessageText(), "disk full");
}

TEST(AlertScriptTest, PlaceholdersTakeArgumentsFirstOccurrenceOnly)
{
    // ^0 and ^1 are filled from the arguments in order. The second ^0 stays as it is because only
    // the first occurrence of each is replaced.
    const CAlertScript s = ParseAlertText("[STOP]The file \"^0\" and ^1 and ^0 again.[OK]", {"a.pch", "b"});
    EXPECT_EQ(s.message, "The file \"a.pch\" and b and ^0 again.");
    // An argument without a placeholder is left out.
    EXPECT_EQ(ParseAlertText("[NOTE]none[OK]", {"x"}).message, "none");
}

TEST(AlertScriptTest, SanitisedArgumentsCannotAddButtonsOrPlaceholders)
{
    // Brackets become parentheses and the caret becomes a tilde. The text put in for ^0 can then
    // neither open a new label nor form a ^1 that would take the second argument.
    const std::string arg = SanitizeAlertArgument("bad[name]^1");
    EXPECT_EQ(arg, "bad(name)~1");
    const CAlertScript s = ParseAlertText("[STOP]Can't load file. ^0[OK]", {arg, "SHOULD NOT APPEAR"});
    EXPECT_EQ(s.message, "Can't load file. bad(name)~1");
    EXPECT_EQ(s.buttonCount, 1);
    EXPECT_EQ(s.labels[0], "OK");
}

// A path of the longest kind goes whole into the alert; only text past any
// alert's length is cut, and never inside a character.
TEST(AlertScriptTest, ArgumentsAreWholeUpToTheAlertsLength)
{
    // A slash plus 4095 letters makes 4096 bytes, which pass through sanitising and substitution
    // unchanged.
    const std::string path = "/" + std::string(4095, 'p');
    EXPECT_EQ(SanitizeAlertArgument(path), path);
    const CAlertScript s = ParseAlertText("[STOP]File Save Error: ^0[OK]", {SanitizeAlertArgument(path)});
    EXPECT_EQ(s.message, "File Save Error: " + path);
    // kAlertTextLength - 1 letters are followed by one character of two bytes. Keeping it would
    // pass the length, and cutting between its bytes is not done, so both bytes are dropped.
    const std::string text = std::string(kAlertTextLength - 1, 'a') + "\xC3\xA9";
    EXPECT_EQ(SanitizeAlertArgument(text), std::string(kAlertTextLength - 1, 'a'));
}

TEST(AlertScriptTest, MadeScriptKeepsVariableTextInTheMessage)
{
    // MakeAlertScript sanitises the variable text and adds a single [OK] label after it. "[1]"
    // stays inside the message, and "^0" turns into "~0", which leaves the "x" argument unused.
    const std::string script = MakeAlertScript("[STOP]", "Port [1] failed ^0");
    const CAlertScript s = ParseAlertText(script, {"x"});
    EXPECT_EQ(s.message, "Port (1) failed ~0");
    EXPECT_EQ(s.buttonCount, 1);
    EXPECT_EQ(s.labels[0], "OK");
}

// The template places of the alert box for dialog base units 8 x 16.
CAlertLayout TemplatePlaces()
{
    // Each dialog unit becomes two pixels on both axes, and CRect takes left, top, right and
    // bottom. For example, px(10, 60, 54, 14) is CRect(20, 120, 128, 148).
    const auto px = [](int x, int y, int w, int h) { return CRect(x * 2, y * 2, (x + w) * 2, (y + h) * 2); };
    CAlertLayout l;
    l.buttons = {px(10, 60, 54, 14), px(68, 60, 54, 14), px(126, 60, 54, 14)};
    l.message = px(37, 10, 143, 44);
    l.icon = px(10, 10, 20, 20);
    return l;
}

TEST(AlertScriptTest, ButtonsStayCentredForOneTwoAndThree)
{
    const CAlertLayout places = TemplatePlaces();
    // With three buttons the template places are used as they are.
    const CAlertLayout three = LayoutAlert(places, kAlertIconWarn, 3);
    EXPECT_EQ(three.buttons[0], CRect(20, 120, 128, 148));
    EXPECT_EQ(three.buttons[1], CRect(136, 120, 244, 148));
    EXPECT_EQ(three.buttons[2], CRect(252, 120, 360, 148));
    // Two 108-pixel buttons with the template's 8-pixel gap need 224 of the 340 pixels from 20 to
    // 360, so they start at 20 + (340 - 224) / 2 = 78.
    const CAlertLayout two = LayoutAlert(places, kAlertIconWarn, 2);
    EXPECT_EQ(two.buttons[0], CRect(78, 120, 186, 148));
    EXPECT_EQ(two.buttons[1], CRect(194, 120, 302, 148));
    // One button starts at 20 + (340 - 108) / 2 = 136, the template's middle place. A count of
    // zero is laid out like one.
    const CAlertLayout one = LayoutAlert(places, kAlertIconWarn, 1);
    EXPECT_EQ(one.buttons[0], CRect(136, 120, 244, 148));
    EXPECT_EQ(LayoutAlert(places, kAlertIconWarn, 0).buttons[0], one.buttons[0]);
}

TEST(AlertScriptTest, MessageTakesTheIconPlaceWhenThereIsNoIcon)
{
    const CAlertLayout places = TemplatePlaces();
    // The template message place is CRect(74, 20, 360, 108). Without an icon its left edge moves
    // to the icon's left at 20; with an icon it keeps 74.
    EXPECT_EQ(LayoutAlert(places, kAlertIconNone, 1).message, CRect(20, 20, 360, 108));
    EXPECT_EQ(LayoutAlert(places, kAlertIconStop, 1).message, CRect(74, 20, 360, 108));
}

TEST(AlertScriptTest, ArrowKeysWrapAmongTheButtons)
{
    // Buttons are numbered from 1. Forward from the last goes to 1, backward from 1 goes to the
    // count, and with a single button focus stays put.
    EXPECT_EQ(NextAlertButton(1, 3, true), 2);
    EXPECT_EQ(NextAlertButton(3, 3, true), 1);
    EXPECT_EQ(NextAlertButton(1, 3, false), 3);
    EXPECT_EQ(NextAlertButton(2, 2, true), 1);
    EXPECT_EQ(NextAlertButton(1, 1, false), 1);
}

} // namespace
