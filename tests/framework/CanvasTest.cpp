/*
 * Tests the canvas drawing layer by drawing into an in-memory pixel buffer and reading the pixels
 * back. Each fixture test binds a CCanvas to a CPixelBufferPort that wraps a 40 x 30 buffer filled
 * with a paper colour. Helpers turn a band of the buffer into a "#"/"." string, or find the box of
 * all non-paper pixels, so the expectations state exact pixel coverage. Other tests probe the
 * port's device context with select-and-restore helpers to see which pen, brush or font a canvas
 * left selected. The rest check bitmap depths and byte layouts, the standard palette, and that
 * CGdiState puts the context's own objects back when it is destroyed.
 */
#include "framework/images/Bitmap.h"
#include "framework/drawing/Canvas.h"
#include "framework/base/Exceptions.h"
#include "framework/drawing/PixelBufferPort.h"
#include "framework/images/PixelFormat.h"
#include "platform/graphics/DrawingObjects.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NSHarrowen;

namespace {

// What a context has selected, learnt as the drawing code learns it: a
// select or set hands back what was there, which goes back at once.
std::shared_ptr<const platform::Pen> SelectedPen(platform::DeviceContext& dc)
{
    // The shared_ptr is compared by identity in the tests below, so equal results mean the very
    // same pen object is still selected, not merely one of the same colour.
    auto pen = dc.SelectPen(nullptr);
    dc.SelectPen(pen);
    return pen;
}
std::shared_ptr<const platform::Brush> SelectedBrush(platform::DeviceContext& dc)
{
    auto brush = dc.SelectBrush(nullptr);
    dc.SelectBrush(brush);
    return brush;
}
platform::BackgroundMode SelectedBackgroundMode(platform::DeviceContext& dc)
{
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    dc.SetBackgroundMode(mode);
    return mode;
}
platform::Rgb SelectedBackgroundColor(platform::DeviceContext& dc)
{
    const platform::Rgb color = dc.SetBackgroundColor(0);
    dc.SetBackgroundColor(color);
    return color;
}

// The paper colour differs from white, red, green and black, so any pixel that is drawn no longer
// matches it.
constexpr uint32_t kPaper = 0x102030;

// A 40 x 30 window surface filled with a known colour, and a canvas on it.
class CanvasTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the buffer exists before the port that
    // wraps it; swapping these two declarations would hand the port an unconstructed buffer.
    platform::PixelBuffer buffer{40, 30, kPaper};
    CPixelBufferPort port{buffer};

    uint32_t At(int x, int y) const { return buffer.At(x, y); }

    // "#" for pixels of colour, "." for paper, over a band of the buffer.
    std::string Picture(int x0, int y0, int x1, int y1, uint32_t color) const
    {
        // Rows run over y0..y1-1 and columns over x0..x1-1, so Picture(0, 0, 7, 6, c) gives six
        // lines of seven characters. A pixel that is neither the colour nor paper becomes '?', so
        // a stray shade fails the string comparison.
        std::string out;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                out += buffer.At(x, y) == color ? '#' : (buffer.At(x, y) == kPaper ? '.' : '?');
            out += '\n';
        }
        return out;
    }
    // Rows and columns that hold any pixel other than paper.
    platform::IntRect InkBounds() const
    {
        // Starts inverted so that the first ink pixel sets all four sides; right and bottom are
        // exclusive, so one pixel at (3,4) gives {3, 4, 4, 5}. With no ink the result stays
        // inverted, with right below left.
        platform::IntRect r{1000, 1000, -1, -1};
        for (int y = 0; y < buffer.Height(); ++y)
            for (int x = 0; x < buffer.Width(); ++x)
                if (buffer.At(x, y) != kPaper) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
};

