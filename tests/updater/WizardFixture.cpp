/*
 * Runs Bootwren under test as a user would run it. SetUp builds two simulated ports, the first one
 * silent. It also starts a timer operator that calls OperateAlerts and installs a file-dialog
 * responder that records each dialog and answers it from dialogAnswers. Launch creates the
 * application, builds in an image when one is given, and pumps messages around Init. Step advances
 * the virtual clock in 10 ms ticks, delivering port data and dispatching messages one at a time.
 * The view helpers find controls by type, label or on-screen pixels, and Click, Key and Pick send
 * input through the headless host, then pump and Step so the link can respond.
 */
#include "tests/updater/WizardFixture.h"

#include "framework/alerts/AlertBox.h"
#include "framework/controls/CheckBoxView.h"
#include "framework/controls/ProgressBarView.h"
#include "framework/controls/PopupButtonView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/views/StaticTextView.h"
#include "framework/windows/ABCWindow.h"
#include "platform/controls/Controls.h"
#include "platform/filedialogs/FileBrowser.h"
#include "platform/input/Keys.h"
#include "platform/system/Clock.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "resources/BootwrenResources.h"
#include "tests/support/ShownText.h"
#include "tests/support/ViewFinder.h"
#include "tests/updater/support/UpdateLinkFixture.h"
#include "updater/pages/PageCurrent.h"
#include "updater/pages/PageDone.h"
#include "updater/pages/PageDump.h"
#include "updater/pages/PageMidi.h"
#include "updater/pages/PagePrepare.h"
#include "updater/pages/PageStart.h"
#include "updater/pages/PageStore.h"

#include <algorithm>
#include <typeinfo>

using namespace NSHarrowen;
using namespace NSBootwren;

