// Module panels of real types in a voice area: drawing, construction
// through the catalogue, the module's view of its items, selection,
// renaming and the module menu.
#include "tests/panels/PanelTestFixture.h"

#include "framework/images/Bitmap.h"
#include "panels/BuildModule.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/LayoutModule.h"
#include "patch/PatchError.h"
#include "patch/area/PatchBackground.h"
#include "patch/clip/ModuleSelection.h"
#include "platform/graphics/PngWriter.h"
#include "tests/support/PopupMenuRecorder.h"
#include "platform/windows/WindowPaint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace {

using NSHarrowen::CPoint;
using paneltest::PanelTest;

// Type ids as the catalogue numbers them; the rename test below reads the default name of type 7
// as "OscA".
constexpr uint8_t kOscA = 7;
constexpr uint8_t kCompressor = 21;

// Reads one pixel of a stored picture so a window pixel can be compared with the artwork it came
// from. The colour is masked to its low 24 bits to match what PixelAt returns; a missing picture
// yields a fixed marker value instead of a null dereference, and an unreadable pixel yields 0.
uint32_t PicturePixel(uint16_t picture, int x, int y)
{
    NSHarrowen::CABCBitmap* bitmap = NSHarrowen::GetImage(NSHarrowen::CImageID(picture));
    return bitmap == nullptr ? 0xDEADu : bitmap->GetDC()->GetPixel(x, y).value_or(0) & 0xFFFFFF;
}

// The fixture adds nothing to PanelTest; the second unnamed namespace below still sees it, because
// every unnamed namespace in one file is the same namespace.
class ModulePanelTest : public PanelTest { };

TEST_F(ModulePanelTest, AnOscillatorPanelDrawsItsBorderFaceTitleAndControls)
{
    // The frame is 256 pixels wide and six 15-pixel rows high, starting at y 15. The pixel checks
    // below add 15 to every y for that top.
    CModule& osc = AddModule(kOscA, 1, 0, 1);
    ASSERT_EQ(osc.GetFrame(), NSHarrowen::CRect(0, 15, 256, 15 + 6 * 15));
    // The captured picture is only written out for a person to look at; nothing below compares
    // against the file.
    const std::filesystem::path folder = TORVAN_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / "osc-panel.png";
    Redraw();
    platform::WritePng(png.string(), platform::CaptureWindow(window->GetHandle()));
    std::cout << "panel picture: " << png << "\n";

    // Border strips: left, top, bottom.
    EXPECT_EQ(PixelAt(CPoint(1, 15 + 40)), PicturePixel(255, 1, 37));
    // The top strip is picture 257 and the bottom strip picture 258. The bottom check, y 15 + 88,
    // lies two pixels above the frame's bottom of 105.
    EXPECT_EQ(PixelAt(CPoint(120, 15 + 1)), PicturePixel(257, 120, 1));
    EXPECT_EQ(PixelAt(CPoint(120, 15 + 88)), PicturePixel(258, 120, 1));
    // The face where no item lies, 3 pixels in.
    EXPECT_EQ(PixelAt(CPoint(3 + 160, 15 + 3 + 80)), PicturePixel(406, 160, 80));
    // The title strip: the name's ink in black somewhere in the strip.
    bool ink = false;
    // Both loops stop at the first pure black pixel in x 1..59, y 16..26, so one dark glyph pixel
    // is enough.
    for (int16_t x = 1; x < 60 && !ink; ++x) {
        for (int16_t y = 16; y < 27 && !ink; ++y) {
            ink = PixelAt(CPoint(x, y)) == 0;
        }
    }
    EXPECT_TRUE(ink) << "no name drawn";
    // The big knob at (68, 25) is drawn over the face.
    const CPoint knob(68 + 14, 15 + 25 + 14);
    // The knob's centre, 14 pixels into its 68,25 position, must differ from the face picture at
    // the same place. The picture coordinates drop the 3-pixel border and the 15-pixel top.
    EXPECT_NE(PixelAt(knob), PicturePixel(406, knob.x - 3, knob.y - 15 - 3));
    // Selected, the title strip is light grey.
    patch->SelectModule(osc);
    // Selecting redraws the title strip, so this pixel changes colour with no click involved.
    EXPECT_EQ(PixelAt(CPoint(75, 15 + 11)), 0xEEEEEEu);
}