TEST_F(CanvasTest, FrameRectOutlinesInsideAndFillRectLeavesRightAndBottomEdges)
{
    {
        // The canvas lives in its own block and is destroyed before the pixels are read.
        CCanvas canvas(&port);
        canvas.FrameRect(CRect(1, 1, 6, 5), kRed);
        canvas.FillRect(CRect(8, 1, 11, 3), kWhite);
    }
    // FrameRect(1,1,6,5) paints columns 1..5 and rows 1..4, which shows that right and bottom are
    // exclusive. FillRect(8,1,11,3) paints x 8..10 and y 1..2, and the second picture starts at x
    // 7.
    EXPECT_EQ(Picture(0, 0, 7, 6, 0xFF0000),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
    EXPECT_EQ(Picture(7, 0, 12, 4, 0xFFFFFF),
              ".....\n"
              ".###.\n"
              ".###.\n"
              ".....\n");
}

TEST_F(CanvasTest, FrameRectOfTenByTenTouchesZeroToNine)
{
    CCanvas canvas(&port);
    canvas.FrameRect(CRect(0, 0, 10, 10), kWhite);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(At(i, 0), 0xFFFFFFu);
        EXPECT_EQ(At(i, 9), 0xFFFFFFu);
        EXPECT_EQ(At(0, i), 0xFFFFFFu);
        EXPECT_EQ(At(9, i), 0xFFFFFFu);
    }
    // Column 10 and row 10 lie just past the exclusive edges and stay paper, as does the interior.
    EXPECT_EQ(At(10, 0), kPaper);
    EXPECT_EQ(At(0, 10), kPaper);
    EXPECT_EQ(At(5, 5), kPaper);
}

// One DrawLine call, given by its two ends, with pixels that must be white and pixels that must
// stay paper.
struct LineCase {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> painted;
    std::vector<std::pair<int, int>> notPainted;
};

TEST_F(CanvasTest, DrawLineEndPointRules)
{
    // Straight lines include both ends in either direction. Diagonals include the first point and
    // leave out the second: (2,2) to (6,6) paints 2..5 along the diagonal, and (6,6) stays paper.
    const LineCase cases[] = {
        // Vertical, drawn upwards: both ends.
        {5, 9, 5, 2, {{5, 2}, {5, 5}, {5, 9}}, {{5, 1}, {5, 10}}},
        // Horizontal, drawn leftwards: both ends.
        {9, 3, 2, 3, {{2, 3}, {9, 3}}, {{1, 3}, {10, 3}}},
        // A single point.
        {4, 4, 4, 4, {{4, 4}}, {{5, 4}, {4, 5}}},
        // Diagonal: first point in, second out.
        {2, 2, 6, 6, {{2, 2}, {3, 3}, {5, 5}}, {{6, 6}}},
        {6, 2, 2, 6, {{6, 2}, {3, 5}}, {{2, 6}}},
    };
    for (const LineCase& c : cases) {
        // The buffer is resized back to paper before each case, so ink from an earlier case cannot
        // satisfy a later one.
        buffer.Resize(40, 30, kPaper);
        {
            CCanvas canvas(&port);
            canvas.DrawLine(c.x1, c.y1, c.x2, c.y2, kWhite);
        }
        for (auto [x, y] : c.painted)
            EXPECT_EQ(At(x, y), 0xFFFFFFu)
                << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " at " << x << "," << y;
        for (auto [x, y] : c.notPainted)
            EXPECT_EQ(At(x, y), kPaper) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " at " << x << ","
                                        << y;
    }
}

TEST_F(CanvasTest, HorizontalAndVerticalLinesIncludeBothEnds)
{
    CCanvas canvas(&port);
    // The first argument is the fixed row 3 or column 20, and the ends come high first. Both ends
    // are painted, x 4..10 and y 2..8, and one paper pixel is checked beyond each end.
    canvas.DrawHorizontalLine(3, 10, 4, kWhite);
    canvas.DrawVerticalLine(20, 8, 2, kWhite);
    EXPECT_EQ(Picture(3, 3, 12, 4, 0xFFFFFF), ".#######.\n");
    EXPECT_EQ(Picture(20, 1, 21, 10, 0xFFFFFF), ".\n#\n#\n#\n#\n#\n#\n#\n.\n");
}

