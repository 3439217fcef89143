// What the graphs put on the screen: when they redraw, the fill below
// their outline, the primitives' pieces, and a gallery of every graph.
#include "tests/panels/GraphTestFixture.h"

#include "framework/drawing/Canvas.h"
#include "framework/images/Bitmap.h"
#include "panels/graphs/GraphColors.h"
#include "panels/graphs/GraphSurface.h"
#include "panels/graphs/PnlEqMidGraph.h"
#include "panels/graphs/PnlGraphABC.h"
#include "panels/graphs/PnlNormalFilterGraph.h"
#include "panels/graphs/PnlPhaserGraph.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/graphics/PngWriter.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "synth/molecules/ModuleMolecules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

namespace {

using NSHarrowen::CPoint;
using NSHarrowen::CRect;

constexpr uint8_t kFilterE = 51;
constexpr uint8_t kPhaser = 102;
constexpr uint8_t kEqMid = 103;

constexpr uint32_t kBackground = 0x008080;
constexpr uint32_t kFill = 0xC0DCC0;
constexpr uint32_t kOutline = 0x000000;

class GraphDrawingTest : public paneltest::GraphTest {
protected:
    platform::PixelBuffer Shot()
    {
        Redraw();
        return platform::CaptureWindow(window->GetHandle());
    }
    // The pixel at a point of the window's client area.
    uint32_t At(const platform::PixelBuffer& shot, int x, int y) const
    {
        const platform::Rect client = platform::GetClientArea(window->GetHandle());
        return shot.At(client.left + x, client.top + y) & 0xFFFFFF;
    }
    // Below the first outline pixel of a column everything is fill or
    // outline; above it, and in a column without one, nothing is fill.
    void ExpectFilledBelowTheOutline(const NSHarrowen::CView& graph, const std::string& what)
    {
        const platform::PixelBuffer shot = Shot();
        CRect inner = graph.GetFrame();
        inner.Deflate(1);
        for (int x = inner.left; x < inner.right; ++x) {
            bool below = false;
            for (int y = inner.top; y < inner.bottom; ++y) {
                const uint32_t pixel = At(shot, x, y);
                if (below) {
                    ASSERT_TRUE(pixel == kFill || pixel == kOutline) << what << " at " << x << "," << y;
                } else {
                    ASSERT_NE(pixel, kFill) << what << " at " << x << "," << y;
                    below = pixel == kOutline;
                }
            }
        }
    }
};

// A mark put on the screen over the graph, past any paint, stays until the
// graph is drawn again.
TEST_F(GraphDrawingTest, AGraphRedrawsOnlyWhenOneOfItsValuesChanged)
{
    CModule& eq = AddModule(kEqMid, 1);
    auto& bell = Item<CPnlEqMidGraph>(eq);
    CRect inner = bell.GetFrame();
    inner.Deflate(1);
    EXPECT_EQ(paneltest::Differences(Capture(inner), paneltest::PenPicture(inner.Width(), inner.Height(), "")).empty(),
              false)
        << "the first update draws";
    constexpr uint32_t kMark = 0xFF00FF;
    const auto marked = [&] {
        const platform::PixelBuffer shown = Capture(inner);
        int count = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                count += (shown.At(x, y) & 0xFFFFFF) == kMark;
            }
        }
        return count;
    };
    {
        NSHarrowen::CCanvas canvas(window);
        canvas.FillRect(inner, NSHarrowen::CColor(0xFF00, 0, 0xFF00));
    }
    const int all = inner.Width() * inner.Height();
    ASSERT_EQ(marked(), all);
    SetValues(1, {{3, 20}}); // a parameter the graph does not show
    Redraw();
    EXPECT_EQ(marked(), all) << "the graph was drawn again";
    SetValues(1, {{1, 100}});
    Redraw();
    EXPECT_EQ(marked(), 0) << "the graph was not drawn again";
}