TEST_F(ModulePanelTest, ConstructionGivesEveryControlItsStepCountAndDefault)
{
    CModule& osc = AddModule(kOscA, 1);
    const CBuildModule& builder = catalogue->GetBuilder(kOscA);
    // The counts match, so index i names the same parameter in the control list and in the
    // builder.
    ASSERT_EQ(osc.GetControlCount(), builder.GetParamCount());
    for (uint8_t i = 0; i < osc.GetControlCount(); ++i) {
        EXPECT_EQ(osc.GetControl(i)->GetStepCount(), builder.GetParamMax(i)) << int(i);
        EXPECT_EQ(osc.GetValue(i), builder.GetDefault(i)) << int(i);
        EXPECT_EQ(osc.GetControlIndex(*osc.GetControl(i)), i);
    }
    // The coarse and fine tuning are one pair, recorded once however many
    // panels are built.
    AddModule(kOscA, 2, 1, 0);
    // More panels of the same type must not record the coarse/fine pair again. After three builds,
    // parameter 1 still has exactly one partner, 0.
    AddModule(kOscA, 3, 1, 7);
    uint8_t partner = 0;
    ASSERT_TRUE(builder.FindParamPartner(1, partner));
    EXPECT_EQ(partner, 0);
    // Control 0, the coarse tune, pairs with parameter 1 of module 1. Control 2 has no partner,
    // which shows as module 0.
    EXPECT_EQ(osc.GetPairedParamAddress(*osc.GetControl(0)), (ParamAddress{kArea, 1, 1}));
    EXPECT_EQ(osc.GetPairedParamAddress(*osc.GetControl(2)).module, 0);
    // Unknown types are refused.
    for (const uint8_t id : {6, 41, 93, 119, 126}) {
        // Ids in the slot range that have no builder; CreateModule throws rather than returning
        // nothing.
        EXPECT_THROW(catalogue->CreateModule(id), XPOutOfRange) << int(id);
    }
}

TEST_F(ModulePanelTest, ValuesFromTheDocumentReachTheControlsAndAreChecked)
{
    CModule& osc = AddModule(kOscA, 1);
    osc.SetParamValue(3, 2);
    EXPECT_EQ(osc.GetValue(3), 2);
    try {
        // An index equal to the count is one past the last control.
        osc.SetParamValue(osc.GetControlCount(), 0);
        FAIL();
    } catch (const XPDontExist& error) {
        EXPECT_EQ(error.GetText(), "Parameter doesn't exist");
    }
    try {
        // Max + 1 is the smallest value out of range; the check at 360 shows that neither failed
        // call touched the stored 2.
        osc.SetParamValue(4, static_cast<uint8_t>(osc.GetMax(4) + 1));
        FAIL();
    } catch (const XPOutOfRange& error) {
        EXPECT_EQ(error.GetText(), "Parameter value out of range");
    }
    // The scaled text maps the value onto 128 steps as value*128/(max+1); with a max of 3, the
    // value 2 would read 64.
    EXPECT_EQ(osc.GetValue(3), 2);
    // Unregistered texts are plain numbers; scaled values as the document shows them.
    EXPECT_EQ(osc.FormatScaledValue(3), std::to_string(2 * 128 / (osc.GetMax(3) + 1)));
}

TEST_F(ModulePanelTest, NamesAreCleanedCutAndReported)
{
    CModule& osc = AddModule(kOscA, 1);
    EXPECT_EQ(osc.GetName(), "OscA");
    try {
        // The 21-character name with '~' throws, yet the name is still replaced by its first 16
        // characters, as the next check shows.
        osc.SetName("A name much too long~");
        FAIL();
    } catch (const XPOutOfRange& error) {
        EXPECT_EQ(error.GetText(), "Invalid module name");
    }
    EXPECT_EQ(osc.GetName(), "A name much too ");
    osc.SetName("Lead");
    EXPECT_EQ(osc.GetName(), "Lead");
}

TEST_F(ModulePanelTest, ClicksSelectAndControlClicksToggle)
{
    // The second panel sits one 256-pixel column to the right, so the same point plus 256 lands on
    // it.
    CModule& a = AddModule(kOscA, 1, 0, 0);
    CModule& b = AddModule(kOscA, 2, 1, 0);
    const CPoint onA(200, 80);
    const CPoint onB(256 + 200, 80);
    Click(onA);
    EXPECT_TRUE(a.IsSelected());
    Click(onB);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    // With Control held, each click toggles only the clicked panel: A is added, then B is removed.
    HoldControl(true);
    Click(onA);
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    Click(onB);
    HoldControl(false);
    EXPECT_FALSE(b.IsSelected());
    EXPECT_TRUE(a.IsSelected());
    // Four presses give four drags, counting the Control-clicks that deselect.
    EXPECT_EQ(editor.selectionDrags, 4); // every press on a panel starts a module drag
}

TEST_F(ModulePanelTest, ADoubleClickOnTheTitleRenamesThroughTheSynthesizer)
{
    CModule& osc = AddModule(kOscA, 1);
    // Messages sent so far are noted, so only the rename's own message is counted.
    const size_t sent = synth.sent.size();
    // Only one answer is queued; the second double click finds none, which the dialog treats as a
    // cancel.
    panelServices.nameAnswers = {"Bass"};
    Click(CPoint(30, 6)); // a single click only selects
    EXPECT_EQ(panelServices.nameQuestions, 0);
    DoubleClick(CPoint(30, 6));
    EXPECT_EQ(panelServices.nameQuestions, 1);
    EXPECT_EQ(osc.GetName(), "Bass");
    ASSERT_EQ(synth.sent.size(), sent + 1);
    // A rename goes out on the edit path, as one message.
    EXPECT_EQ(synth.sent.back().path, testsupport::CSynthLinkDouble::Path::Edit);
    // A cancelled dialog sends nothing.
    DoubleClick(CPoint(30, 6));
    EXPECT_EQ(synth.sent.size(), sent + 1);
}