TEST_F(CanvasTest, InvertingTwiceRestoresThePixels)
{
    // A picture that is not uniform, so that a wrong pixel shows.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            buffer.Set(x, y, static_cast<uint32_t>(x * 0x050301 + y * 0x010709) & 0xFFFFFF);
    // A copy of the patterned buffer taken before any drawing; every later comparison is against
    // it.
    const platform::PixelBuffer before = buffer;
    CCanvas canvas(&port);
    // The list includes rectangles one pixel wide or high. For those only the full restore after
    // two inversions is checked, because the corner check below is skipped.
    for (const CRect& r : {CRect(2, 2, 12, 9), CRect(20, 5, 21, 6), CRect(25, 10, 26, 20), CRect(3, 20, 30, 21)}) {
        canvas.InvertFrameRect(r, kRed);
        if (r.Width() > 1 && r.Height() > 1) {
            EXPECT_NE(buffer.At(r.left, r.top), before.At(r.left, r.top)) << "the corner is inverted once";
        }
        canvas.InvertFrameRect(r, kRed);
        // ASSERT leaves the test at the first mismatch instead of reporting every pixel of the
        // buffer.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(buffer.At(x, y), before.At(x, y)) << x << "," << y;
    }
    canvas.InvertLine(1, 1, 30, 17, kBlack);
    canvas.InvertLine(1, 1, 30, 17, kBlack);
    // A white fill over the pattern reads back exactly white only if the canvas has left its
    // inverting mode.
    canvas.FillRect(CRect(0, 0, 1, 1), kWhite);
    EXPECT_EQ(At(0, 0), 0xFFFFFFu) << "drawing copies again after an inverted outline";
    // (5,5) lies inside the first rectangle's outline and off the inverted line, so it must keep
    // its patterned value.
    EXPECT_EQ(At(5, 5), before.At(5, 5));
}

TEST_F(CanvasTest, InvertedFrameInvertsEveryPixelOfTheOutline)
{
    CCanvas canvas(&port);
    // The outline covers columns 1..4 and rows 1..3. Each of its pixels, corners included, must
    // read paper XOR 0xFFFFFF, the inverse of paper, so no corner is inverted twice. The colour
    // argument plays no part in the result.
    canvas.InvertFrameRect(CRect(1, 1, 5, 4), kRed);
    EXPECT_EQ(Picture(0, 0, 6, 5, kPaper ^ 0xFFFFFF),
              "......\n"
              ".####.\n"
              ".#..#.\n"
              ".####.\n"
              "......\n");
}

TEST_F(CanvasTest, DrawingObjectsAreMadeOnlyWhenTheColourChanges)
{
    // A new object is a new one selected into the port's context.
    platform::DeviceContext& dc = port.GetDC();
    CCanvas canvas(&port);
    // The brush selected before the canvas fills anything, kept so the first fill can be shown to
    // replace it.
    const auto firstBrush = SelectedBrush(dc);
    canvas.FillRect(CRect(0, 0, 5, 5), kWhite); // the first fill makes a brush even in the default colour
    const auto white = SelectedBrush(dc);
    EXPECT_NE(white, firstBrush);
    canvas.FillRect(CRect(5, 5, 9, 9), kWhite);
    EXPECT_EQ(SelectedBrush(dc), white);
    canvas.FillRect(CRect(0, 0, 5, 5), kRed);
    EXPECT_NE(SelectedBrush(dc), white);

    // The first green line selects a green pen. Four more green lines and a green frame must leave
    // that same pen object selected.
    canvas.DrawLine(0, 0, 10, 0, kGreen);
    const auto green = SelectedPen(dc);
    for (int i = 1; i < 5; ++i)
        canvas.DrawLine(0, i, 10, i, kGreen);
    canvas.FrameRect(CRect(0, 0, 4, 4), kGreen);
    EXPECT_EQ(SelectedPen(dc), green);

    // The first metric query selects a font for the spec. Measuring and drawing with an equal spec
    // must not replace it.
    canvas.GetFontHeight(CFontSpec("Arial", 12));
    const auto arial = dc.CurrentFont();
    canvas.GetStringWidth("abc", CFontSpec("Arial", 12));
    canvas.DrawString(1, 20, "x", CFontSpec("Arial", 12), kBlack);
    EXPECT_EQ(dc.CurrentFont(), arial);
}

TEST_F(CanvasTest, StateSurvivesBetweenCanvasesOnOnePort)
{
    std::shared_ptr<const platform::Brush> grey;
    // Each pass makes a new canvas on the same port. Only the first pass records the grey brush,
    // and each later canvas must find it still selected.
    for (int i = 0; i < 3; ++i) {
        CCanvas canvas(&port);
        canvas.FillRect(CRect(i, 0, i + 1, 1), kGrey80);
        if (!grey)
            grey = SelectedBrush(port.GetDC());
        EXPECT_EQ(SelectedBrush(port.GetDC()), grey) << "the brush of the canvas before";
    }
}

