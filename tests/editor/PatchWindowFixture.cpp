#include "tests/editor/PatchWindowFixture.h"

#include "editor/clipboard/Clipboard.h"
#include "framework/drawing/FontSpec.h"
#include "framework/images/Bitmap.h"
#include "tests/support/BitmapPixels.h"

using namespace NSHarrowen;

namespace editortest {

CNewModuleButton::CNewModuleButton(CGroupView* parent, uint8_t type) : CView(parent, CRect(2, 2, 22, 22)), type_(type)
{ }

void CNewModuleButton::MouseDown(const CEvent&)
{
    // The drag carries the button's current type, so SetType must come before the press.
    GetModuleClipboard().BeginDragFromToolbar(this, type_);
}

bool SameScreen(const platform::PixelBuffer& a, const platform::PixelBuffer& b)
{
    // Buffers of different sizes never match; otherwise every pixel must be equal.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kLabelFill = 0xFFFFDF;

// A label's box as the area draws it, with the text centred in it.
platform::PixelBuffer LabelPicture(int width, int height, const std::string& text)
{
    CBitmap32 bitmap(width, height);
    const CRect box(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
    bitmap.FrameRect(box, CColor(0, 0, 0));
    CRect inside = box;
    // A one-pixel black frame around the fill, the shape LabelsShown scans for.
    inside.Deflate(1);
    bitmap.FillRect(inside, CColor(0xFF00, 0xFF00, 0xDF00));
    bitmap.DrawStringCentered(box, text.c_str(), GetStandardFont(), CColor(0, 0, 0));
    return testsupport::PixelsOf(bitmap);
}

} // namespace

std::vector<ShownLabel> LabelsShown(const platform::PixelBuffer& client, const CRect& within,
                                    const std::vector<std::string>& texts)
{
    const auto at = [&client](int x, int y) {
        // Reads off the buffer return a value with the top byte set, which matches neither colour,
        // so every scan stops at the buffer's edge.
        if (x < 0 || y < 0 || x >= client.Width() || y >= client.Height())
            return 0xFFFFFFFFu;
        // Masking drops the top byte so that only the colour is compared.
        return client.At(x, y) & 0xFFFFFFu;
    };
    const auto line = [&](int x0, int y0, int dx, int dy, int length) {
        for (int i = 0; i < length; ++i)
            if (at(x0 + i * dx, y0 + i * dy) != kBlack)
                return false;
        return true;
    };
    std::vector<ShownLabel> found;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) {
            // A top-left corner: black above and beside the first pixel of fill.
            if (at(x, y) != kBlack || at(x + 1, y + 1) != kLabelFill || at(x + 1, y) != kBlack ||
                at(x, y + 1) != kBlack)
                continue;
            // The text keeps clear of the first row and column inside.
            int right = x + 1;
            // Right and bottom come from running along the first row and column of fill until it
            // ends, so they land on the frame. For example, a corner at x=10 with fill through
            // x=40 gives right=41 and width=32.
            while (at(right, y + 1) == kLabelFill)
                ++right;
            int bottom = y + 1;
            while (at(x + 1, bottom) == kLabelFill)
                ++bottom;
            const int width = right - x + 1;
            const int height = bottom - y + 1;
            // All four sides must be unbroken black, or the candidate corner is skipped.
            if (!line(x, y, 1, 0, width) || !line(x, bottom, 1, 0, width) || !line(x, y, 0, 1, height) ||
                !line(right, y, 0, 1, height))
                continue;
            ShownLabel label{CRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(right + 1),
                                   static_cast<int16_t>(bottom + 1)),
                             ""};
            // The first text whose picture matches every pixel wins; with no match, or no texts,
            // the label's text stays "".
            for (const std::string& text : texts) {
                const platform::PixelBuffer expected = LabelPicture(width, height, text);
                bool same = true;
                for (int dy = 0; dy < height && same; ++dy)
                    for (int dx = 0; dx < width && same; ++dx)
                        same = at(x + dx, y + dy) == (expected.At(dx, dy) & 0xFFFFFFu);
                if (same) {
                    label.text = text;
                    break;
                }
            }
            found.push_back(label);
        }
    return found;
}

std::vector<std::string> LabelsOn(const std::vector<ShownLabel>& shown, CPoint point)
{
    std::vector<std::string> texts;
    // Where boxes overlap, the last one in scan order that holds the point starts the stack.
    const ShownLabel* last = nullptr;
    for (const ShownLabel& label : shown)
        if (label.box.Contains(point.x, point.y))
            last = &label;
    while (last) {
        texts.push_back(last->text);
        const ShownLabel* below = nullptr;
        for (const ShownLabel& label : shown)
            if (label.box.top > last->box.bottom - 1 && label.box.top <= last->box.bottom + 4 &&
                label.box.left < last->box.right && label.box.right > last->box.left)
                below = &label;
        last = below;
    }
    return texts;
}

void PatchWindowTest::SetUp()
{
    EditorTest::SetUp();
    Launch();
    PressCtrl('N');
    Step(100);
    ASSERT_FALSE(Patches().empty());
    CPatch& made = *Patches().front();
    CPatchHeader header = made.GetPatchHeader();
    // The split is changed through a copy of the header, then the layout is run again so that the
    // containers take it before any test starts.
    header.SetSplitPosition(300);
    made.SetPatchHeader(header);
    UseWindowOf(made);
    view->LayoutRootView();
    Step(20);
}

} // namespace editortest