TEST_F(ModulePanelTest, TheModuleMenuRenamesHelpsAndDeletesTheSelection)
{
    AddModule(kOscA, 1, 0, 0);
    AddModule(kOscA, 2, 1, 0);
    Click(CPoint(256 + 200, 80));
    testsupport::CPopupMenuRecorder menus;
    menus.Answer("Help");
    RightClick(CPoint(200, 80)); // an unselected module is selected alone first
    ASSERT_EQ(menus.ShownMenus().size(), 1u);
    EXPECT_EQ(menus.ShownMenus()[0].captions, (std::vector<std::string>{"Rename", "Help", "Delete"}));
    // The help topic is (type + 10) * 100, here 1700 for type 7.
    EXPECT_EQ(panelServices.helpTopics, (std::vector<uint32_t>{(kOscA + 10) * 100}));
    // Right-clicking A while only B is selected leaves A as the only selection.
    EXPECT_EQ(patch->GetSelection().GetCount(), 1u);
    // A Control-click adds B back, so the Delete answer removes both panels and the area ends
    // empty.
    HoldControl(true);
    Click(CPoint(256 + 200, 80));
    HoldControl(false);
    menus.Answer("Delete");
    RightClick(CPoint(200, 80));
    EXPECT_EQ(area->GetModules().GetCount(), 0u);
}

TEST_F(ModulePanelTest, CustomDataShorterThanTheTypeNeedsChangesNothing)
{
    CModule& osc = AddModule(kOscA, 1);
    // This type has one custom byte, so a one-byte span is complete and an empty one is short.
    ASSERT_EQ(osc.GetCustomValueCount(), 1);
    const uint8_t one[] = {1};
    osc.ReadCustomData(std::span<const uint8_t>(one));
    EXPECT_EQ(osc.GetCustomData(), (std::vector<uint8_t>{1}));
    // A span shorter than the type needs throws and leaves the stored byte as it was.
    EXPECT_THROW(osc.ReadCustomData(std::span<const uint8_t>(one, 0)), XPIncompleteData);
    EXPECT_EQ(osc.GetCustomData(), (std::vector<uint8_t>{1}));
    // A variant the item lacks shows its first.
    const uint8_t wild[] = {9};
    // The item has fewer than ten variants, so 9 falls back to variant 0.
    osc.ReadCustomData(std::span<const uint8_t>(wild));
    EXPECT_EQ(osc.GetCustomData(), (std::vector<uint8_t>{0}));
}

TEST_F(ModulePanelTest, TheCompressorIsBuiltWithItsMetersAndLamps)
{
    CModule& comp = AddModule(kCompressor, 1);
    EXPECT_EQ(comp.GetControlCount(), catalogue->GetBuilder(kCompressor).GetParamCount());
    // The compressor's panel must report a display kind of 2 or more.
    EXPECT_GE(comp.GetDisplayKind(), 2);
}

} // namespace

namespace {

// The hover box appears only after a delay and goes away when the pointer leaves. A double click
// on the face shows the module's hint.
TEST_F(ModulePanelTest, HoveringAControlShowsItsValueBoxAndADoubleClickTheLoad)
{
    CModule& osc = AddModule(kOscA, 1);
    const NSHarrowen::CRect knob = osc.GetControl(0)->GetFrame();
    const ParamAddress address{kArea, 1, 0};
    // The point lies 14 right and 10 down inside the first control's frame.
    Move(CPoint(static_cast<int16_t>(knob.left + 14), static_cast<int16_t>(knob.top + 10)));
    // No box after 400 ms but one after 510 ms places the hover delay between the two.
    Wait(400);
    EXPECT_EQ(area->FindParamLabel(address), nullptr); // not before its delay
    Wait(110);
    const CLabelCache::Label* box = area->FindParamLabel(address);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, osc.GetParamDisplayText(0));
    // The box sits centred above the knob, clear of it.
    EXPECT_LE(box->rect.bottom, knob.top);
    Move(CPoint(200, 250));
    Wait(100);
    EXPECT_EQ(area->FindParamLabel(address), nullptr);

    Wait(1000);
    DoubleClick(CPoint(200, 80));
    // A parameter number of 0xFF addresses the module itself rather than any control; its hint
    // joins the name and a percentage.
    const CLabelCache::Label* hint = area->FindParamLabel(ParamAddress{kArea, 1, 0xFF});
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text, "OSC A (11%)");
}

} // namespace
