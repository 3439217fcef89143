// The browser's Synth page follows the current synthesizer: with two
// synthesizers, making the other one current (its slot button on the
// toolbar) shows that one's banks; a browser reopened at start shows the
// banks as soon as the synthesizer has told them.

#include "tests/dialogs/DialogsFixture.h"
#include "tests/dialogs/BrowserViews.h"
#include "tests/editor/ToolbarFixture.h"

#include "dialogs/browser/Browser.h"
#include "dialogs/browser/BrowserBar.h"
#include "dialogs/browser/BrowserPages.h"
#include "dialogs/browser/FlashListView.h"
#include "dialogs/browser/ScrollFlashListView.h"
#include "editor/controls/SlotButton.h"
#include "editor/floaters/WindowTogglerEx.h"
#include "editor/prefs/Preferences.h"
#include "editor/toolbar/TBWindow.h"
#include "editor/toolbar/tabs/TabBarView.h"
#include "simulator/SimVirtualPort.h"
#include "simulator/Simulator.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"
#include "synth/protocol/FlashMemory.h"

using namespace NSHarrowen;
using namespace dialogstest;

namespace {

// Each test plugs simulated synthesizers, stores patches in their flash before launch, then reads
// the browser's Synth page as its list rows.
class BrowserSynthPageTest : public DialogsTest {
protected:
    // Puts a patch with only a name into the simulated flash at this bank and location; it must
    // run before the program launches and scans.
    static void Store(Rig& rig, int bank, int location, const std::string& name)
    {
        sim::SimPatch patch;
        patch.name = name;
        rig.synth->Flash().Store(bank, location, patch);
    }
    // A port counts as scanned once it has settled and its flash scan has ended.
    bool Scanned(uint8_t port) { return Settle(port) && FlashScanEnded(port); }
    // The Synth page's rows without the bank headings: rfind at position 0 matches only text that
    // begins with "Bank".
    std::vector<std::string> SynthRows(CBrowser& browser)
    {
        std::vector<std::string> rows;
        for (const auto& item : browserviews::Flash(browser).GetItems())
            if (item->text.rfind("Bank", 0) != 0)
                rows.push_back(item->text);
        return rows;
    }
    // Clicks the view's middle through the host's real input, converting the window's coordinates
    // to the screen's, then steps 20 times so the click takes effect.
    void ClickCentre(const CABCWindow& window, const CView& view)
    {
        const CRect f = view.GetFrame();
        const CPoint p = window.ClientToScreen(CPoint((f.left + f.right) / 2, (f.top + f.bottom) / 2));
        desktop.Host().Click({p.x, p.y});
        Step(20);
    }
};

} // namespace

TEST_F(BrowserSynthPageTest, MakingAnotherSynthesizerCurrentShowsItsBanks)
{
    Rig& first = Plug(sim::SimModel::Kandrel, "First Synth");
    Rig& second = Plug(sim::SimModel::Kandrel, "Second Synth");
    Store(first, 1, 0, "Strings");
    Store(second, 2, 3, "Pads");
    LaunchWithPorts({first.device, second.device});
    // Both scans must end before the browser opens, or the page would list a half-read flash.
    ASSERT_TRUE(StepUntil([&] { return Scanned(0) && Scanned(1); }));
    ASSERT_EQ(Ports().GetCurrentPort(), 0);
    // The two flash maps changed as often: the change count alone does not
    // tell them apart.
    ASSERT_EQ(Ports().GetFlashMemory(0).GetChangeCount(), Ports().GetFlashMemory(1).GetChangeCount());

    PressCtrl('B');
    Step(20);
    CBrowser* browser = CWindowTogglerEx<CBrowser>::Get();
    ASSERT_NE(browser, nullptr);
    ClickCentre(*browser, browserviews::Tab(*browser, 1));
    ASSERT_TRUE(browserviews::ShowsSynthPage(*browser));
    // The page shows bank and location counted from 1: bank 1, location 0 reads "2-1".
    EXPECT_EQ(SynthRows(*browser), std::vector<std::string>{"2-1 : Strings"});

    // The second synthesizer's slot button makes port 1 current; bank 2, location 3 should then
    // read "3-4 : Pads".
    ClickCentre(GetToolbarWindow(), *editortest::ToolbarSlotButton(1, 0));
    ASSERT_TRUE(StepUntil([&] { return Ports().GetCurrentPort() == 1; }, 100));
    // Extra steps let the browser refill its list after the port changes.
    Step(100);
    EXPECT_EQ(SynthRows(*browser), std::vector<std::string>{"3-4 : Pads"});

    // Going back must show the first synthesizer's banks again, not a list kept from the second.
    ClickCentre(GetToolbarWindow(), *editortest::ToolbarSlotButton(0, 1));
    ASSERT_TRUE(StepUntil([&] { return Ports().GetCurrentPort() == 0; }, 100));
    Step(100);
    EXPECT_EQ(SynthRows(*browser), std::vector<std::string>{"2-1 : Strings"});
}

TEST_F(BrowserSynthPageTest, ABrowserReopenedAtStartListsTheBanksTheSynthesizerTold)
{
    Rig& rig = Plug(sim::SimModel::Kandrel, "Browsed Synth");
    Store(rig, 1, 0, "Strings");
    Store(rig, 0, 2, "Bells");
    // The preference makes the browser reopen at start, before any scan has ended.
    LaunchWithPorts({rig.device}, [](CPreferences& preferences) { preferences.browser.open = true; });
    ASSERT_TRUE(StepUntil([&] { return Scanned(0); }));
    Step(100);
    CBrowser* browser = CWindowTogglerEx<CBrowser>::Get();
    ASSERT_NE(browser, nullptr) << "the browser open at the last quit was not reopened";

    ClickCentre(*browser, browserviews::Tab(*browser, 1));
    ASSERT_TRUE(browserviews::ShowsSynthPage(*browser));
    // Bells in bank 0 comes before Strings in bank 1.
    EXPECT_EQ(SynthRows(*browser), (std::vector<std::string>{"1-3 : Bells", "2-1 : Strings"}));
}
