#pragma once

// The editor on a headless desktop with a virtual clock: the test works it
// as a user, with keys, menu commands and clicks, and an operator that
// answers the boxes the editor opens (from a timer, as modal runs keep
// dispatching).

#include "dialogs/common/EditorDialogs.h"
#include "editor/app/EditorApp.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/windows/Message.h"
#include "tests/support/HeadlessDesktop.h"
#include "tests/support/TempDir.h"
#include "tests/support/TimerOperator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NSHarrowen {
class CABCWindow;
class CMenuItemRecord;
} // namespace NSHarrowen
class CPatch;

namespace editortest {

class EditorTest : public ::testing::Test {
public:
    // Called from the operator's timer while a box runs modally.
    void Operate();

protected:
    EditorTest() = default;
    // The editor on a desktop of that size.
    EditorTest(int width, int height) : desktop(width, height) { }

    void SetUp() override;
    void TearDown() override;

    // Starts the editor as its run does: frame, Init, menu bar.
    // `beforeInit` runs once the application (and so its settings folder)
    // exists; `atInit` just before Init, the frame shown.
    void Launch(const std::function<void()>& beforeInit = {}, const std::function<void()>& atInit = {});
    void Pump();
    // Lets time pass in steps of 10 ms.
    void Step(uint64_t ms = 10);
    // Ctrl with a letter key, released again.
    void PressCtrl(uint32_t key);
    // The menu update the framework runs before a menu opens.
    void UpdateMenus();
    // Runs a command as a menu choice does.
    void Choose(uint32_t command);
    bool IsEnabled(uint32_t command);
    // The Edit menu's Undo or Redo, chosen when the menu enables it: false
    // when it is greyed. A driver that waits for the link after each edit
    // waits here too.
    virtual bool History(uint32_t command);
    // How many edits the Edit menu's Undo (Redo) can take in a row: chosen
    // until it greys, then Redo (Undo) chosen as often, so the front window
    // ends as it was.
    size_t UndoableSteps();
    size_t RedoableSteps();
    bool IsChecked(uint32_t command);
    std::vector<CPatch*> Patches() const;
    // Ctrl+N `count` times, as a person opens new patches: all patches then.
    std::vector<CPatch*> NewPatches(int count);
    // The operator answers the next name box as a person would: types the
    // text, then presses the key that ends it; `shown` gets what the box
    // showed before.
    void AnswerNameBox(const std::u32string& typed, uint32_t finalKey, std::string* shown = nullptr);
    // Ctrl+Q: true when the run loop is left.
    bool Quit();
    // A window's client area (0xRRGGBB) as the screen shows it in front: a
    // window behind its siblings (a patch window behind another) is raised
    // and painted at once, with no time passing and no message taken (an
    // idle step or an activation could change what it shows), read, and put
    // back behind the one that was in front.
    platform::PixelBuffer ClientPixels(platform::WindowHandle window);

    testsupport::ScopedConfigHome configHome;
    testsupport::HeadlessDesktop desktop;
    testsupport::TempDir folder;
    CEditorDialogs dialogs;
    std::unique_ptr<CEditorApp> app;
    // The operator's work for each box it finds open; it returns true when
    // it acted. Boxes it does not handle stay open until it does.
    std::function<bool(NSHarrowen::CABCWindow&)> operate;
    // Runs at every operator tick before it looks at the boxes (time for
    // the simulated synthesizers while a box runs modally).
    std::function<void()> onOperatorTick;
    // While it answers true the operator leaves every box open (someone
    // else acts while the box is up).
    std::function<bool()> holdBoxes;
    // What the operator saw: the messages of alert boxes, as the screen
    // shows them (a message not shown whole reads so).
    std::vector<std::string> alerts;

private:
    // `command` taken until it greys, then `back` as often.
    size_t StepsThere(uint32_t command, uint32_t back);

    std::unique_ptr<testsupport::TimerOperator> operator_;
};

} // namespace editortest