TEST_F(CanvasTest, StringIsPlacedByItsBaseline)
{
    CCanvas canvas(&port);
    const CFontSpec font("Arial", 12);
    const int ascent = canvas.GetFontAscent(font);
    const int height = canvas.GetFontHeight(font);
    // The requested size 12 comes back as the full cell height, and the ascent must lie between 7
    // and 11.
    EXPECT_EQ(height, 12) << "the size is the cell height";
    EXPECT_GT(ascent, 6);
    EXPECT_LT(ascent, height);

    canvas.DrawString(3, 20, "Hg", font, kWhite);
    const platform::IntRect ink = InkBounds();
    // With the baseline at row 20, if the ascent were 10 the cell top would be row 10. The ink top
    // must then fall in rows 10..12, and the ink bottom must be above 20 and at most 22.
    EXPECT_GE(ink.top, 20 - ascent) << "nothing above the cell top";
    EXPECT_LE(ink.top, 20 - ascent + 2) << "the capital reaches near the cell top";
    EXPECT_GT(ink.bottom, 20) << "the descender goes below the baseline";
    EXPECT_LE(ink.bottom, 20 - ascent + height);
    EXPECT_GE(ink.left, 3);
    // One column beyond the measured width is allowed on the right.
    EXPECT_LE(ink.right, 3 + canvas.GetStringWidth("Hg", font) + 1);

    // The capital sits on the baseline: ink in row 19, none in row 20 under "H".
    bool inkAbove = false, inkOn = false;
    // Only the columns under "H" are scanned, so the descender of "g" cannot put ink in row 20.
    const int hWidth = canvas.GetStringWidth("H", font);
    for (int x = 3; x < 3 + hWidth; ++x) {
        inkAbove |= At(x, 19) != kPaper;
        inkOn |= At(x, 20) != kPaper;
    }
    EXPECT_TRUE(inkAbove);
    EXPECT_FALSE(inkOn);
}

TEST_F(CanvasTest, TheCellTopLiesAscentAboveTheBaseline)
{
    CCanvas canvas(&port);
    const CFontSpec font("Arial", 12);
    const int ascent = canvas.GetFontAscent(font);
    // With an opaque background the text fills its whole cell, which shows the cell exactly.
    canvas.GetDC()->SetBackgroundMode(platform::BackgroundMode::Opaque);
    canvas.GetDC()->SetBackgroundColor(0x00FF00);
    canvas.DrawString(5, 20, "x", font, kWhite);
    const int width = canvas.GetStringWidth("x", font);
    std::string column;
    for (int y = 0; y < 30; ++y)
        column += At(5, y) == kPaper ? '.' : '#';
    // For an ascent of 10, column 5 reads 10 paper rows, then 12 painted rows, then 8 paper rows,
    // for 30 in all.
    EXPECT_EQ(column,
              std::string(static_cast<size_t>(20 - ascent), '.') + std::string(12, '#') +
                  std::string(static_cast<size_t>(30 - (20 - ascent) - 12), '.'));
    // The painted cell spans exactly the measured width, from x 5 to x 5 + width - 1.
    EXPECT_NE(At(5 + width - 1, 20 - ascent), kPaper);
    EXPECT_EQ(At(5 + width, 20 - ascent), kPaper);
    EXPECT_EQ(At(4, 20 - ascent), kPaper);
}

TEST_F(CanvasTest, StandardFontHasTheSmallestSizeOfTheOriginalFace)
{
    CCanvas canvas(&port);
    // The standard font measures 13 pixels high.
    EXPECT_EQ(canvas.GetFontHeight(GetStandardFont()), 13);
    EXPECT_GT(canvas.GetStringWidth("Patch", GetStandardFont()), 20);
    EXPECT_GT(canvas.GetStringWidth("Patch", CFontSpec("Arial", 14, 1, 0, 0)),
              canvas.GetStringWidth("Patch", CFontSpec("Arial", 14)))
        << "bold is wider";
}

