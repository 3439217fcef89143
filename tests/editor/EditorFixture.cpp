/*
 * Implements the editor fixture. SetUp registers resources and starts a timer operator that, while
 * boxes run modally, answers alert boxes itself and hands other windows to operate. Launch builds
 * and initialises the application, and every later helper dereferences app, so Launch must come
 * first. Pump and Step drive message handling and the virtual clock. Menu helpers find commands in
 * the menu bar and route them as a choice would, and ClientPixels reads a window from the headless
 * screen.
 */
#include "tests/editor/EditorFixture.h"

#include "tests/support/ShownText.h"
#include "tests/support/ViewFinder.h"
#include "tests/support/patch/UndoSteps.h"
#include "dialogs/name/NameDialog.h"
#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "framework/alerts/AlertBox.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/TextEditView.h"
#include "framework/menus/Menu.h"
#include "framework/menus/MenuBar.h"
#include "framework/views/ScrollingTextView.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/ABCWindow.h"
#include "patch/document/Patch.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "resources/PatchoraResources.h"
#include "resources/PictureResources.h"

#include <memory>

using namespace NSHarrowen;

namespace editortest {

void EditorTest::SetUp()
{
    // Resources are registered before any application exists.
    PatchoraResources();
    PictureResources();
    // Set here and cleared in TearDown.
    SetEditorDialogs(&dialogs);
    operator_ = std::make_unique<testsupport::TimerOperator>([this] { Operate(); });
}

void EditorTest::TearDown()
{
    // Skipped when Launch never ran.
    if (app) {
        app->Exit();
        // Deletes the window at index 0 until none remain; the loop only ends if each delete takes
        // the window out of the list.
        while (CountWindows() > 0)
            delete GetWindowAt(0);
        app.reset();
    }
    operator_.reset();
    SetEditorDialogs(nullptr);
}

// Returns after the first box it acts on, so one box is handled per tick.
void EditorTest::Operate()
{
    if (onOperatorTick)
        onOperatorTick();
    // While holdBoxes answers true, no box is touched, not even alerts.
    if (holdBoxes && holdBoxes())
        return;
    // Walks from the last window to the first and skips windows already marked for deletion.
    for (int i = CountWindows() - 1; i >= 0; --i) {
        CABCWindow* window = GetWindowAt(i);
        if (window->IsMarkedForDeletion())
            continue;
        if (auto* box = dynamic_cast<CAlertBox*>(window)) {
            // A message longer than the screen scrolls: its whole text.
            const auto* shown = testsupport::FindView<CStaticTextView>(*box->GetRootView());
            // Falls back to the scrolling view when no static text view is found; that view is
            // expected to exist then.
            alerts.push_back(shown ? testsupport::ShownText(*shown)
                                   : testsupport::FindView<CScrollingTextView>(*box->GetRootView())->GetText());
            // Button 1 closes the alert, and its text is already recorded in alerts.
            box->GetButton(1)->Click();
            return;
        }
        if (operate && operate(*window))
            return;
    }
}

void EditorTest::Launch(const std::function<void()>& beforeInit, const std::function<void()>& atInit)
{
    app = std::make_unique<CEditorApp>();
    // Runs after the application object exists but before any window exists.
    if (beforeInit)
        beforeInit();
    const platform::WindowHandle frame = app->CreateFrameWindow();
    platform::ShowWindow(frame, platform::ShowCommand::Show);
    desktop.Host().SetApplicationFocus(true);
    app->PumpWaiting(100000);
    if (atInit)
        atInit();
    // The frame is shown and focused, and its queue pumped, before Init runs.
    app->Init();
    Pump();
}

void EditorTest::Pump()
{
    app->PumpWaiting(100000);
}

void EditorTest::AnswerNameBox(const std::u32string& typed, uint32_t finalKey, std::string* shown)
{
    // The closure is copied into operate, so the flag is shared to let only the first name box be
    // answered. Other windows get false, so Operate keeps looking. Each call replaces any earlier
    // operate.
    auto answered = std::make_shared<bool>(false);
    operate = [this, typed, finalKey, shown, answered](NSHarrowen::CABCWindow& window) {
        auto* box = dynamic_cast<CNameDialog*>(&window);
        if (!box || *answered)
            return false;
        *answered = true;
        if (shown)
            *shown = testsupport::FindView<CSingleLineTextEditView>(*box->GetRootView())->GetNativeText();
        for (const char32_t c : typed)
            desktop.Host().TypeCharacter(c);
        desktop.Host().PressKey(finalKey);
        desktop.Host().ReleaseKey(finalKey);
        return true;
    };
}

namespace {

// Paints the window and its children at once, with no time passing.
void PaintNow(platform::WindowHandle window)
{
    // Invalidates the whole window, then paints it synchronously, then recurses through its
    // children.
    platform::InvalidateRect(window, nullptr, true);
    platform::UpdateWindow(window);
    for (int i = 0; i < platform::CountChildren(window); ++i)
        PaintNow(platform::GetChild(window, i));
}

} // namespace

platform::PixelBuffer EditorTest::ClientPixels(platform::WindowHandle window)
{
    const platform::WindowHandle parent = platform::GetParent(window);
    // The parent's last child is taken as the window in front; a top-level window counts as its
    // own front.
    const platform::WindowHandle front =
        parent ? platform::GetChild(parent, platform::CountChildren(parent) - 1) : window;
    if (front != window) {
        platform::BringWindowToTop(window);
        PaintNow(window);
    }
    platform::FlushWindow(window);
    const platform::PixelBuffer screen = desktop.Host().Screen();
    const platform::Rect client = platform::GetClientRect(window);
    const platform::Point origin = platform::ClientToScreen(window, {0, 0});
    platform::PixelBuffer pixels(client.Width(), client.Height());
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            const int sx = origin.x + x;
            const int sy = origin.y + y;
            // Points that fall off the screen read as 0.
            const bool on = sx >= 0 && sy >= 0 && sx < screen.Width() && sy < screen.Height();
            pixels.Set(x, y, on ? screen.At(sx, sy) & 0xFFFFFFu : 0u);
        }
    // Puts the earlier front window back on top and repaints it, so the caller's view is
    // unchanged.
    if (front != window) {
        platform::BringWindowToTop(front);
        PaintNow(front);
        platform::FlushWindow(front);
    }
    return pixels;
}

