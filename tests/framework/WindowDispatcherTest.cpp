/*
 * Tests how the application's frame and document windows route native messages. Menu and
 * accelerator commands reach the application's menu handler, while control notifications go to the
 * callback registered for that control. Closing the frame consults each window's CanClose, and
 * dropped files wait for the idle step. Help requests use the window's topic or fall back to the
 * finder, and the frame resizes itself to fit its toolbar. The fixture sets up a shown 800x600
 * frame on a headless desktop and pumps waiting messages; tests create windows with new and leave
 * their deletion to TearDown.
 */
#include "tests/framework/WindowTestFixture.h"

#include "tests/support/HelpRecorder.h"
#include "framework/files/FileSpec.h"
#include "framework/views/GroupView.h"
#include "framework/application/Help.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include "framework/windows/NoFrameWindow.h"
#include "framework/windows/ApplicationToolbar.h"
#include "platform/windows/MessageQueue.h"

#include <string>
#include <vector>

using namespace NSHarrowen;

namespace {

// An application whose menu numbers and key commands are recorded.
class CRecordingApplication : public CApplication {
public:
    CRecordingApplication() : CApplication("Recording") { }
    CMenuBar* GetMenuBar() override { return reinterpret_cast<CMenuBar*>(&menuBarStandIn); }
    // Appends each menu number in arrival order, so a test can compare the whole sequence.
    void HandleMenuItemNumber(uint16_t number) override { numbers.push_back(number); }
    void OpenDocument(const CFileSpec& file, const CUnknownFileType&, uint32_t) override
    {
        // Keeps the full path of each opened file so the drop test can compare it with the dropped
        // name.
        opened.push_back(file.GetFullPath());
    }

    static inline char menuBarStandIn = 0;
    std::vector<uint16_t> numbers;
    std::vector<std::string> opened;
};

class CRefusingDocument : public CDocumentWindow {
public:
    CRefusingDocument() : CDocumentWindow(0, "Keeps") { }
    // Refuses while refuse is true; the close test clears it to let the second close through.
    bool CanClose() override { return refuse ? false : true; }
    bool refuse = true;
};

// The record's view field holds the address of an int counter, so each call adds one to it. It
// answers Command with 77 so the test can tell this callback's result apart from the default's.
platform::LResult ControlCallback(CNativeControlRecord& record, uint32_t message, platform::WParam, platform::LParam)
{
    ++*reinterpret_cast<int*>(record.view);
    return message == platform::msg::Command ? 77 : 0;
}

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<CRecordingApplication>();
        // Frame is moved to 800x600 and shown, then waiting messages are pumped so each test
        // starts from a laid-out frame.
        const platform::WindowHandle frame = app->CreateFrameWindow();
        platform::MoveWindow(frame, {0, 0, 800, 600}, true);
        platform::ShowWindow(frame, platform::ShowCommand::Show);
        app->PumpWaiting(1000);
    }
    void TearDown() override
    {
        // Deleting a window must remove it from the list, or this loop would never end.
        while (CountWindows() > 0)
            delete GetWindowAt(0);
        app.reset();
    }
    testsupport::HeadlessDesktop desktop;
    std::unique_ptr<CRecordingApplication> app;
};

} // namespace