namespace updatertest {

void WizardTest::SetUp()
{
    // Tests that call TearDown and SetUp again reuse the same fixture, so an alert box remembered
    // by a quit in an earlier round must not match a new alert.
    quitUnder_ = nullptr;
    BootwrenResources();
    // Another port first, which never answers, so the simulator's must be chosen.
    otherSynth.Faults().silent = true;
    otherPort = std::make_unique<sim::CSimUpdatePort>(otherSynth, "Another Port");
    port = std::make_unique<sim::CSimUpdatePort>(synth, kSimDeviceName);
    operator_ = std::make_unique<testsupport::TimerOperator>([this] { OperateAlerts(); });
    // Records each dialog's title and starting folder, then answers with the front path of
    // dialogAnswers. An empty list answers with no path, just as a cancel does.
    platform::SetFileDialogResponder([this](const platform::FileDialogRequest& request) -> std::optional<std::string> {
        fileDialogs.push_back(request.title);
        fileDialogFolders.push_back(request.initialFolder);
        if (dialogAnswers.empty())
            return std::nullopt;
        std::string path = dialogAnswers.front();
        dialogAnswers.erase(dialogAnswers.begin());
        return path;
    });
}

void WizardTest::TearDown()
{
    // Deletes windows from index 0 until the count reaches 0, which relies on each delete removing
    // its window from the list.
    if (app) {
        app->Exit();
        while (CountWindows() > 0)
            delete GetWindowAt(0);
        app.reset();
    }
    // Clears the responder before the operator and ports go, because its lambda captures this
    // fixture.
    platform::SetFileDialogResponder(nullptr);
    operator_.reset();
    port.reset();
    otherPort.reset();
}

void WizardTest::OperateAlerts()
{
    if (onOperatorTick)
        onOperatorTick();
    // Scans windows from the last index down and handles only the first live alert that has a
    // button 1. That is one alert per tick; any others wait for later ticks.
    for (int i = CountWindows() - 1; i >= 0; --i) {
        auto* box = dynamic_cast<CAlertBox*>(GetWindowAt(i));
        if (!box || box->IsMarkedForDeletion() || !box->GetButton(1))
            continue;
        // A Quit answer takes two ticks. The first records the alert and asks the desktop to quit;
        // the next finds the same box still open and presses Return without recording it again.
        if (alertAnswer == AlertAnswer::Quit && box == quitUnder_) {
            // The quit leaves the alert up, its message unread; the operator
            // reads it and answers.
            desktop.Host().PressKey(platform::kVKReturn);
            desktop.Host().ReleaseKey(platform::kVKReturn);
            return;
        }
        // Records the alert and what the page behind it shows before answering, since the answer
        // may close the alert or end the page.
        alerts.push_back(testsupport::FindView<CStaticTextView>(*box->GetRootView())->GetText());
        alertTimes.push_back(platform::NowMilliseconds());
        // The app or its page may already be gone here, so the first text is looked up only when
        // both exist. ShownTexts and BarValue handle that case themselves.
        const CStaticTextView* pageText = app && app->GetPage() ? FirstText() : nullptr;
        pageShownUnderAlerts.push_back(pageText ? testsupport::ShownText(*pageText) : std::string());
        pageTextsUnderAlerts.push_back(ShownTexts());
        pageBarUnderAlerts.push_back(BarValue());
        switch (alertAnswer) {
        case AlertAnswer::Button: {
            const platform::Rect r = platform::GetWindowRect(box->GetButton(1)->GetHandle());
            desktop.Host().Click({r.left + 5, r.top + 5});
            break;
        }
        case AlertAnswer::Return:
        case AlertAnswer::Escape: {
            const uint32_t key = alertAnswer == AlertAnswer::Return ? platform::kVKReturn : platform::kVKEscape;
            desktop.Host().PressKey(key);
            desktop.Host().ReleaseKey(key);
            break;
        }
        case AlertAnswer::Quit:
            quitUnder_ = box;
            desktop.Host().RequestQuit();
            break;
        }
        return;
    }
}

void WizardTest::BuildIn(const std::vector<uint8_t>* bytes)
{
    // Drops the old module before builtIn_ and entries_ are replaced, since its entry points into
    // them. A null argument leaves no built-in image.
    module_.reset();
    if (!bytes)
        return;
    // The fixture keeps its own copy, so the caller's vector may go away; Launch(image) passes a
    // local one.
    builtIn_ = *bytes;
    entries_ = std::make_unique<CResourceEntry[]>(1);
    entries_[0] = {"DATA", CBootwren::kImageResource, builtIn_.data(), builtIn_.size()};
    module_ = std::make_unique<CResourceModule>("SyntheticImage", std::span(entries_.get(), 1));
}

void WizardTest::Launch(const SyntheticImage& image)
{
    const std::vector<uint8_t> bytes = image.Bytes();
    BuildIn(&bytes);
    Launch();
}

void WizardTest::Launch()
{
    app = std::make_unique<CBootwren>();
    const platform::WindowHandle frame = app->CreateFrameWindow();
    platform::ShowWindow(frame, platform::ShowCommand::Show);
    desktop.Host().SetApplicationFocus(true);
    app->SetIdleInterval(50);
    // Pumping before Init handles the frame's own messages first; pumping again afterwards handles
    // whatever Init left queued before Launch returns.
    app->PumpWaiting(100000);
    app->Init();
    app->PumpWaiting(100000);
}

// One message at a time, each after the MIDI worker has handed on what came
// in: the link's sleeps pass on the virtual clock, not in real time.
void WizardTest::Step(uint64_t ms)
{
    // Time passes in whole 10 ms ticks: Step(50) makes 5 ticks, Step(15) makes 2 ticks (20 ms),
    // and Step(0) makes none.
    for (uint64_t passed = 0; passed < ms; passed += 10) {
        desktop.Host().Advance(10);
        port->Deliver();
        // Pumps messages one at a time until none is waiting. Before each one the MIDI worker must
        // have delivered its input, so replies are handled in the tick they arrive in.
        for (;;) {
            WaitForInputDelivery(port->Device());
            const uint64_t before = platform::NowMilliseconds();
            if (app->PumpWaiting(1) == 0)
                break;
            longestDispatchMs = std::max(longestDispatchMs, platform::NowMilliseconds() - before);
        }
    }
}

bool WizardTest::WaitForPage(int page, uint64_t limitMs)
{
    // The limit is counted in 10 ms steps, so the default of 20000 allows at most 2000 steps. The
    // page is checked before each step.
    for (uint64_t passed = 0; passed < limitMs && Page() != page; passed += 10)
        Step();
    return Page() == page;
}

platform::PixelBuffer WizardTest::OnScreen(platform::WindowHandle window)
{
    return testsupport::ScreenPixels(window);
}

int WizardTest::Page() const
{
    CWizardDialog* page = app ? app->GetPage() : nullptr;
    if (!page)
        return 0;
    // The page's dynamic type must equal one of the seven classes exactly. Their order in the
    // array gives the numbers, CPageStart 1 through CPageDone 7, and any other type gives 0.
    const std::type_info& type = typeid(*page);
    const std::type_info* pages[] = {&typeid(CPageStart),   &typeid(CPagePrepare), &typeid(CPageMidi),
                                     &typeid(CPageCurrent), &typeid(CPageDump),    &typeid(CPageStore),
                                     &typeid(CPageDone)};
    for (int i = 0; i < 7; ++i)
        if (type == *pages[i])
            return i + 1;
    return 0;
}

std::vector<std::string> WizardTest::Texts() const
{
    std::vector<std::string> texts;
    // Reads only direct children of the root view; the app and its page must exist.
    const CGroupView* root = app->GetPage()->GetRootView();
    for (int i = 0; i < root->CountChildren(); ++i)
        if (auto* text = dynamic_cast<CStaticTextView*>(root->GetChild(i)))
            texts.push_back(text->GetText());
    return texts;
}

std::vector<std::string> WizardTest::ShownTexts() const
{
    std::vector<std::string> texts;
    // Unlike Texts, an absent app or page gives an empty list, because OperateAlerts may call this
    // when no page is shown.
    const CGroupView* root = app && app->GetPage() ? app->GetPage()->GetRootView() : nullptr;
    for (int i = 0; root && i < root->CountChildren(); ++i)
        if (auto* text = dynamic_cast<CStaticTextView*>(root->GetChild(i)))
            texts.push_back(testsupport::ShownText(*text));
    return texts;
}

int WizardTest::InkRows(const CView& text)
{
    const platform::WindowHandle page = app->GetPage()->GetHandle();
    const platform::PixelBuffer shown = OnScreen(page);
    const platform::Rect client = platform::GetClientArea(page);
    const CRect f = text.GetFrame();
    int rows = 0;
    for (int y = f.top; y < f.bottom; ++y) {
        bool ink = false;
        for (int x = f.left; x < f.right && !ink; ++x) {
            // Frame coordinates are relative to the client area, so they are shifted by its
            // position within the window's pixels.
            const uint32_t p = shown.At(client.left + x, client.top + y);
            // A pixel counts as ink when red, green and blue are all below 0x60, so 0x505050
            // counts and 0x605050 does not. One ink pixel is enough to count its row.
            ink = ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
        }
        rows += ink ? 1 : 0;
    }
    return rows;
}

CStaticTextView* WizardTest::FirstText() const
{
    const CGroupView* root = app->GetPage()->GetRootView();
    for (int i = 0; i < root->CountChildren(); ++i)
        if (auto* text = dynamic_cast<CStaticTextView*>(root->GetChild(i)))
            return text;
    return nullptr;
}

int WizardTest::BarValue() const
{
    const CWizardDialog* page = app ? app->GetPage() : nullptr;
    const CGroupView* root = page ? page->GetRootView() : nullptr;
    for (int i = 0; root && i < root->CountChildren(); ++i)
        if (auto* bar = dynamic_cast<CProgressBarView*>(root->GetChild(i)))
            return bar->GetValue();
    // Returns -1 when there is no app, no page, or no progress bar among the root's direct
    // children.
    return -1;
}

CPushButtonView* WizardTest::NextButton() const
{
    // Matches both "Next >" and "Dump >"; Back's label is matched by its "< " start instead.
    return testsupport::FindControl<CPushButtonView>(*app->GetPage()->GetRootView(),
                                                     [](const std::string& label) { return label.ends_with(" >"); });
}

CPushButtonView* WizardTest::BackButton() const
{
    return testsupport::FindControl<CPushButtonView>(*app->GetPage()->GetRootView(),
                                                     [](const std::string& label) { return label.starts_with("< "); });
}

CPopupButtonView* WizardTest::MidiPopup(size_t which) const
{
    const std::vector<CPopupButtonView*> popups =
        testsupport::FindViews<CPopupButtonView>(*app->GetPage()->GetRootView());
    // Indexes the pop-ups in the order FindViews returns them; an index out of range gives null.
    return which < popups.size() ? popups[which] : nullptr;
}

CCheckBoxView* WizardTest::SafeBox() const
{
    return testsupport::FindControl<CCheckBoxView>(*app->GetPage()->GetRootView(), "Safe(Slower)");
}

CPushButtonView* WizardTest::CancelButton() const
{
    return testsupport::FindControl<CPushButtonView>(
        *app->GetPage()->GetRootView(), [](const std::string& label) { return label == "Cancel" || label == "Done"; });
}

CPushButtonView* WizardTest::ShownDefault() const
{
    CPushButtonView* shown = nullptr;
    for (CPushButtonView* button : testsupport::FindViews<CPushButtonView>(*app->GetPage()->GetRootView())) {
        // The default's face has a black outline where another's has its
        // light raised edge (left and top).
        const platform::PixelBuffer face = testsupport::ScreenPixels(button->GetHandle());
        // Needs the pixels at the middle of the left edge and the middle of the top edge both to
        // be 0. Faces smaller than 3 by 3 cannot be checked and are skipped.
        if (face.Width() < 3 || face.Height() < 3 || face.At(0, face.Height() / 2) != 0 ||
            face.At(face.Width() / 2, 0) != 0)
            continue;
        // A second match makes the result null at once.
        if (shown)
            return nullptr;
        shown = button;
    }
    return shown;
}

void WizardTest::Click(CNativeControlView* view)
{
    const platform::Rect r = platform::GetWindowRect(view->GetHandle());
    // Clicks 8 and 6 pixels inside the control, then handles every queued message and makes one 10
    // ms step so the link can follow.
    desktop.Host().Click({r.left + 8, r.top + 6});
    app->PumpWaiting(100000);
    Step();
}

void WizardTest::ClickNext()
{
    Click(NextButton());
}

void WizardTest::ClickBack()
{
    Click(BackButton());
}

void WizardTest::ClickCancel()
{
    Click(CancelButton());
}

void WizardTest::Key(uint32_t virtualKey)
{
    desktop.Host().PressKey(virtualKey);
    desktop.Host().ReleaseKey(virtualKey);
    app->PumpWaiting(100000);
    Step();
}

void WizardTest::Pick(CNativeControlView* popup, int index)
{
    const platform::Rect r = platform::GetWindowRect(popup->GetHandle());
    desktop.Host().Click({r.left + 30, r.top + 10});
    app->PumpWaiting(100000);
    // The list opens below the field with entries 16 pixels high, so entry 2 is hit at top +
    // kComboFieldHeight + 1 + 32 + 8, its middle row.
    const platform::Point p{r.left + 30, r.top + platform::kComboFieldHeight + 1 + index * 16 + 8};
    desktop.Host().MoveMouse(p);
    desktop.Host().Click(p);
    app->PumpWaiting(100000);
    Step();
}

void WizardTest::GoToCurrentPageExpectingPage(int expected, bool safe)
{
    // An ASSERT here ends only this helper; the caller goes on unless it checks for a fatal
    // failure.
    ASSERT_EQ(Page(), 1);
    ClickNext();
    ClickNext();
    ASSERT_EQ(Page(), 3);
    // Finds the simulator's ports by name in each menu, so their position among the other ports
    // does not matter.
    Pick(MidiPopup(0), FindPort(app->GetLink().GetInputMenu(), kSimDeviceName));
    Pick(MidiPopup(1), FindPort(app->GetLink().GetOutputMenu(), kSimDeviceName));
    if (safe)
        Click(SafeBox());
    ClickNext();
    ASSERT_EQ(Page(), expected);
}

bool WizardTest::IsQuitRequested() const
{
    // True from the moment a quit is requested, and still true once the run loop has been told to
    // leave.
    return app->GetRunState() == kRunStateQuitRequested || app->GetRunState() == kRunStateLeaveLoop;
}

} // namespace updatertest
