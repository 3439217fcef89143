#include "tests/framework/WindowTestFixture.h"

#include "framework/drawing/Canvas.h"
#include "framework/drawing/Color.h"
#include "framework/drawing/DrawingContext.h"
#include "framework/views/View.h"
#include "platform/base/DroppedExceptions.h"

#include <stdexcept>

using namespace NSHarrowen;

namespace {

// A view that fails half-way through drawing, as a painter that throws
// would.
class CFailingView final : public CView {
public:
    CFailingView(CGroupView* parent, const CRect& frame) : CView(parent, frame) { }
    void Draw() override
    {
        CCanvas canvas(GetWindow());
        canvas.FillRect(GetFrame(), kRed);
        ++draws;
        throw std::runtime_error("painter failed");
    }
    int draws = 0;
};

class DrawingContextStackTest : public testsupport::WindowTest { };

} // namespace

// Whatever a failing view left on the window's drawing-context stack goes
// when the paint ends; the window draws on afterwards.
TEST_F(DrawingContextStackTest, APaintLeavesNoContextBehindWhenAViewFails)
{
    CDocumentWindow* window = OpenDocument();
    auto* view = new CFailingView(window->GetRootView(), CRect(10, 10, 50, 50));
    view->InvalidateFrame(false);
    Pump();
    ASSERT_GE(view->draws, 1);
    EXPECT_EQ(window->GetCurrentDrawingContext(), nullptr);
    const auto dropped = platform::TakeDroppedExceptions();
    ASSERT_FALSE(dropped.empty());
    EXPECT_EQ(dropped[0], "dropped in draw a window: std::runtime_error (painter failed)");

    // The window still paints: a second failure is handled the same way.
    view->InvalidateFrame(false);
    Pump();
    EXPECT_GE(view->draws, 2);
    EXPECT_EQ(window->GetCurrentDrawingContext(), nullptr);
    platform::TakeDroppedExceptions();
}
