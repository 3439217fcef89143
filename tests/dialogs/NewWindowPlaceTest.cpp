// New patch windows never open exactly over another: each takes a place that
// no other window's corner holds, whatever opened it (a new patch, the slots
// of a synthesizer found, those of a second one), on a large screen and on a
// small one, where the windows are cut to the patch area.

#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/SlotDialogViews.h"

#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "framework/windows/ABCWindow.h"
#include "patch/document/Patch.h"
#include "platform/input/Keys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPlacement.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"

#include <map>
#include <sstream>
#include <utility>

using namespace NSHarrowen;
using namespace dialogstest;

namespace {

struct ScreenSize {
    int width;
    int height;
};

class NewWindowPlaceTest : public DialogsTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    NewWindowPlaceTest() : DialogsTest(GetParam().width, GetParam().height) { }

    // The patch windows by title, in the order they opened.
    static std::vector<platform::WindowHandle> PatchWindows()
    {
        std::vector<platform::WindowHandle> windows;
        for (int i = 0; i < CountWindows(); ++i)
            if (GetWindowAt(i)->IsDocumentWindow() && !GetWindowAt(i)->IsMarkedForDeletion())
                windows.push_back(GetWindowAt(i)->GetHandle());
        return windows;
    }

    // Windows whose top-left corners coincide (as the window layer places
    // them in the patch area), by title; empty when every corner is its own.
    static std::string SharedCorners()
    {
        std::map<std::pair<int, int>, std::vector<std::string>> byCorner;
        for (const platform::WindowHandle window : PatchWindows()) {
            platform::WindowPlacement placement;
            EXPECT_TRUE(platform::GetWindowPlacement(window, placement));
            byCorner[{placement.normal.left, placement.normal.top}].push_back(platform::GetWindowText(window));
        }
        std::ostringstream out;
        for (const auto& [corner, titles] : byCorner)
            if (titles.size() > 1) {
                out << "at " << corner.first << "," << corner.second << ":";
                for (const std::string& title : titles)
                    out << " \"" << title << "\"";
                out << "; ";
            }
        return out.str();
    }

    // Every window's corner lies in the patch area, where its caption can
    // be taken.
    std::string CornersOutsideTheArea() const
    {
        const platform::Rect area = platform::GetClientRect(app->GetMDIClientHandle());
        std::ostringstream out;
        for (const platform::WindowHandle window : PatchWindows()) {
            const platform::Rect r = platform::GetWindowRectInParent(window);
            if (r.left < area.left || r.top < area.top || r.left >= area.right - 40 || r.top >= area.bottom - 40)
                out << "\"" << platform::GetWindowText(window) << "\" at " << r.left << "," << r.top << "; ";
        }
        return out.str();
    }

    bool SlotWindowsShown(uint8_t port)
    {
        const CSynth* synth = Ports().GetSynth(port);
        if (!synth || !synth->HasSettings())
            return false;
        for (uint8_t slot = 0; slot < Ports().GetSlotCount(port); ++slot) {
            CPatch* patch = List().FindPatchInSlot(port, slot);
            if (!patch || !patch->HasWindow())
                return false;
        }
        return true;
    }
};

} // namespace

TEST_P(NewWindowPlaceTest, NoNewPatchWindowOpensExactlyOverAnother)
{
    const std::string first = UniqueDeviceName("Placed First Synth");
    const std::string second = UniqueDeviceName("Placed Second Synth");
    LaunchWithPorts({first, second}, [](CPreferences& preferences) { preferences.autoUpload = true; });
    PressCtrl('N');
    Step(100);
    ASSERT_EQ(PatchWindows().size(), 1u);

    PlugAs(first);
    ASSERT_TRUE(StepUntil([&] { return SlotWindowsShown(0); }, 600)) << "the first synthesizer's slots did not open";
    PlugAs(second);
    ASSERT_TRUE(StepUntil([&] { return SlotWindowsShown(1); }, 600)) << "the second synthesizer's slots did not open";
    const size_t slots = Ports().GetSlotCount(0) + Ports().GetSlotCount(1);
    ASSERT_EQ(PatchWindows().size(), 1 + slots);
    EXPECT_EQ(SharedCorners(), "");

    // New asks where the patch goes: Local, as a person picks it.
    for (int i = 0; i < 3; ++i) {
        Script<CDialogSlot>({Do<CDialogSlot>([this](CDialogSlot& d) { Click(slotdialog::LocalButton(d)); }),
                             Do<CDialogSlot>([this](CDialogSlot&) { PressKey(platform::kVKReturn); })});
        PressCtrl('N');
        Step(100);
        ASSERT_TRUE(ScriptDone());
    }
    ASSERT_EQ(PatchWindows().size(), 4 + slots);
    EXPECT_EQ(SharedCorners(), "");
    EXPECT_EQ(CornersOutsideTheArea(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, NewWindowPlaceTest, ::testing::Values(ScreenSize{1600, 1000}, ScreenSize{800, 600}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