TEST_F(GraphDrawingTest, TheFillCoversWhatLiesBelowTheOutline)
{
    CModule& eq = AddModule(kEqMid, 1);
    auto& bell = Item<CPnlEqMidGraph>(eq);
    for (const uint8_t gain : {uint8_t{64}, uint8_t{127}, uint8_t{0}}) {
        SetValues(1, {{0, 64}, {1, gain}, {2, 60}});
        ExpectFilledBelowTheOutline(bell, "bell " + std::to_string(gain));
    }
    CModule& phaser = AddModule(kPhaser, 2, 0, 5);
    SetValues(2, {{7, 90}, {5, 100}, {6, 3}});
    ExpectFilledBelowTheOutline(Item<CPnlPhaserGraph>(phaser), "phaser");
    CModule& filter = AddModule(kFilterE, 3, 0, 10);
    for (const uint8_t type : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        SetValues(3, {{3, 70}, {6, 100}, {0, type}});
        ExpectFilledBelowTheOutline(Item<CPnlNormalFilterGraph>(filter), "filter " + std::to_string(type));
    }
}

TEST_F(GraphDrawingTest, FillSpotPixels)
{
    CModule& eq = AddModule(kEqMid, 1);
    auto& bell = Item<CPnlEqMidGraph>(eq);
    // Gain 64: the outline runs along the axis at y = 15 of the surface.
    SetValues(1, {{0, 64}, {1, 64}, {2, 60}});
    const CPoint origin = Inside(bell, 1, 1);
    const auto pixel = [&](int x, int y) { return PixelAt(CPoint(origin.x + x, origin.y + y)); };
    EXPECT_EQ(pixel(10, 5), kBackground);
    EXPECT_EQ(pixel(10, 15), kOutline);
    EXPECT_EQ(pixel(10, 16), kFill);
    EXPECT_EQ(pixel(40, 28), kFill);
    // The frame's sunken bevel.
    EXPECT_EQ(PixelAt(Inside(bell, 0, 0)), 0x7D7D7Du);

    // A low-pass at the lowest frequency ends its slope at x = 28: the
    // columns to its right have no outline and keep the background.
    CModule& filter = AddModule(kFilterE, 2, 0, 10);
    auto& response = Item<CPnlNormalFilterGraph>(filter);
    SetValues(2, {{3, 0}, {6, 0}, {0, 0}, {1, 0}, {7, 0}, {9, 0}});
    const CPoint inner = Inside(response, 1, 1);
    EXPECT_EQ(PixelAt(CPoint(inner.x + 10, inner.y + 20)), kFill);
    EXPECT_EQ(PixelAt(CPoint(inner.x + 45, inner.y + 20)), kBackground);
    EXPECT_EQ(PixelAt(CPoint(inner.x + 45, inner.y + 14)), 0xC0C0C0u);
}

// The primitives on the graph surface, each drawn alone on a clear surface:
// a Bezier segment is ten straight pieces, and a path's segments join end
// to end.
TEST_F(GraphDrawingTest, BezierSegmentsAreTenPiecesAndPathsJoinEndToEnd)
{
    CModule& eq = AddModule(kEqMid, 1);
    CPnlGraphABC& graph = Item<CPnlEqMidGraph>(eq);
    const GraphPoint points[13] = {{0, 0},   {10, 0},  {10, 10}, {20, 10}, {30, 10}, {30, 20}, {40, 20},
                                   {50, 20}, {50, 30}, {60, 30}, {70, 30}, {70, 40}, {80, 40}};
    const auto unlike = [](const std::function<void()>& draw, std::string_view path) {
        NSHarrowen::CBitmap32& surface = GetGraphBitmap();
        surface.FillRect(surface.GetFrame(), GraphColors::kBackground);
        draw();
        return paneltest::Differences(paneltest::PixelsOf(surface),
                                      paneltest::PenPicture(surface.GetWidth(), surface.GetHeight(), path));
    };
    EXPECT_EQ(unlike([&] { graph.DrawBezierSegment(points, GraphColors::kCurve); },
                     "M0,0 L3,0c L5,1c L7,2c L8,4c L10,5c L12,6c L13,8c L15,9c L17,10c L20,10c"),
              "");
    EXPECT_EQ(unlike([&] { graph.DrawOutlineBezierPath(points, 13); },
                     "M0,0 L3,0o L5,1o L7,2o L8,4o L10,5o L12,6o L13,8o L15,9o L17,10o L20,10o "
                     "L23,10o L25,11o L27,12o L28,14o L30,15o L32,16o L33,18o L35,19o L37,20o L40,20o "
                     "L43,20o L45,21o L47,22o L48,24o L50,25o L52,26o L53,28o L55,29o L57,30o L60,30o "
                     "L63,30o L65,31o L67,32o L68,34o L70,35o L72,36o L73,38o L75,39o L77,40o L80,40o"),
              "");
    // From the pen: the first segment starts at the pen, the next at the
    // first's end.
    EXPECT_EQ(unlike(
                  [&] {
                      graph.MoveTo(5, 5);
                      graph.DrawOutlineBezierFromPen(points, 6);
                  },
                  "M5,5 L4,4o L4,3o L4,2o L5,2o L6,2o L7,2o L8,4o L9,5o L10,7o L10,10o "
                  "L13,10o L16,10o L19,10o L21,11o L24,11o L26,12o L28,13o L29,15o L30,17o L30,20o"),
              "");
    // Too few points for a segment draw nothing rather than read on.
    EXPECT_EQ(unlike(
                  [&] {
                      graph.DrawOutlineBezierPath(points, 3);
                      graph.DrawOutlineBezierFromPen(points, 2);
                  },
                  ""),
              "");
}