TEST_F(CanvasTest, CentredStringsAndStringsInRectangles)
{
    CCanvas canvas(&port);
    const CFontSpec font("Arial", 12);
    const int width = canvas.GetStringWidth("II", font);
    // The ink's horizontal centre must lie within 1.5 of 20. The vertical check allows 3 pixels.
    canvas.DrawStringCentered(CRect(0, 0, 40, 30), "II", font, kWhite);
    platform::IntRect ink = InkBounds();
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 20.0, 1.5);
    // Integer division: a width of 6 gives a lower bound of 17.
    EXPECT_GE(ink.left, (40 - width) / 2);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 15.0, 3.0);

    buffer.Resize(40, 30, kPaper);
    canvas.DrawStringInRect(CRect(10, 0, 40, 30), "I", font, kWhite);
    ink = InkBounds();
    // Drawn in a rectangle whose left edge is 10, the ink must begin 2 to 4 pixels inside it.
    EXPECT_GE(ink.left, 12);
    EXPECT_LE(ink.left, 14);
}

TEST_F(CanvasTest, TextInRectangleWrapsAndStaysInside)
{
    CCanvas canvas(&port);
    const CFontSpec font("Arial", 12);
    canvas.DrawTextInRect(CRect(2, 2, 30, 25), "one two", font, kWhite);
    const platform::IntRect ink = InkBounds();
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.right, 30);
    // "one two" cannot fit on one 28-pixel line, so the ink must reach past the first 12-pixel
    // line.
    EXPECT_GT(ink.bottom, 2 + 12) << "two lines";
    EXPECT_LE(ink.bottom, 25);

    buffer.Resize(40, 30, kPaper);
    // At 10 pixels wide no whole word of W's fits, so the word itself must break between
    // characters.
    canvas.DrawTextInRect(CRect(2, 2, 12, 28), "WWWWWW", font, kWhite);
    EXPECT_LE(InkBounds().right, 12) << "a long word breaks between characters";
    EXPECT_GT(InkBounds().bottom, 14);
}

// A path wider than a line starts on the line of the words before it and
// breaks after one of its folders, not inside a name; the measured height
// is that of the lines drawn.
TEST_F(CanvasTest, APathTooWideForALineBreaksAfterAFolder)
{
    CCanvas canvas(&port);
    const CFontSpec font("Arial", 12);
    const std::string first = "to /home/gerard/";
    const std::string rest = "patches/Pad.pch";
    // Each half fits alone at this width, with one pixel spare. The "\r" in the first drawing
    // forces the break explicitly, and the joined text must wrap to the very same picture.
    const int width =
        std::max(canvas.GetStringWidth(first.c_str(), font), canvas.GetStringWidth(rest.c_str(), font)) + 1;
    const CRect rect(0, 0, width, 60);
    buffer.Resize(width, 60, kPaper);
    canvas.DrawTextInRect(rect, (first + "\r" + rest).c_str(), font, kWhite);
    const std::string twoLines = Picture(0, 0, width, 60, 0xFFFFFF);
    buffer.Resize(width, 60, kPaper);
    canvas.DrawTextInRect(rect, (first + rest).c_str(), font, kWhite);
    EXPECT_EQ(Picture(0, 0, width, 60, 0xFFFFFF), twoLines);
    // The measured height must equal the two lines that were drawn.
    EXPECT_EQ(canvas.MeasureTextInRect(rect, (first + rest).c_str(), font), 2 * canvas.GetFontHeight(font));
}

TEST_F(CanvasTest, OriginMovesDrawing)
{
    CCanvas canvas(&port);
    // The origin (10,5) maps canvas point (10,5) to buffer pixel (0,0). The fill of x 10..11 in
    // row 5 therefore lands on buffer x 0..1 in row 0.
    canvas.SetOrigin(10, 5);
    EXPECT_EQ(canvas.GetOrigin(), CPoint(10, 5));
    canvas.FillRect(CRect(10, 5, 12, 6), kWhite);
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(1, 0), 0xFFFFFFu);
    EXPECT_EQ(At(2, 0), kPaper);
}