void EditorTest::Step(uint64_t ms)
{
    // Rounds up to whole 10 ms steps: Step(15) runs two steps, 20 ms in all, and Step(0) runs
    // none. Each step advances the clock, pumps, then runs an idle check.
    for (uint64_t passed = 0; passed < ms; passed += 10) {
        desktop.Host().Advance(10);
        Pump();
        app->IdleCheck();
    }
}

void EditorTest::PressCtrl(uint32_t key)
{
    desktop.Host().PressKey(platform::kVKControl);
    desktop.Host().PressKey(key);
    // Pumped while both keys are down, so the letter arrives with Ctrl held.
    Pump();
    desktop.Host().ReleaseKey(key);
    desktop.Host().ReleaseKey(platform::kVKControl);
    Pump();
}

void EditorTest::UpdateMenus()
{
    app->PrepareMenus();
}

void EditorTest::Choose(uint32_t command)
{
    // Refreshes enabled states first. The ASSERTs return early from this void function on failure.
    UpdateMenus();
    CMenu* menu = nullptr;
    int index = 0;
    ASSERT_TRUE(app->GetMenuBar()->FindCommand(command, menu, index)) << command;
    ASSERT_FALSE(menu->GetItem(index).disabled) << "command " << command << " is disabled";
    app->RouteMenuCommand(menu, command);
    Pump();
}

// Reads whatever state the last UpdateMenus left, without refreshing it.
bool EditorTest::IsEnabled(uint32_t command)
{
    CMenu* menu = nullptr;
    int index = 0;
    return app->GetMenuBar()->FindCommand(command, menu, index) && !menu->GetItem(index).disabled;
}

bool EditorTest::History(uint32_t command)
{
    UpdateMenus();
    if (!IsEnabled(command))
        return false;
    Choose(command);
    return true;
}

size_t EditorTest::UndoableSteps()
{
    return StepsThere(editorcommands::kUndo, editorcommands::kRedo);
}

size_t EditorTest::RedoableSteps()
{
    return StepsThere(editorcommands::kRedo, editorcommands::kUndo);
}

size_t EditorTest::StepsThere(uint32_t command, uint32_t back)
{
    return testsupport::CountHistorySteps([&] { return History(command); },
                                          [&](size_t step, size_t steps) {
                                              EXPECT_TRUE(History(back))
                                                  << "step " << step << " of " << steps << " could not be taken back";
                                          });
}

bool EditorTest::IsChecked(uint32_t command)
{
    CMenu* menu = nullptr;
    int index = 0;
    return app->GetMenuBar()->FindCommand(command, menu, index) && menu->GetItem(index).checked;
}

std::vector<CPatch*> EditorTest::Patches() const
{
    std::vector<CPatch*> patches;
    for (const auto& patch : app->GetPatches()->GetPatches())
        patches.push_back(patch.get());
    return patches;
}

std::vector<CPatch*> EditorTest::NewPatches(int count)
{
    for (int i = 0; i < count; ++i)
        PressCtrl('N');
    // Returns every patch, not only the new ones.
    Step(100);
    return Patches();
}

bool EditorTest::Quit()
{
    // The loop asks as soon as it sees the request.
    PressCtrl('Q');
    // Lets the request reach the loop before the run state is read.
    Step(100);
    return app->GetRunState() == kRunStateLeaveLoop;
}

} // namespace editortest
