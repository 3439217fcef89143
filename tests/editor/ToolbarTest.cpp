// The toolbar worked as a user works it: clicks and holds on its controls
// in the running editor on a headless desktop, with the virtual clock. The
// picture of the toolbar is written to test-output/toolbar.png in the build
// folder.

#include "tests/editor/EditorFixture.h"
#include "tests/editor/ButtonFaceProbe.h"
#include "tests/editor/ToolbarFixture.h"

#include "editor/app/EditorCommands.h"
#include "editor/controls/BitmapCheckButton.h"
#include "editor/controls/LoadMeter.h"
#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "editor/toolbar/MorphContainer.h"
#include "editor/toolbar/TBBackView.h"
#include "editor/toolbar/TBWindow.h"
#include "editor/toolbar/ToolbarLoads.h"
#include "editor/toolbar/tabs/TBTabsView.h"
#include "editor/toolbar/tabs/TabBarView.h"
#include "editor/toolbar/tabs/TabButton.h"
#include "editor/controls/SlotButton.h"
#include "editor/toolbar/TBPortRow.h"
#include "editor/toolbar/tabs/TabButtonBar.h"
#include "editor/toolbar/tabs/TabScrollView.h"
#include "framework/controls/TooltipControl.h"
#include "modules/ModuleCatalogueContent.h"
#include "panels/ModuleCatalogue.h"
#include "framework/images/Bitmap.h"
#include "panels/painters/PictureKeys.h"
#include "dialogs/name/NameDialog.h"
#include "editor/windows/PatchView.h"
#include "framework/controls/TextEditView.h"
#include "tests/support/ViewFinder.h"
#include "framework/windows/ModalDialog.h"
#include "panels/widgets/TextView.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"
#include "patch/edit/UndoHistory.h"
#include "patch/module/ModuleInterface.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "platform/graphics/PngWriter.h"
#include "platform/input/Keys.h"
#include "platform/windows/Window.h"

#include <array>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace NSHarrowen;
using namespace editortest;
using namespace editorcommands;

