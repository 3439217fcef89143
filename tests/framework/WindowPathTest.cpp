// What a person meets in a window, through the input that reaches it: the
// tooltip drawn after the pointer rests, F1 over a window or a control, the
// Space key on a button; and what the host reports: depth changes and timers.
#include "tests/framework/WindowTestFixture.h"

#include "tests/support/HelpRecorder.h"
#include "framework/application/Help.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/TooltipControl.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Font.h"
#include "platform/controls/ControlPaint.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "framework/resources/ResourceModule.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <vector>

using namespace NSHarrowen;

namespace {

// Each test gets a 240x120 document with a push button titled "Hint" covering (20,20)-(120,46) in
// its root view.
class WindowPath : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = OpenDocument(240, 120);
        button = new CPushButtonView(window->GetRootView(), "Hint");
        button->SetFrame(CRect(20, 20, 120, 46));
        Pump();
    }
    void TearDown() override
    {
        // Clears any help path set by ProvideHelpFile before the base teardown, so it does not
        // carry into the next test.
        SetHelpFilePath("");
        WindowTest::TearDown();
    }
    void Hover(int x, int y)
    {
        // Moves the pointer, pumps, advances the desktop clock 600 and runs Idle, then pumps again
        // so whatever Idle started gets drawn.
        desktop.Host().MoveMouse(ScreenPoint(window, x, y));
        Pump();
        desktop.Advance(600);
        app->Idle();
        Pump();
    }
    void PressF1()
    {
        // Press and release are pumped separately so each reaches the window as its own message.
        desktop.Host().PressKey(platform::kVKF1);
        Pump();
        desktop.Host().ReleaseKey(platform::kVKF1);
        Pump();
    }
    // A help file the context help can show.
    void ProvideHelpFile()
    {
        std::ofstream(helpDir.File("Test.hlp")) << "help";
        SetHelpFilePath(helpDir.File("Test.hlp"));
    }

    CDocumentWindow* window = nullptr;
    CPushButtonView* button = nullptr;
    testsupport::TempDir helpDir;
};

// Dark pixels of a picture: text on the pale ground.
int CountInk(const platform::PixelBuffer& pixels, int& rightmost)
{
    int ink = 0;
    rightmost = -1;
    // Skips a one-pixel border. A pixel counts as ink when R+G+B is below 330: 0x404040 sums to
    // 192 and counts, 0xC0C0C0 sums to 576 and does not. rightmost is the largest x of any ink, or
    // -1 when there is none.
    for (int y = 1; y < pixels.Height() - 1; ++y)
        for (int x = 1; x < pixels.Width() - 1; ++x) {
            const uint32_t p = pixels.At(x, y);
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110) {
                ++ink;
                rightmost = std::max(rightmost, x);
            }
        }
    return ink;
}

} // namespace

TEST_F(WindowPath, ATooltipShowsItsTextInABoxOfTheTextsSize)
{
    const std::string tip = "Hints about this";
    button->SetToolTip(tip);
    // (60,30) lies inside the button's frame.
    Hover(60, 30);
    CTooltipControl* tips = window->GetTooltips(false);
    ASSERT_TRUE(tips && tips->IsShowing());
    const platform::WindowHandle popup = tips->GetHandle();
    const platform::PixelBuffer pixels = platform::CaptureWindow(popup);
    const int textWidth = platform::ControlFont()->Extent(tip).width;
    // The box may be 8 to 12 pixels wider than the tip's text in the control font.
    EXPECT_GE(pixels.Width(), textWidth + 8);
    EXPECT_LE(pixels.Width(), textWidth + 12);
    int rightmost = 0;
    EXPECT_GT(CountInk(pixels, rightmost), 60) << "the tooltip shows no text";
    // Ink reaching within 10 pixels of the right edge shows the text is not cut short.
    EXPECT_GE(rightmost, pixels.Width() - 10);
    // A longer tip gets a wider box.
    desktop.Host().MoveMouse(ScreenPoint(window, 200, 100));
    Pump();
    button->SetToolTip(tip + tip);
    // A new spot is needed so the pointer rests again over the button.
    Hover(61, 30);
    // The doubled tip must widen the box by more than half of one tip's text width.
    EXPECT_GT(platform::CaptureWindow(tips->GetHandle()).Width(), pixels.Width() + textWidth / 2);
}

TEST_F(WindowPath, F1AsksForTheTopicOfWhatThePointerIsOver)
{
    struct CTopicWindow : CDocumentWindow {
        CTopicWindow() : CDocumentWindow(0, "Topic") { }
        // Every F1 over this window, or over a control in it, must give topic 31.
        uint32_t GetHelpContext() const override { return 31; }
    };
    auto* topical = new CTopicWindow();
    topical->Open(topical->GetRectForContentSize(200, 100));
    // Button covering (10,50)-(110,76); (60,60) lands on it.
    auto* plain = new CPushButtonView(topical->GetRootView(), "Plain");
    plain->SetFrame(CRect(10, 50, 110, 76));
    Pump();
    testsupport::CHelpRecorder recorder;
    const auto f1At = [&](int x, int y) {
        desktop.Host().MoveMouse(ScreenPoint(topical, x, y));
        Pump();
        PressF1();
    };
    // Without a help file F1 says so as Help > Contents does (the editor's
    // help tests); here the guide is there.
    ProvideHelpFile();
    f1At(150, 80); // the window's own topic
    f1At(60, 60);  // over a control: its window's topic
    using EKind = CHelpRequest::EKind;
    // Exactly one Topic request with 31 per F1 press.
    ASSERT_EQ(recorder.Requests().size(), 2u);
    for (const CHelpRequest& request : recorder.Requests()) {
        EXPECT_EQ(request.kind, EKind::Topic);
        EXPECT_EQ(request.topic, 31u);
    }
}