TEST_F(DispatcherTest, OnlyMenusAndAcceleratorsTakeTheMenuPath)
{
    auto* w = new CDocumentWindow(0, "Doc");
    int callbacks = 0;
    const platform::WindowHandle control = app->GetFrameHandle(); // any window can stand for a control
    // Ties document w, the frame handle and the counter to ControlCallback; a Command whose lParam
    // is that handle counts as coming from this control.
    app->AddNativeControl({w, control, reinterpret_cast<CView*>(&callbacks), ControlCallback});

    using platform::MakeLParam;
    // Packs id and notification code into wParam and sends it synchronously, returning the window
    // procedure's answer.
    auto command = [&](uint16_t id, uint16_t code, platform::LParam from) {
        return platform::SendMessage(w->GetHandle(), platform::msg::Command,
                                     static_cast<platform::WParam>(MakeLParam(id, code)), from);
    };
    // Menu and accelerator codes with a zero lParam are the two cases expected in numbers.
    command(100, platform::kCommandFromMenu, 0);
    command(101, platform::kCommandFromAccelerator, 0);
    // A button click (notification 0) with the same id as a menu item.
    EXPECT_EQ(command(100, 0, static_cast<platform::LParam>(control)), 77);
    command(0xF060, 0, 0); // system commands go to the default procedure
    // Neither the click with id 100 nor the system command 0xF060 adds a number.
    EXPECT_EQ(app->numbers, (std::vector<uint16_t>{100, 101}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(DispatcherTest, ClosingTheFrameAsksEveryWindowFirst)
{
    auto* keeper = new CRefusingDocument();
    auto* toolbar = new CApplicationToolbar(40);
    app->SetToolbar(toolbar);
    // A result of 1 with the run state unchanged means one refusing window stopped the whole
    // close, and the keeper stays first in the list.
    EXPECT_EQ(platform::SendMessage(app->GetFrameHandle(), platform::msg::Close, 0, 0), 1);
    EXPECT_EQ(app->GetRunState(), kRunStateRunning);
    EXPECT_EQ(GetWindowListIndex(keeper), 0);

    keeper->refuse = false;
    // With no refusal the close returns 0 and the run loop is told to leave.
    EXPECT_EQ(platform::SendMessage(app->GetFrameHandle(), platform::msg::Close, 0, 0), 0);
    EXPECT_EQ(app->GetRunState(), kRunStateLeaveLoop);
    // The tool window stays for the application to destroy.
    EXPECT_EQ(CountWindows(), 1);
    EXPECT_EQ(GetWindowAt(0), toolbar);
}

TEST_F(DispatcherTest, DroppedFilesAreOpenedAtTheIdleStep)
{
    // Dropped inside the 800x600 frame; the blank in the name must survive to OpenDocument.
    desktop.Host().DropFile({300, 300}, "/tmp/patch one.pch");
    app->PumpWaiting(1000);
    // The file is opened only here, after pumping has delivered the drop.
    app->Idle();
    EXPECT_EQ(app->opened, std::vector<std::string>{"/tmp/patch one.pch"});
}

TEST_F(DispatcherTest, RightDoubleClickReachesTheDefaultAsAPress)
{
    auto* w = new CDocumentWindow(0, "Doc");
    w->Open(w->GetRectForContentSize(100, 100));
    app->PumpWaiting(1000);
    // The default procedure turns a right press-release into a context menu
    // request; a double click must behave as a press.
    EXPECT_EQ(platform::SendMessage(w->GetHandle(), platform::msg::RButtonDoubleClick, 0, platform::MakeLParam(5, 5)),
              0);
}

namespace {

class CTopicDocument : public CDocumentWindow {
public:
    // A topic of 0 means no help context of its own.
    explicit CTopicDocument(uint32_t topic) : CDocumentWindow(1, "Help"), topic_(topic) { }
    uint32_t GetHelpContext() const override { return topic_; }

private:
    uint32_t topic_;
};

} // namespace

TEST_F(DispatcherTest, ContextHelpShowsTheWindowsTopicOrTheFinder)
{
    testsupport::TempDir dir;
    const std::string helpFile = dir.File("Editor.hlp");
    // The help file must exist with content, or no request reaches the recorder.
    std::ofstream(helpFile) << "help";
    SetHelpFilePath(helpFile);
    testsupport::CHelpRecorder recorder;
    auto* withTopic = new CTopicDocument(30);
    auto* without = new CTopicDocument(0);
    platform::HelpInfo info;
    // Fills in the window the help is asked for and passes the address of info with the Help
    // message.
    auto ask = [&](platform::WindowHandle w) {
        info.item = w;
        platform::SendMessage(w, platform::msg::Help, 0, reinterpret_cast<platform::LParam>(&info));
    };
    ask(withTopic->GetHandle());
    ask(without->GetHandle());
    // The topic window gives a Topic request with 30, while the window with topic 0 and the frame
    // both fall back to the finder.
    ask(app->GetFrameHandle());
    info.kind = platform::HelpInfo::Kind::Menu;
    info.contextId = 12;
    // For a menu request the given contextId 12 wins over the window's own topic 30.
    ask(withTopic->GetHandle());
    using EKind = CHelpRequest::EKind;
    ASSERT_EQ(recorder.Requests().size(), 4u);
    EXPECT_EQ(recorder.Requests()[0].kind, EKind::Topic);
    EXPECT_EQ(recorder.Requests()[0].topic, 30u);
    EXPECT_EQ(recorder.Requests()[1].kind, EKind::Finder);
    EXPECT_EQ(recorder.Requests()[2].kind, EKind::Finder);
    EXPECT_EQ(recorder.Requests()[3].topic, 12u);
    // Clears the help path so later tests start without a help file.
    SetHelpFilePath("");
}

namespace {

// A toolbar whose controls reach `width` pixels.
class CWideToolbar : public CApplicationToolbar {
public:
    explicit CWideToolbar(int width) : CApplicationToolbar(40), width_(width) { }
    void GetSizeLimits(CPoint& minimum, CPoint& maximum) const override
    {
        CApplicationToolbar::GetSizeLimits(minimum, maximum);
        // Only the minimum changes: width_ by 40, keeping the base class's maximum.
        minimum = CPoint(static_cast<int16_t>(width_), 40);
    }

private:
    int width_;
};

} // namespace

// A frame placed before its toolbar existed grows to hold the toolbar's
// controls and stays on the desktop; on a desktop too small for them it
// keeps its width, and a bar below the toolbar slides it: clicks on the
// bar's far arrow bring the toolbar's far end into the frame.
TEST_F(DispatcherTest, TheFrameGrowsToItsToolbarAndStaysOnTheDesktop)
{
    const platform::WindowHandle frame = app->GetFrameHandle();
    platform::MoveWindow(frame, platform::Rect::FromSize(200, 100, 800, 600), true);
    app->SetToolbar(new CWideToolbar(900));
    app->PumpWaiting(1000);
    const platform::Rect grown = platform::GetWindowRect(frame);
    // The client grows to at least the toolbar's 900 pixels, while the height and top stay and the
    // frame stays within 0..1024.
    EXPECT_GE(platform::GetClientArea(frame).Width(), 900);
    EXPECT_EQ(grown.Height(), 600);
    EXPECT_LE(grown.right, 1024);
    EXPECT_GE(grown.left, 0);
    EXPECT_EQ(grown.top, 100);

    app->DestroyToolbar();
    auto* wide = new CWideToolbar(2000);
    app->SetToolbar(wide);
    app->PumpWaiting(1000);
    // A 2000-pixel toolbar cannot fit, so the frame keeps the rectangle it grew to before.
    EXPECT_EQ(platform::GetWindowRect(frame), grown);
    const platform::WindowHandle bar = app->GetToolbarScrollBar();
    ASSERT_TRUE(platform::IsWindowVisible(bar));
    const platform::Rect toolbar = platform::GetWindowRect(wide->GetHandle());
    const platform::Rect slider = platform::GetWindowRect(bar);
    // The scroll bar sits directly under the toolbar and directly above the MDI client.
    EXPECT_EQ(slider.top, toolbar.bottom);
    EXPECT_EQ(platform::GetWindowRect(app->GetMDIClientHandle()).top, slider.bottom);
    // Client area moved by the frame's window origin, used only to find its right edge.
    const platform::Rect client = platform::GetClientArea(frame).Offset(grown.left, grown.top);
    // Clicks 4 pixels in from the bar's right end, at most 100 times, until the toolbar's far edge
    // (left + 2000) no longer passes the client's right edge.
    for (int click = 0; click < 100 && platform::GetWindowRect(wide->GetHandle()).left + 2000 > client.right; ++click) {
        desktop.Host().Click({slider.right - 4, slider.top + 4});
        app->PumpWaiting(1000);
    }
    // Scrolling stops exactly at the edge, with no overshoot.
    EXPECT_EQ(platform::GetWindowRect(wide->GetHandle()).left + 2000, client.right);
    // The frame made wide enough, the bar goes and the toolbar is back at its start.
    platform::MoveWindow(frame, platform::Rect::FromSize(0, 0, 2100, 600), true);
    app->PumpWaiting(1000);
    EXPECT_FALSE(platform::IsWindowVisible(bar));
    // Back at its start, the toolbar's left edge is the client area's left edge.
    EXPECT_EQ(platform::GetWindowRect(wide->GetHandle()).left, platform::GetClientArea(frame).left);
}