TEST_F(CanvasTest, ClipRegionLimitsEveryOperation)
{
    // The clip is two 10 x 10 squares, x 0..9 and x 20..29, both in rows 0..9.
    platform::Region clip(platform::IntRect{0, 0, 10, 10});
    clip.CombineWith(platform::Region({20, 0, 30, 10}), platform::RegionOp::Or);
    port.GetDC().SelectClip(&clip);
    CCanvas canvas(&port);
    canvas.FillRect(CRect(0, 0, 40, 30), kWhite);
    canvas.DrawLine(0, 15, 39, 15, kWhite);
    canvas.DrawString(0, 25, "Hello", CFontSpec("Arial", 12), kWhite);
    // The line in row 15 and the text at baseline 25 both lie outside the clip. Every pixel's ink
    // must match clip membership exactly.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(At(x, y) != kPaper, clip.Contains(x, y)) << x << "," << y;

    // The system clip (a window's update region) narrows further.
    buffer.Resize(40, 30, kPaper);
    // Intersected with system clip x 5..24, only x 5..9 and x 20..24 remain, as row 0 shows.
    port.GetDC().SetSystemClip(platform::Region({5, 0, 25, 30}));
    canvas.FillRect(CRect(0, 0, 40, 30), kWhite);
    EXPECT_EQ(Picture(0, 0, 30, 1, 0xFFFFFF), ".....#####..........#####.....\n");
}

TEST_F(CanvasTest, BitmapsAreCanvasesAndBlitBetweenDepths)
{
    for (int depth : {16, 24, 32}) {
        auto bitmap = CreateBitmapOfDepth(6, 4, depth);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetDepth(), depth);
        bitmap->FillRect(CRect(0, 0, 6, 4), kWhite);
        bitmap->FillRect(CRect(1, 1, 3, 3), kRed);
        bitmap->DrawLine(5, 0, 5, 3, kGreen);

        buffer.Resize(40, 30, kPaper);
        CCanvas canvas(&port);
        canvas.DrawBitmap(10, 10, *bitmap);
        EXPECT_EQ(At(10, 10), 0xFFFFFFu) << depth;
        EXPECT_EQ(At(11, 11), 0xFF0000u) << depth;
        // At 16 bits the green channel is stored in 5 bits and widened back to 8, so it reads back
        // differently than at 24 and 32 bits.
        EXPECT_EQ(At(15, 13), depth == 16 ? 0x00CE00u : 0x00CC00u) << depth << " (5 bits widen to 8)";
        EXPECT_EQ(At(16, 10), kPaper);
        // The last four arguments pick the 2 x 2 red square at (1,1) and copy it to (0,0).
        canvas.DrawBitmapPart(0, 0, *bitmap, 1, 1, 2, 2);
        EXPECT_EQ(Picture(0, 0, 3, 3, 0xFF0000), "##.\n##.\n...\n");
    }
    // Depth 8 is not offered by CreateBitmapOfDepth and yields an empty result.
    EXPECT_FALSE(CreateBitmapOfDepth(4, 4, 8));
}

TEST(Bitmap, RowsArePaddedAndSixteenBitPixelsAreFiveFiveFive)
{
    CBitmap24 b24(3, 2);
    // Rows are padded to four bytes: 3 pixels x 3 bytes = 9 becomes 12, and 3 x 2 = 6 becomes 8.
    EXPECT_EQ(b24.GetRowBytes(), 12);
    CBitmap16 b16(3, 2);
    EXPECT_EQ(b16.GetRowBytes(), 8);
    b16.FillRect(CRect(0, 0, 1, 1), CColor(0xFF00, 0x8000, 0x0800));
    uint8_t* p = b16.LockPixels();
    // Each 16-bit component keeps its top 5 bits: 0xFF00 gives 31, 0x8000 gives 16 and 0x0800
    // gives 1. Red sits in bits 10..14, and the pixel is stored low byte first.
    EXPECT_EQ(p[0] | (p[1] << 8), (31 << 10) | (16 << 5) | 1);
    b16.UnlockPixels(p);
    // UnlockPixels clears the caller's pointer.
    EXPECT_EQ(p, nullptr);

    CBitmap32 b32(2, 2);
    b32.FillRect(CRect(0, 0, 2, 2), CColor(0x1200, 0x3400, 0x5600));
    p = b32.LockPixels();
    // 32-bit pixels are stored blue, green, red, then a zero byte.
    EXPECT_EQ(p[0], 0x56);
    EXPECT_EQ(p[1], 0x34);
    EXPECT_EQ(p[2], 0x12);
    EXPECT_EQ(p[3], 0);
    b32.UnlockPixels(p);
    EXPECT_EQ(b32.GetFrame(), CRect(0, 0, 2, 2));
    b32.SetOrigin(5, 6);
    // The frame keeps its 2 x 2 size and moves to the new origin (5,6).
    EXPECT_EQ(b32.GetFrame(), CRect(5, 6, 7, 8));

    // A zero width is rejected with XOutOfMemory.
    EXPECT_THROW(CBitmap32(0, 5), XOutOfMemory);
}

