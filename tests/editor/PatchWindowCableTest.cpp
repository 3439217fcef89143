// Cable gestures in the editor's patch window, as a person makes them: a
// drag from a jack toward the area's edge scrolls the area under the band,
// and Escape ends the drag; the screen then shows what a full repaint shows,
// the band gone and the net pressed no longer highlighted.
#include "tests/editor/PatchWindowFixture.h"

#include "panels/jacks/PnlHole.h"
#include "panels/panel/Module.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"
#include "platform/input/Keys.h"
#include "platform/windows/WindowPaint.h"
#include "synth/molecules/ModuleMolecules.h"

using namespace NSHarrowen;

namespace editortest {

namespace {

class PatchWindowCableTest : public PatchWindowTest {
protected:
    // The screen once the whole window is painted again.
    platform::PixelBuffer Repainted()
    {
        platform::InvalidateRect(view->GetHandle(), nullptr, false);
        Step(50);
        return Host().Screen();
    }
};

} // namespace

TEST_F(PatchWindowCableTest, EscapeAfterTheAreaScrolledUnderTheBandLeavesNoTrail)
{
    patch->ApplyModuleNew(CMModuleNew(1, 1, kConstant, 0, 0, "C"));
    // A second module far down, so that the area has room to scroll.
    patch->ApplyModuleNew(CMModuleNew(1, 2, kSmooth, 1, 40, "S"));
    Step(1000);
    auto& constant = dynamic_cast<CModule&>(*Area(1).FindModule(1));
    ASSERT_FALSE(constant.GetOutputs().empty());
    const CPoint from = constant.GetOutputs().front()->GetCenter();
    const CPoint edge(from.x + 150, Area(1).GetFrame().bottom - 4);
    Press(from);
    DragTo(from, edge);
    // Held in the bottom strip, the area scrolls down under the band.
    for (int i = 0; i < 20; ++i)
        MoveTo(CPoint(edge.x + (i % 2), edge.y));
    ASSERT_GT(Area(1).GetShownY(), 0);
    Key(platform::kVKEscape);
    Release(edge);
    const platform::PixelBuffer shown = Host().Screen();
    EXPECT_TRUE(SameScreen(shown, Repainted())) << "the band left pixels on the screen";
    EXPECT_EQ(Area(1).GetStore().GetCableCount(), 0u);
}

// Escape with the button still held ends the drag: the band goes, and so
// does the highlight the press gave the jack's net, as a release would take
// it.
TEST_F(PatchWindowCableTest, EscapeInADragFromAConnectedJackClearsItsNetsHighlight)
{
    patch->ApplyModuleNew(CMModuleNew(1, 1, kConstant, 0, 0, "C"));
    patch->ApplyModuleNew(CMModuleNew(1, 2, kSmooth, 1, 3, "S"));
    Step(1000);
    auto& constant = dynamic_cast<CModule&>(*Area(1).FindModule(1));
    auto& smooth = dynamic_cast<CModule&>(*Area(1).FindModule(2));
    ASSERT_FALSE(constant.GetOutputs().empty());
    ASSERT_FALSE(smooth.GetInputs().empty());
    const CPnlHole& out = *constant.GetOutputs().front();
    ASSERT_TRUE(patch->ConnectCable(1, out.GetJackAddress(), smooth.GetInputs().front()->GetJackAddress()));
    Step(50);
    const platform::PixelBuffer before = Host().Screen();
    const CPoint from = out.GetCenter();
    Press(from);
    Step(50);
    ASSERT_FALSE(SameScreen(Host().Screen(), before)) << "the press highlights the net";
    const CPoint away(from.x + 120, from.y + 60);
    DragTo(from, away);
    Key(platform::kVKEscape);
    Release(away);
    Step(50);
    EXPECT_TRUE(SameScreen(Host().Screen(), before)) << "the band or the net's highlight stays";
    EXPECT_TRUE(SameScreen(Host().Screen(), Repainted()));
    EXPECT_EQ(Area(1).GetStore().GetCableCount(), 1u);
}

} // namespace editortest