TEST_F(WindowPath, SpaceOnAPushButtonTellsItsViewItHasTheFocus)
{
    // The click inside the button's frame makes it the focus view.
    Click(window, 60, 30);
    ASSERT_EQ(window->GetFocusView(), button);
    window->SetFocusView(nullptr); // the window forgot; the native button still has the keyboard
    desktop.Host().PressKey(platform::kVKSpace);
    Pump();
    desktop.Host().ReleaseKey(platform::kVKSpace);
    Pump();
    // Space reaching the native button restores the button as the window's focus view.
    EXPECT_EQ(window->GetFocusView(), button);
}

TEST_F(WindowPath, APopUpIsPlacedHiddenAndNeverPaintsOnTheWay)
{
    auto* popup = new CPopupButtonView(window->GetRootView());
    popup->SetFrame(CRect(20, 60, 140, 81));
    Pump();
    // Static because the procedure lambda has no captures; it reaches seen and previous only as
    // statics.
    static std::vector<std::pair<uint32_t, platform::WParam>> seen;
    static platform::ControlProc previous = nullptr;
    seen.clear();
    // Records each ShowWindow with its wParam. On a hide it also sends EraseBackground to the
    // original procedure and records that answer under the Paint tag.
    previous = platform::SetWindowProcedure(
        popup->GetHandle(), [](platform::WindowHandle h, uint32_t m, platform::WParam w, platform::LParam l) {
            if (m == platform::msg::ShowWindow)
                seen.emplace_back(m, w);
            // A paint arriving while it moves is answered without painting.
            if (m == platform::msg::ShowWindow && w == 0)
                seen.emplace_back(platform::msg::Paint,
                                  static_cast<platform::WParam>(platform::CallWindowProcedure(
                                      previous, h, platform::msg::EraseBackground, 0, 0)));
            return platform::CallWindowProcedure(previous, h, m, w, l);
        });
    popup->SetFrame(CRect(30, 70, 150, 91));
    // Puts the original procedure back before the checks.
    platform::SetWindowProcedure(popup->GetHandle(), previous);
    const std::vector<std::pair<uint32_t, platform::WParam>> expected{
        {platform::msg::ShowWindow, 0}, {platform::msg::Paint, 1}, {platform::msg::ShowWindow, 1}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(platform::IsWindowVisible(popup->GetHandle()));
    EXPECT_EQ(platform::GetWindowRectInParent(popup->GetHandle()).left, 30);
}

// Changes the host's colour depth and checks that the application's screen format follows after a
// pump.
TEST_F(WindowPath, TheScreenFormatFollowsTheHostsDepth)
{
    EXPECT_EQ(app->GetScreenFormat().GetDepth(), 32);
    desktop.Host().SetColorDepth(16);
    Pump();
    EXPECT_EQ(app->GetScreenFormat().GetDepth(), 16);
    // The colour environment's format follows too.
    EXPECT_EQ(app->GetColorEnvironment().GetScreenFormat().GetDepth(), 16);
    desktop.Host().SetColorDepth(8);
    Pump();
    EXPECT_EQ(app->GetScreenFormat().GetDepth(), 8);
    // At depth 8 the screen format carries a palette.
    ASSERT_NE(app->GetScreenFormat().GetPalette(), nullptr);
    // Restores depth 32 for the tests that follow.
    desktop.Host().SetColorDepth(32);
    Pump();
}

TEST_F(WindowPath, TimersWithoutAWindowReachTheirProcedure)
{
    static std::vector<uintptr_t> fired;
    fired.clear();
    // No window, id 0 and a period of 30; the callback records the id it is called with, which
    // must be the one SetTimer returned.
    const uintptr_t id = platform::SetTimer(
        0, 0, 30, [](platform::WindowHandle, uint32_t, uintptr_t timer, uint32_t) { fired.push_back(timer); });
    desktop.Host().Advance(40); // the program's own loop takes the timer's message
    Pump();
    platform::KillTimer(0, id);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), id);
}

TEST(ProgramIcon, TheFrameShowsTheProgramsIconOnTheDesktop)
{
    testsupport::HeadlessDesktop desktop;
    const std::vector<uint8_t> bmp = testsupport::MakeBMP(16, 16);
    // One ICON resource with id 1 holding the 16x16 BMP.
    const CResourceEntry entries[] = {{"ICON", 1, bmp.data(), bmp.size()}};
    const CResourceModule module("icon test", entries);
    {
        // The inner scope ends the application before the module and desktop.
        CApplication app("Icon Program");
        app.CreateFrameWindow();
        platform::PixelBuffer icon;
        // Looks up the surface titled with the program's name; if several match, the last one
        // found wins.
        for (const platform::SurfaceId id : desktop.Host().StackingOrder())
            if (desktop.Host().SurfaceTitle(id) == "Icon Program")
                icon = desktop.Host().SurfaceIcon(id);
        ASSERT_EQ(icon.Width(), 16);
        ASSERT_EQ(icon.Height(), 16);
        EXPECT_EQ(icon.At(3, 5), 0x800503u); // red 0x80, green 5, blue 3
        // Frame is destroyed while the application is still alive.
        app.DestroyFrameWindow();
    }
}