TEST(Bitmap, EightBitBitmapsDrawWithTheNearestPaletteColour)
{
    const CPalette palette;
    CBitmap8 bitmap(4, 4, palette);
    bitmap.FillRect(CRect(0, 0, 4, 4), CColor(0xFE00, 0x0100, 0x0000));
    uint8_t* p = bitmap.LockPixels();
    // A colour with no exact entry is drawn as the nearest palette index.
    EXPECT_EQ(p[0], 249) << "standard red lies in entry 246 + 3";
    bitmap.UnlockPixels(p);
}

TEST(Palette, StandardLayout)
{
    const auto colors = CPalette().GetColors();
    EXPECT_EQ(colors[7], CColor(0xC000, 0xC000, 0xC000));
    EXPECT_EQ(colors[9], CColor(0xA600, 0xCA00, 0xF000));
    EXPECT_EQ(colors[10], kBlack);
    EXPECT_EQ(colors[245], kBlack);
    EXPECT_EQ(colors[246], CColor(0xFF00, 0xFB00, 0xF000));
    EXPECT_EQ(colors[255], CColor(0xFF00, 0xFF00, 0xFF00));

    const CPixelFormat format(8);
    // The colour map is indexed as [channel][entry]: entry 9 reads 0xF0 in row 0 and 0xA6 in row
    // 2.
    EXPECT_EQ(format.GetColorMap()[2][255], 0xFF) << "rows are blue, green, red";
    EXPECT_EQ(format.GetColorMap()[0][9], 0xF0);
    EXPECT_EQ(format.GetColorMap()[2][9], 0xA6);
    // A 32-bit format has no palette.
    EXPECT_EQ(CPixelFormat(32).GetPalette(), nullptr);
}

} // namespace

namespace {

TEST(GdiState, GivesTheContextItsOwnObjectsBackAndStartsTransparent)
{
    platform::PixelBuffer buffer(4, 4);
    platform::DeviceContext dc(buffer);
    // The context's own pen, brush and a chosen font are recorded so they can be compared once the
    // state is gone.
    const auto pen = SelectedPen(dc);
    const auto brush = SelectedBrush(dc);
    const auto font = platform::Font::Create({"Arial", 20});
    dc.SelectFont(font);
    {
        CGdiState state(&dc);
        // While the state exists, the background mode is transparent, the background colour is
        // white and the text colour is 0.
        EXPECT_EQ(SelectedBackgroundMode(dc), platform::BackgroundMode::Transparent);
        EXPECT_EQ(SelectedBackgroundColor(dc), 0xFFFFFFu);
        EXPECT_EQ(dc.TextColor(), 0u);
        state.SetPenColor(kRed);
        state.SetFillColor(kGreen);
        // Only the last fill colour remains selected.
        state.SetFillColor(kRed);
        state.SetFont(CFontSpec("Arial", 12));
        EXPECT_EQ(SelectedPen(dc)->Color(), 0xFF0000u);
        EXPECT_EQ(SelectedBrush(dc)->Color(), 0xFF0000u);
        EXPECT_EQ(state.GetTextMetrics().height, 12);
        EXPECT_NE(dc.CurrentFont(), font);
    }
    // Destroying the state selects the context's original pen, brush and font again.
    EXPECT_EQ(SelectedPen(dc), pen);
    EXPECT_EQ(SelectedBrush(dc), brush);
    EXPECT_EQ(dc.CurrentFont(), font);
}

} // namespace
