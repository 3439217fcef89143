/*
 * Tests modal dialogs and the splash screen on the WindowTest fixture's simulated desktop. The
 * tests cover building a dialog from a template resource and how dialogs disable every other
 * window while they exist. They also cover cleanup when a dialog fails before its run, the Return
 * and Escape keys, the splash screen's minimum time, and the first focus with its drawn mark. A
 * closed dialog stays in the window list until DeleteMarkedWindows removes it. Keys go in through
 * the desktop host and take effect after Pump.
 */
#include "tests/framework/WindowTestFixture.h"

#include "framework/windows/DialogItem.h"
#include "framework/base/Exceptions.h"
#include "framework/windows/ModalDialog.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/resources/ResourceModule.h"
#include "framework/windows/SplashScreen.h"
#include "framework/input/Ticks.h"
#include "platform/system/Clock.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/DialogTemplateBuilder.h"

#include <array>

using namespace NSHarrowen;
using testsupport::WindowTest;

namespace {

// Records whether it has the default look and how often it was clicked, so key handling can be
// checked without real controls.
class CFakeButton : public IDialogButton {
public:
    void SetDefaultLook(bool on) override { isDefault = on; }
    void Click() override { ++clicks; }
    bool isDefault = false;
    int clicks = 0;
};

const std::vector<uint8_t>& UntitledTemplate()
{
    // Built once on first use: a template with an empty title, a 100 by 40 frame and one item with
    // id 1.
    static const std::vector<uint8_t> bytes = [] {
        testsupport::DialogTemplateBuilder b;
        b.Frame(0, 0, 100, 40);
        testsupport::DialogTemplateBuilder::Item ok;
        ok.id = 1;
        ok.classAtom = 0x80;
        ok.text = u"OK";
        ok.x = 10;
        ok.y = 10;
        ok.cx = 30;
        ok.cy = 12;
        b.Add(ok);
        return b.Build();
    }();
    return bytes;
}

// The entry points into the static bytes, which last for the whole run.
const CResourceEntry kDialogs[] = {{"DLOG", 4001, UntitledTemplate().data(), UntitledTemplate().size()}};

} // namespace

TEST_F(WindowTest, TemplateDialogIsTitledAndCentredOnTheFrame)
{
    CResourceModule module("dialogs", kDialogs);
    auto* dialog = new CModalDialog(4001);
    // With no title in the template, the dialog takes the application's name.
    EXPECT_EQ(dialog->GetTitle(), "Test Application"); // the template's title is empty
    // Template units double on screen: the 100 by 40 frame gives 200 by 80, and item 1 at (10,10),
    // sized 30 by 12, spans (20,20) to (20+60, 20+24) = (80,44).
    EXPECT_EQ(dialog->GetClientRect(), CRect(0, 0, 200, 80));
    const CRect frame = dialog->GetWindowRectInFrame();
    const platform::Rect main = platform::GetWindowRect(app->GetFrameHandle());
    // Halving sizes in integers may leave the centres one pixel apart.
    EXPECT_NEAR(frame.left + frame.Width() / 2, (main.left + main.right) / 2, 1);
    EXPECT_NEAR(frame.top + frame.Height() / 2, (main.top + main.bottom) / 2, 1);
    ASSERT_NE(dialog->GetDialogItem(1), nullptr);
    EXPECT_EQ(dialog->GetDialogItem(1)->rect, CRect(20, 20, 80, 44));
    EXPECT_THROW(CModalDialog(4002), XBase); // no such template
}

TEST_F(WindowTest, ModalRunDisablesTheOtherWindowsUntilItEnds)
{
    CDocumentWindow* document = OpenDocument();
    auto* outer = new CModalDialog("Outer");
    auto* inner = new CModalDialog(outer, "Inner");
    EXPECT_FALSE(platform::IsWindowEnabled(app->GetFrameHandle()));
    EXPECT_FALSE(platform::IsWindowEnabled(document->GetHandle()));
    EXPECT_FALSE(platform::IsWindowEnabled(outer->GetHandle()));
    // Each dialog disables the document once, so two dialogs give a count of 2, and the inner
    // dialog also disables the outer one.
    EXPECT_EQ(document->GetDisableCount(), 2);

    inner->CenterOnFrame();
    inner->Close();
    // The outer dialog is enabled again, while the document stays disabled as long as the outer
    // dialog exists. The inner dialog is hidden but stays listed until the idle step.
    RunModal(inner); // a closed dialog ends its run at once
    EXPECT_TRUE(platform::IsWindowEnabled(outer->GetHandle()));
    EXPECT_FALSE(platform::IsWindowEnabled(document->GetHandle()));
    EXPECT_FALSE(platform::IsWindowVisible(inner->GetHandle()));
    DeleteMarkedWindows(); // the idle step
    EXPECT_EQ(GetWindowListIndex(inner), -1);
    EXPECT_TRUE(platform::IsWindowEnabled(outer->GetHandle()));

    // Deleting the last dialog brings the count to 0 and enables the frame and document.
    delete outer;
    EXPECT_TRUE(platform::IsWindowEnabled(app->GetFrameHandle()));
    EXPECT_TRUE(platform::IsWindowEnabled(document->GetHandle()));
    EXPECT_EQ(document->GetDisableCount(), 0);
}

namespace {

// A dialog that fails once it is on the screen, as one that runs out of
// memory laying itself out does.
class CDialogFailingToOpen : public CModalDialog {
public:
    using CModalDialog::CModalDialog;
    // Opens the window first, so the failure comes with the dialog already on screen.
    void Open(const CRect& windowRect) override
    {
        CModalDialog::Open(windowRect);
        throw XOutOfMemory();
    }
};

} // namespace