TEST_F(GraphDrawingTest, AnArcBetweenPointsOfOneAngleOnlyCloses)
{
    CModule& eq = AddModule(kEqMid, 1);
    CPnlGraphABC& graph = Item<CPnlEqMidGraph>(eq);
    NSHarrowen::CBitmap32& surface = GetGraphBitmap();
    surface.FillRect(surface.GetFrame(), GraphColors::kBackground);
    graph.MoveTo(0, 10);
    graph.DrawArc(0, 0, 20, 20, 30, 10, 40, 10, 20, 10);
    // Only the closing line, from the "to" point back to the pen.
    EXPECT_EQ(paneltest::Differences(paneltest::PixelsOf(surface),
                                     paneltest::PenPicture(surface.GetWidth(), surface.GetHeight(), "M20,10 L0,10c")),
              "");
}

TEST_F(GraphDrawingTest, GalleryOfEveryGraphAtItsTypesDefaults)
{
    const struct {
        uint8_t type;
        const char* name;
    } types[] = {{20, "ADSR"},    {84, "AD"},      {23, "ModEnv"},   {46, "AHD"},        {52, "MultiEnv"},
                 {51, "Filter"},  {92, "Classic"}, {102, "Phaser"},  {108, "Vocoder"},   {103, "EqMid"},
                 {104, "EqHiLo"}, {24, "LFOA"},    {25, "LFOB"},     {80, "SlaveLFOA"},  {61, "DistA"},
                 {62, "DistB"},   {74, "Wrap"},    {115, "AmpProc"}, {21, "Compressor"}, {105, "Expander"},
                 {90, "NoteSeq"}};
    constexpr int kCellWidth = 212;
    constexpr int kCellHeight = 80;
    constexpr int kColumns = 3;
    platform::PixelBuffer gallery(kCellWidth * kColumns, kCellHeight * 7, 0xFFFFFF);
    int cell = 0;
    for (const auto& t : types) {
        CModule& module = AddModule(t.type, 1);
        CPnlGraphABC& graph = Item<CPnlGraphABC>(module);
        const CRect frame = graph.GetFrame();
        const platform::PixelBuffer shot = Shot();
        EXPECT_EQ(At(shot, frame.left, frame.top), 0x7D7D7Du) << t.name;
        const int left = (cell % kColumns) * kCellWidth + 4;
        const int top = (cell / kColumns) * kCellHeight + 4;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                gallery.Set(left + x, top + y, At(shot, frame.left + x, frame.top + y));
            }
        }
        ++cell;
        CMoleculePacket packet;
        packet.Append(std::make_unique<CMModuleDelete>(kArea, 1));
        patch->ApplyMoleculeList(packet);
        Redraw();
    }
    const std::filesystem::path folder = TORVAN_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / "graphs-gallery.png";
    platform::WritePng(png.string(), gallery);
    std::cout << "graph gallery: " << png << "\n";
    EXPECT_TRUE(std::filesystem::exists(png));
}

} // namespace