namespace {

// Colour the tests expect for the outer bevel line, the left column of each separator and the left
// edge of a sunken module button.
constexpr uint32_t kDarkGrey = 0x777777;
constexpr uint32_t kInk = 0x000000;   // black
constexpr uint32_t kPaper = 0xFFFFFF; // white
// Colour the tests expect where neither bevel nor separator is drawn: just above and below a
// separator's ends, and at a right edge the window no longer has.
constexpr uint32_t kGrey = 0xBFBFBF;

// Black text, antialiased: every channel dark.
bool IsInk(uint32_t pixel)
{
    // Each channel is shifted out of the 0xRRGGBB word and must be below 0x60 on its own: 0x505050
    // counts as ink, while 0x606060 (not below) and 0x20FF20 (green too bright) do not.
    return (pixel >> 16 & 0xFF) < 0x60 && (pixel >> 8 & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

// Helpers shared by every test below: making a patch, saving the screen, finding the toolbar's tab
// views, and telling which row of module buttons is on show.
class ToolbarTest : public ToolbarFixture<EditorTest> {
protected:
    CPatch& NewPatch()
    {
        // The menu command makes the patch, and the step lets its window open and become active
        // before the active patch is read.
        Choose(kNew);
        Step(50);
        CPatch* patch = app->GetPatches()->GetActivePatch();
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can't be used in a function that
        // returns a reference.
        EXPECT_NE(patch, nullptr);
        return *patch;
    }
    void SaveScreen(const std::string& name)
    {
        const std::filesystem::path folder = TORVAN_TEST_OUTPUT_DIR;
        // create_directories succeeds without error when the folder is already there, so each test
        // may save.
        std::filesystem::create_directories(folder);
        platform::WritePng((folder / name).string(), Screen());
    }
    CTBTabsView& Tabs() { return *FindInToolbar<CTBTabsView>(); }
    CTabScrollView& Pages() { return *FindInToolbar<CTabScrollView>(); }
    // Whether a raised module button at a frame shows cell n of the tab sheet.
    bool ShowsCell(const platform::PixelBuffer& screen, const CRect& button, int n)
    {
        // A missing sheet reads as no match, so ShownRow then reports -1.
        CABCBitmap* sheet = app->GetImage(SymbolPicture(CTabButtonBar::kSheet));
        if (sheet == nullptr)
            return false;
        uint8_t* bits = sheet->LockPixels();
        const int rowBytes = sheet->GetRowBytes();
        bool same = true;
        // The "&& same" in both loop conditions stops the scan at the first pixel that differs.
        for (int y = 0; y < CTabButtonBar::kCellHeight && same; ++y)
            for (int x = 0; x < CTabButtonBar::kCellWidth && same; ++x) {
                uint32_t cell = 0;
                // The sheet holds ten cells per row, each 16 pixels wide and 15 high, at 4 bytes
                // per pixel; for n = 23 the cell starts at sheet row 15 * 2 = 30 and byte 4 * (16
                // * 3) = 192. memcpy reads the 4 bytes without an aligned load.
                std::memcpy(&cell, bits + (15 * (n / 10) + y) * rowBytes + 4 * (16 * (n % 10) + x), 4);
                // The picture is looked for 3 pixels in from the button's top-left corner, and the
                // top byte is masked off so only the 24 colour bits are compared.
                same = Pixel(screen, button.left + 3 + x, button.top + 3 + y) == (cell & 0xFFFFFFu);
            }
        // Paired with LockPixels above; reached on both match and mismatch, since the loops only
        // end early.
        sheet->UnlockPixels(bits);
        return same;
    }
    // The tab whose row of module buttons the screen shows, told by the
    // picture of the row's first button; -1 for none.
    int ShownRow()
    {
        // One screen grab, so every tab is compared against the same picture.
        const platform::PixelBuffer screen = Screen();
        const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
        for (size_t tab = 0; tab < catalogue.GetTabCount(); ++tab) {
            const std::vector<uint8_t> types = catalogue.GetTabTypes(tab);
            // A tab with no types, or with 0 as its first type, is skipped, since 0 is a gap
            // rather than a button. The first tab whose first button matches wins, so two tabs
            // starting with the same type report the lower index.
            if (!types.empty() && types.front() != 0 && ShowsCell(screen, kFirstButton, types.front()))
                return static_cast<int>(tab);
        }
        return -1;
    }
    // Toolbar-relative frame of the first module button, 23 pixels wide; the tooltip test steps
    // across the buttons with the same 8 + 23 * position.
    static constexpr CRect kFirstButton{8, 41, 31, 63};
};

} // namespace

TEST_F(ToolbarTest, TheFrameLinesSeparatorsAndLabelsSitWhereTheyBelong)
{
    NewPatch();
    // Saved before any check, so the picture is written even when a check below fails.
    SaveScreen("toolbar.png");
    const platform::PixelBuffer screen = Screen();
    // Three columns spread across the width must all show the same top rows (0 to 2) and bottom
    // rows (64, 65).
    for (int x : {5, 300, 900}) {
        EXPECT_EQ(Pixel(screen, x, 0), kDarkGrey) << x;
        EXPECT_EQ(Pixel(screen, x, 1), kInk) << x;
        EXPECT_EQ(Pixel(screen, x, 2), kPaper) << x;
        EXPECT_EQ(Pixel(screen, x, 64), kDarkGrey) << x;
        EXPECT_EQ(Pixel(screen, x, 65), kInk) << x;
    }
    EXPECT_EQ(Pixel(screen, 0, 30), kPaper);
    // Each separator is two columns, dark grey then paper, at 599/600 and at 725/726; the three
    // rows sample its top, middle and bottom.
    for (int y : {4, 30, 62}) {
        EXPECT_EQ(Pixel(screen, 599, y), kDarkGrey) << y;
        EXPECT_EQ(Pixel(screen, 600, y), kPaper) << y;
        EXPECT_EQ(Pixel(screen, 725, y), kDarkGrey) << y;
        EXPECT_EQ(Pixel(screen, 726, y), kPaper) << y;
    }
    EXPECT_EQ(Pixel(screen, 599, 3), kGrey) << "the separators start at y 4";
    EXPECT_EQ(Pixel(screen, 599, 63), kGrey) << "and end at y 62";
    // Each label has black ink between its x and the next view, above its baseline.
    struct Ink {
        int left, right, top, baseline;
    };
    // Each entry gives left, right, top and baseline; the last two labels sit three pixels lower
    // than the rest (8 to 19 instead of 5 to 16).
    for (const Ink& label : {Ink{3, 37, 5, 16}, Ink{142, 184, 5, 16}, Ink{185, 194, 5, 16}, Ink{242, 251, 5, 16},
                             Ink{285, 317, 5, 16}, Ink{318, 341, 5, 16}, Ink{621, 660, 8, 19}, Ink{671, 715, 8, 19}}) {
        int ink = 0;
        for (int y = label.top; y <= label.baseline; ++y)
            for (int x = label.left; x <= label.right; ++x)
                ink += IsInk(Pixel(screen, x, y));
        // More than five dark pixels are needed, so a lone stray pixel doesn't pass as a label.
        EXPECT_GT(ink, 5) << "label at " << label.left;
        // Only the label's left column is checked, two rows below its baseline.
        EXPECT_FALSE(IsInk(Pixel(screen, label.left, label.baseline + 2))) << "nothing below the baseline";
    }
}

TEST_F(ToolbarTest, WithoutASynthesizerThePortRowsAreEmptyFromTheStart)
{
    // Nothing done since the start: the rows show what the ports have, so no
    // slot button's face is on the screen.
    constexpr uint32_t kButtonFace = 0xDBDBDB;
    // Read before anything is clicked or stepped, so no port has had anything to report.
    const platform::PixelBuffer screen = Screen();
    // Four ports by four slots: sixteen places, each checked for both paint and view.
    for (int port = 0; port < 4; ++port) {
        for (int slot = 0; slot < 4; ++slot) {
            // At turns toolbar coordinates into a screen point for Pixel.
            const platform::Point letter = At(at::SlotX(slot), at::SlotY(port));
            EXPECT_NE(Pixel(screen, letter.x, letter.y), kButtonFace) << port << " " << slot;
            // Beyond the face colour being absent, no slot-button view may exist there at all.
            EXPECT_EQ(ViewAt<CSlotButton>(at::SlotX(slot), at::SlotY(port)), nullptr) << port << " " << slot;
        }
    }
}

TEST_F(ToolbarTest, ResizingRedrawsTheRightBevelAtTheNewEdgeAndLeavesNoneAtTheOld)
{
    const platform::WindowHandle handle = Toolbar().GetHandle();
    const platform::Rect place = platform::GetWindowRectInParent(handle);
    // Only the width changes, to 900. The bevel then fills the last two columns: dark grey at 898
    // (width - 2) and black at 899 (width - 1).
    platform::MoveWindow(handle, platform::Rect::FromSize(place.left, place.top, 900, place.Height()), true);
    Pump();
    platform::PixelBuffer screen = Screen();
    EXPECT_EQ(Pixel(screen, 898, 30), kDarkGrey);
    EXPECT_EQ(Pixel(screen, 899, 30), kInk);
    // Widened to 950: the old bevel columns must be repainted in the plain grey, and the bevel
    // moves to 948/949.
    platform::MoveWindow(handle, platform::Rect::FromSize(place.left, place.top, 950, place.Height()), true);
    Pump();
    screen = Screen();
    EXPECT_EQ(Pixel(screen, 898, 30), kGrey) << "no stale bevel at the old edge";
    EXPECT_EQ(Pixel(screen, 899, 30), kGrey);
    EXPECT_EQ(Pixel(screen, 948, 30), kDarkGrey);
    EXPECT_EQ(Pixel(screen, 949, 30), kInk);
    // Narrowed to 850, below the first width, so the bevel is drawn at 848/849 inside space it
    // once covered.
    platform::MoveWindow(handle, platform::Rect::FromSize(place.left, place.top, 850, place.Height()), true);
    Pump();
    screen = Screen();
    EXPECT_EQ(Pixel(screen, 848, 30), kDarkGrey) << "the bevel at the narrower edge";
    EXPECT_EQ(Pixel(screen, 849, 30), kInk);
}

TEST_F(ToolbarTest, WithoutAnActivePatchControlEventsAreDroppedNotKeptForTheNextPatch)
{
    // Fatal if a patch is already active, since the clicks below would then change it.
    ASSERT_EQ(app->GetPatches()->GetActivePatch(), nullptr);
    // One click on each kind of header control: voices, a cable button, portamento auto, bend,
    // portamento and the name.
    Click(at::kMoreVoicesX, at::kVoicesY);
    Click(at::CableX(3), at::kCableY);
    Click(at::kAutoX, at::kAutoY);
    Click(at::kBendX, at::kUpY);
    Click(at::kPortamentoX, at::kUpY);
    Click(at::kNameX, at::kNameY);
    // A default-built header, the state an untouched new patch should have.
    const CPatchHeader fresh;
    CPatch& patch = NewPatch();
    // Gives any queued control event time to reach the new patch before it is compared.
    Step(100);
    EXPECT_EQ(patch.GetPatchHeader(), fresh);
    EXPECT_EQ(TextAt(at::kRequestedVoicesX, at::kVoicesY), "1");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ToolbarTest, TheHeaderControlsChangeTheActivePatchWithinTheirLimits)
{
    CPatch& patch = NewPatch();
    Click(at::kMoreVoicesX, at::kVoicesY);
    // One click steps the voice count from 1 to 2, and the text beside the control follows.
    EXPECT_EQ(patch.GetPatchHeader().GetVoices(), 2);
    EXPECT_EQ(TextAt(at::kRequestedVoicesX, at::kVoicesY), "2");
    Click(at::kFewerVoicesX, at::kVoicesY);
    // The second click would take 1 to 0 and must leave it at 1.
    Click(at::kFewerVoicesX, at::kVoicesY);
    EXPECT_EQ(patch.GetPatchHeader().GetVoices(), 1) << "never below one voice";

    // Held: one step per repeat, and never past the limits.
    Hold(at::kMoreVoicesX, at::kVoicesY, 5000);
    EXPECT_EQ(patch.GetPatchHeader().GetVoices(), 32);
    Hold(at::kBendX, at::kUpY, 4000);
    EXPECT_EQ(patch.GetPatchHeader().GetBendRange(), 24);
    EXPECT_EQ(TextAt(at::kBendTextX, at::kStepperTextY), "24");
    // Held down from 0, the portamento time must stay at 0.
    Hold(at::kPortamentoX, at::kDownY, 1000);
    EXPECT_EQ(patch.GetPatchHeader().GetPMTime(), 0);
    Hold(at::kPortamentoX, at::kUpY, 1000);
    const int held = patch.GetPatchHeader().GetPMTime();
    // One step for the press, then one every 100 ms after 400 ms: 1 + (1000 - 400) / 100 = 7 in a
    // 1000 ms hold. The range 6 to 8 allows one repeat more or less at either end.
    EXPECT_GE(held, 6) << "a press, then a step every 100 ms after 400 ms";
    EXPECT_LE(held, 8);
    EXPECT_EQ(TextAt(at::kPortamentoTextX, at::kStepperTextY), std::to_string(held));

    // Each click toggles between auto and normal portamento.
    Click(at::kAutoX, at::kAutoY);
    EXPECT_EQ(patch.GetPatchHeader().GetPMMode(), CPatchHeader::kPortamentoAuto);
    Click(at::kAutoX, at::kAutoY);
    EXPECT_EQ(patch.GetPatchHeader().GetPMMode(), CPatchHeader::kPortamentoNormal);
}

// The toolbar shows the patch in front however its window came there: named
// at the start (as the program's arguments, with no synthesizer), clicked
// on behind another, made new; and its controls step from what they show.
TEST_F(ToolbarTest, TheToolbarShowsTheActivePatchHoweverItBecameActive)
{
    // Writes a patch file to the fixture's folder with the given voices, portamento time and bend
    // range, and returns its path for opening.
    const auto write = [&](const std::string& name, int voices, int portamento, int bend) {
        CPatch patch;
        CPatchHeader header;
        header.SetVoices(voices);
        header.SetPMTime(portamento);
        header.SetBendRange(bend);
        patch.SetPatchHeader(header);
        patch.ClearMissingParts();
        patch.SetName(name);
        const std::string path = folder.File(name + ".pch");
        EXPECT_TRUE(patch.SaveToFile(CFileSpec(path)));
        return path;
    };
    // Different values in the two files, so the toolbar text shows which patch it follows.
    const std::string first = write("First", 3, 20, 7);
    const std::string second = write("Second", 5, 40, 9);
    // What the files hold, as File > Open shows it.
    const auto header = [&](const std::string& name) {
        // Formats an open patch's header in the same order shown builds from the toolbar: name,
        // voices, portamento, bend (for example "First 3 20 7"). An unknown name gives "<no
        // patch>".
        for (const CPatch* p : Patches())
            if (p->GetName() == name) {
                const CPatchHeader& h = p->GetPatchHeader();
                return name + " " + std::to_string(h.GetVoices()) + " " + std::to_string(h.GetPMTime()) + " " +
                    std::to_string(h.GetBendRange());
            }
        return std::string("<no patch>");
    };
    const auto shown = [&] {
        return TextAt(at::kNameX, at::kNameY) + " " + TextAt(at::kRequestedVoicesX, at::kVoicesY) + " " +
            TextAt(at::kPortamentoTextX, at::kStepperTextY) + " " + TextAt(at::kBendTextX, at::kStepperTextY);
    };
    // Windows side by side, so that one behind can be clicked.
    GetPreferences().maximisedWindows = false;
    ASSERT_TRUE(app->OpenNamesGiven({first}));
    Step(100);
    EXPECT_EQ(shown(), header("First")) << "a name given at the start";
    ASSERT_TRUE(app->OpenNamesGiven({second}));
    Step(100);
    EXPECT_EQ(shown(), header("Second")) << "a second name";

    // A click on the first window where no other window covers it.
    CPatch* patch = nullptr;
    // If several open patches are named "First", the last one in Patches() is used.
    for (CPatch* p : Patches())
        if (p->GetName() == "First")
            patch = p;
    ASSERT_NE(patch, nullptr);
    const auto handleOf = [](const CPatch* p) { return dynamic_cast<CABCWindow*>(p->GetWindow())->GetHandle(); };
    const platform::Rect frame = platform::GetWindowRect(handleOf(patch));
    std::optional<platform::Point> free;
    // Scans the window in an 8-pixel grid starting 4 pixels in, and stops at the first point no
    // other patch window's rect contains. Only patch windows are tested as covers.
    for (int y = frame.top + 4; y < frame.bottom && !free; y += 8)
        for (int x = frame.left + 4; x < frame.right && !free; x += 8) {
            bool covered = false;
            for (const CPatch* p : Patches())
                covered = covered || (p != patch && platform::GetWindowRect(handleOf(p)).Contains(x, y));
            if (!covered)
                free = platform::Point{x, y};
        }
    ASSERT_TRUE(free) << "the first window is covered whole";
    const platform::Point title = *free;
    // Pressed through the host at a screen point, since the point comes from on-screen window
    // rects.
    desktop.Host().PressMouse(title);
    desktop.Host().ReleaseMouse(title);
    Step(100);
    EXPECT_EQ(shown(), header("First")) << "a click on a window behind";
    // Read first, so the click is checked to step from what the toolbar shows for this patch.
    const int voices = patch->GetPatchHeader().GetVoices();
    Click(at::kMoreVoicesX, at::kVoicesY);
    EXPECT_EQ(patch->GetPatchHeader().GetVoices(), voices + 1);
    EXPECT_EQ(TextAt(at::kRequestedVoicesX, at::kVoicesY), std::to_string(voices + 1));
    NewPatch();
    Step(100);
    // A new patch shows its defaults: "No name", 1 voice, portamento 0, bend 2.
    EXPECT_EQ(shown(), "No name 1 0 2") << "a new patch";
}

TEST_F(ToolbarTest, ACableButtonTogglesOnlyItsOwnColour)
{
    CPatch& patch = NewPatch();
    // A snapshot of every colour's visibility, taken before any click.
    std::array<uint8_t, CPatchHeader::kCableColourCount> before{};
    for (uint32_t colour = 0; colour < before.size(); ++colour)
        before[colour] = patch.GetPatchHeader().GetCableVisible(colour);
    // A button is drawn pressed while its colour's cables are shown.
    const auto Pressed = [&](int colour) { return DrawnPressed(*app, Screen(), At(460 + 15 * colour, 4)); };
    // Loops over the buttons, while each click is checked against every colour the header holds.
    for (int colour = 0; colour < CTBWindow::kCableButtonCount; ++colour) {
        EXPECT_EQ(Pressed(colour), before[colour] != 0) << colour;
        Click(at::CableX(colour), at::kCableY);
        for (uint32_t other = 0; other < before.size(); ++other) {
            // Only the clicked colour may flip; every other colour must keep its snapshot value.
            const bool toggled = static_cast<int>(other) == colour;
            EXPECT_EQ(patch.GetPatchHeader().GetCableVisible(other) != 0, toggled ? !before[other] : before[other] != 0)
                << "click on " << colour << ", colour " << other;
        }
        EXPECT_EQ(Pressed(colour), !before[colour]) << colour;
        // The second click puts the colour back, so the next iteration starts from the snapshot
        // again.
        Click(at::CableX(colour), at::kCableY);
        EXPECT_EQ(patch.GetPatchHeader().GetCableVisible(colour) != 0, before[colour] != 0);
    }
}

TEST_F(ToolbarTest, ClickingThePatchNameAsksForANewNameAtTheText)
{
    CPatch& patch = NewPatch();
    std::string shown;
    CPoint where;
    // Acts on modal windows while the test runs. It returns false for any window but the name
    // dialog, and for the dialog once shown is set, so it types the name only once.
    operate = [&](CABCWindow& window) {
        auto* box = dynamic_cast<CNameDialog*>(&window);
        if (!box || !shown.empty())
            return false;
        // Records the name the dialog starts with, before anything is typed.
        shown = testsupport::FindView<CSingleLineTextEditView>(*box->GetRootView())->GetNativeText();
        const platform::Rect rect = platform::GetWindowRect(box->GetHandle());
        where = CPoint(rect.left, rect.top);
        for (char32_t c : std::u32string(U"Pad"))
            desktop.Host().TypeCharacter(c);
        desktop.Host().PressKey(platform::kVKReturn);
        desktop.Host().ReleaseKey(platform::kVKReturn);
        return true;
    };
    Click(at::kNameX, at::kNameY);
    // Time for the dialog to open, take the typed name and Return, and close.
    Step(200);
    EXPECT_EQ(shown, "No name");
    EXPECT_EQ(patch.GetName(), "Pad");
    EXPECT_EQ(TextAt(at::kNameX, at::kNameY), "Pad");
    const platform::Point text = At(38, 4);
    // The dialog's left edge must lie within 8 pixels of the name text's left.
    EXPECT_LE(std::abs(where.x - text.x), 8) << "the box opens at the name text";
    // Over the text, and not over the menu bar above the toolbar.
    EXPECT_GE(where.y, At(0, 0).y) << "the box covers the menu bar";
    EXPECT_LE(where.y, text.y);
    // The dialog's bottom must reach at least 15 pixels below the top of the text, so it covers
    // the text line.
    EXPECT_GE(where.y + CNameDialog::kHeight, text.y + 15);
}

TEST_F(ToolbarTest, ClickingAModuleTabShowsItsRowOfModuleButtons)
{
    CTabBarView& bar = Tabs().GetBar();
    // Tab 2 is clicked below, so at least three tabs are needed.
    ASSERT_GT(bar.GetTabCount(), 2);
    EXPECT_EQ(ShownRow(), 0);
    const CRect firstButton = kFirstButton;
    // The first button's pixels, row by row, so two calls can be compared whole.
    const auto ButtonPixels = [&] {
        const platform::PixelBuffer screen = Screen();
        std::vector<uint32_t> pixels;
        for (int y = firstButton.top; y < firstButton.bottom; ++y)
            for (int x = firstButton.left; x < firstButton.right; ++x)
                pixels.push_back(Pixel(screen, x, y));
        return pixels;
    };
    const std::vector<uint32_t> before = ButtonPixels();
    const CRect tab2 = bar.GetChild(2)->GetFrame();
    // Clicked at the tab's horizontal centre, 8 pixels below its top.
    Click(tab2.left + tab2.Width() / 2, tab2.top + 8);
    EXPECT_EQ(bar.GetSelected(), 2);
    EXPECT_EQ(ShownRow(), 2);
    EXPECT_NE(ButtonPixels(), before) << "another row of pictures";
    const std::vector<uint32_t> shown = ButtonPixels();
    // A second click on the tab already selected.
    Click(tab2.left + tab2.Width() / 2, tab2.top + 8);
    EXPECT_EQ(ShownRow(), 2) << "clicking the selected tab changes nothing";
    EXPECT_EQ(ButtonPixels(), shown);
}

TEST_F(ToolbarTest, AModuleButtonShowsItsTypesCellOfTheTabSheet)
{
    ASSERT_EQ(ShownRow(), 0);
    // Page 0 of the scroll view holds the first tab's buttons.
    auto* page = dynamic_cast<CTabButtonBar*>(Pages().GetChild(0));
    ASSERT_NE(page, nullptr);
    // The first tab's types in the catalogue's order, gaps left out: the
    // buttons' order.
    std::vector<uint8_t> types = GetSharedModuleCatalogue().GetTabTypes(0);
    // std::erase drops every 0 from the list, so index i of the types lines up with button i.
    std::erase(types, 0);
    const std::vector<CTabButton*> buttons = testsupport::FindViews<CTabButton>(*page);
    // A count mismatch would pair buttons with the wrong types, so it is fatal.
    ASSERT_EQ(buttons.size(), types.size());
    const platform::PixelBuffer screen = Screen();
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_TRUE(ShowsCell(screen, buttons[i]->GetFrame(), types[i])) << "picture " << int(types[i]);
    // More than two buttons, so the match isn't shown on a nearly empty row.
    EXPECT_GT(buttons.size(), 2u);
}

TEST_F(ToolbarTest, DraggingAModuleButtonIntoAVoiceAreaAddsThatModuleAsOneUndoStep)
{
    CPatch& patch = NewPatch();
    auto* view = dynamic_cast<CPatchView*>(patch.GetWindow());
    ASSERT_NE(view, nullptr);
    auto* row = dynamic_cast<CTabButtonBar*>(Pages().GetChild(0));
    ASSERT_NE(row, nullptr);
    const CTabButton* button = nullptr;
    // Takes the first child of the row that is a CTabButton.
    for (int i = 0; i < row->CountChildren() && button == nullptr; ++i)
        button = dynamic_cast<const CTabButton*>(row->GetChild(i));
    ASSERT_NE(button, nullptr);
    const uint8_t type = button->GetTypeId();
    const CRect f = button->GetFrame();
    // The button's centre, turned into a screen point for the host's mouse.
    const platform::Point from = At(f.left + f.Width() / 2, f.top + f.Height() / 2);

    CPatchBackground& area = *patch.GetArea(1);
    const CPoint content = area.GetContentOffset();
    // A point 60 by 40 into area 1's content, from the view's client coordinates to the screen.
    const platform::Point to = platform::ClientToScreen(view->GetHandle(), {content.x + 60, content.y + 40});
    // The undo count before the drag; the drop must add exactly one step.
    const size_t undo = UndoableSteps();
    // A pressed button is drawn sunken: a dark grey left edge.
    const auto Sunken = [&] { return Pixel(Screen(), f.left, f.top + f.Height() / 2) == kDarkGrey; };
    EXPECT_FALSE(Sunken());
    desktop.Host().PressMouse(from);
    Step(20);
    EXPECT_TRUE(Sunken());
    // Four equal moves; with i = 4 the integer math lands exactly on the drop point.
    for (int i = 1; i <= 4; ++i) {
        desktop.Host().MoveMouse({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4});
        Step(20);
    }
    desktop.Host().ReleaseMouse(to);
    Step(20);
    // Exactly one module of the dragged type must be in the area after the drop.
    int placed = 0;
    for (CModuleInterface* module : area.GetModules())
        placed += module->GetTypeId() == type;
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(UndoableSteps(), undo + 1);
    EXPECT_FALSE(Sunken()) << "the button rises when the drag ends";
    // One undo must take away the whole drop, leaving no module of that type.
    Choose(editorcommands::kUndo);
    placed = 0;
    for (CModuleInterface* module : area.GetModules())
        placed += module->GetTypeId() == type;
    EXPECT_EQ(placed, 0);
}

TEST_F(ToolbarTest, ShakingGivesTheCurvedCablesANewShape)
{
    CPatch& patch = NewPatch();
    CMoleculePacket packet;
    // Two modules and one cable between them, applied as a single packet.
    packet.Append(std::make_unique<CMModuleNew>(1, 1, 61, 0, 0, "From"));
    packet.Append(std::make_unique<CMModuleNew>(1, 2, 61, 2, 6, "To"));
    packet.Append(std::make_unique<CMCableConnect>(1, JackAddress{1, 0, 1}, JackAddress{2, 0, 0}, 0, 0));
    patch.ApplyMoleculeList(packet);
    Step(50);
    auto* view = dynamic_cast<CPatchView*>(patch.GetWindow());
    ASSERT_NE(view, nullptr);
    const CRect area = patch.GetArea(1)->GetFrame();
    const auto AreaPixels = [&] {
        const platform::PixelBuffer screen = Screen();
        std::vector<uint32_t> pixels;
        // Every second pixel in both directions keeps the sample small; each point is turned from
        // the view's client coordinates into a screen point.
        for (int y = area.top; y < area.bottom; y += 2)
            for (int x = area.left; x < area.right; x += 2) {
                const platform::Point p = platform::ClientToScreen(view->GetHandle(), {x, y});
                pixels.push_back(screen.At(p.x, p.y));
            }
        return pixels;
    };
    const std::vector<uint32_t> before = AreaPixels();
    // A new shape is drawn at random: a few shakes give at least one change.
    bool changed = false;
    // At most five shakes, stopping at the first one that changes the area.
    for (int shake = 0; shake < 5 && !changed; ++shake) {
        Click(at::kShakeX, at::kShakeY);
        Step(20);
        changed = AreaPixels() != before;
    }
    EXPECT_TRUE(changed);
}

TEST_F(ToolbarTest, RestingThePointerOnAControlShowsItsTooltip)
{
    const auto HoverAndRead = [&](int x, int y) -> std::string {
        // Away first, so that each hover starts a new rest.
        desktop.Host().MoveMouse(At(300, 5));
        Step(100);
        desktop.Host().MoveMouse(At(x, y));
        // A long rest on the virtual clock, so the tooltip has time to appear.
        Step(1000);
        const CTooltipControl* tips = Toolbar().GetTooltips(false);
        // The tooltip counts only if it exists, says it is showing, and its window is visible.
        if (!tips || !tips->IsShowing() || !platform::IsWindowVisible(tips->GetHandle()))
            return "<no tooltip>";
        return platform::GetWindowText(tips->GetHandle());
    };
    EXPECT_EQ(HoverAndRead(at::kShakeX, at::kShakeY), "shake cables");
    EXPECT_EQ(HoverAndRead(at::CableX(3), at::kCableY), "show/hide cables");

    // The module buttons of a tab that is not the first: each reads its
    // catalogue text, not the text of the button of the first tab below it.
    const CRect tab2 = Tabs().GetBar().GetChild(2)->GetFrame();
    Click(tab2.left + tab2.Width() / 2, tab2.top + 8);
    ASSERT_EQ(ShownRow(), 2);
    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    for (uint8_t position : {0, 1}) {
        uint16_t type = 0, word = 0;
        std::string expected;
        // Finds the catalogue entry at position 0 or 1 of tab 2, filling in its type, word and
        // tooltip text.
        ASSERT_TRUE(catalogue.FindByTabPosition(2, position, type, word, expected));
        // The button's centre: 8 + 23 * position + 11 gives x 19 for position 0 and x 42 for
        // position 1, at y 52 inside the row.
        EXPECT_EQ(HoverAndRead(8 + 23 * position + 11, 52), expected) << "button " << int(position);
    }
}