// A dialog made for one run disables every other window from its making on.
// One that fails before its run is deleted as the failure passes: left
// alive, it would hold the frame and documents disabled for good and write
// its answer into a caller long gone.
TEST_F(WindowTest, ADialogThatFailsBeforeItsRunIsGoneAndTheOtherWindowsTakeInputAgain)
{
    CDocumentWindow* document = OpenDocument();
    const int windows = CountWindows();
    // Both ways must delete the dialog: a throw inside RunCentred, and a throw while a CModalRun
    // is held in a scope. Afterwards the window count and enabled states match the start.
    EXPECT_THROW(CModalRun(new CDialogFailingToOpen("Opens and fails")).RunCentred(), XOutOfMemory);
    EXPECT_THROW(
        {
            CModalRun held(new CModalDialog("Fails setting up"));
            throw XOutOfMemory();
        },
        XOutOfMemory);
    EXPECT_EQ(CountWindows(), windows);
    EXPECT_TRUE(platform::IsWindowEnabled(app->GetFrameHandle()));
    EXPECT_TRUE(platform::IsWindowEnabled(document->GetHandle()));
    EXPECT_EQ(document->GetDisableCount(), 0);
}

TEST_F(WindowTest, ReturnAndEscapeClickTheDialogButtons)
{
    auto* dialog = new CModalDialog("Keys");
    dialog->CenterOnFrame();
    Pump();
    CFakeButton ok, cancel;
    dialog->SetDefaultButton(&ok);
    EXPECT_TRUE(ok.isDefault);
    auto press = [&](uint32_t key, bool extended = false) {
        desktop.Host().PressKey(key, extended);
        desktop.Host().ReleaseKey(key, extended);
        Pump();
    };
    press(platform::kVKEscape); // no cancel button yet: the key just passes on
    EXPECT_EQ(cancel.clicks, 0);
    dialog->SetCancelButton(&cancel);
    const uint64_t before = platform::NowMilliseconds();
    press(platform::kVKReturn);
    press(platform::kVKReturn, true); // the keypad's Enter
    press(platform::kVKEscape);
    EXPECT_EQ(ok.clicks, 2);
    EXPECT_EQ(cancel.clicks, 1);
    // Each click pauses at least 8 ticks, 133 ms, so three clicks take at least 399 ms.
    EXPECT_GE(platform::NowMilliseconds() - before, 3 * TicksToMilliseconds(8)); // a short pause after each

    CFakeButton other;
    // Moving the default takes the look off the previous button.
    dialog->SetDefaultButton(&other);
    EXPECT_FALSE(ok.isDefault);
    EXPECT_TRUE(other.isDefault);
}

TEST_F(WindowTest, SplashScreenStaysUpForItsMinimumTime)
{
    auto* picture = new CView(nullptr);
    const uint32_t start = GetTicks();
    // The minimum time is 60 ticks, and the picture is sized to the 120 by 90 client area.
    auto* splash = new CSplashScreen(picture, 120, 90, 60);
    EXPECT_EQ(splash->GetClientRect(), CRect(0, 0, 120, 90));
    EXPECT_EQ(picture->GetFrame(), CRect(0, 0, 120, 90));
    EXPECT_FALSE(splash->IsListedInWindowMenu());
    // Deleting does not return before 60 ticks have passed since the splash was made.
    delete splash;
    EXPECT_GE(GetTicks() - start, 60u);
}

TEST_F(WindowTest, ADialogOpensWithTheFocusOnItsFirstControlShownByAFocusMark)
{
    auto* dialog = new CModalDialog("Options");
    CDialogItem item;
    item.rect = CRect(10, 10, 130, 30);
    item.text = "Auto upload";
    auto* check = new CCheckBoxView(dialog->GetRootView(), item);
    item.rect = CRect(10, 50, 80, 74);
    item.text = "OK";
    auto* ok = new CPushButtonView(dialog->GetRootView(), item);
    dialog->AddToFocusChain(check);
    dialog->AddToFocusChain(ok);
    const auto MarkedPixels = [&](const CNativeControlView* view) {
        // The dotted focus frame: dark pixels on the control's face beyond
        // what it shows unfocused.
        const platform::Rect r = platform::GetWindowRect(view->GetHandle());
        const platform::PixelBuffer screen = desktop.Host().Screen();
        int dark = 0;
        // Counts pixels whose colour bits, leaving out the top byte, are all zero: pure black.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                dark += (screen.At(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
        return dark;
    };
    // Opening puts the focus on the first control added to the focus chain.
    dialog->Open(dialog->GetRectForContentSize(200, 100));
    Pump();
    EXPECT_EQ(dialog->GetFocusView(), check);
    EXPECT_EQ(platform::GetFocus(), check->GetHandle()) << "the keys go to the first control";
    const int checkFocused = MarkedPixels(check);
    const int okUnfocused = MarkedPixels(ok);
    // Tab moves the focus, and the mark with it.
    desktop.Host().PressKey(platform::kVKTab);
    desktop.Host().ReleaseKey(platform::kVKTab);
    Pump();
    EXPECT_EQ(platform::GetFocus(), ok->GetHandle());
    // A change of more than 10 dark pixels on each control counts as the mark having moved.
    EXPECT_GT(checkFocused, MarkedPixels(check) + 10) << "no focus mark on the check box";
    EXPECT_GT(MarkedPixels(ok), okUnfocused + 10) << "no focus mark on the button";
    delete dialog;
}
