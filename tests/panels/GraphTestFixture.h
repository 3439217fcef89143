#pragma once

#include "panels/graphs/PnlGraphABC.h"
#include "panels/panel/LayoutModule.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/molecules/MoleculePacket.h"
#include "platform/graphics/PixelBuffer.h"
#include "tests/panels/PanelTestFixture.h"
#include "tests/support/BitmapPixels.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace paneltest {

// A pen path as a graph draws it on its surface, in surface pixels: "Mx,y"
// moves the pen, "Lx,y" and a colour letter draws a line from the pen (c
// curve, o outline, g grid, y the yellow hold).
void DrawPenPath(NSHarrowen::CABCCanvas& canvas, std::string_view path);
// A surface's pixels (0xRRGGBB) with a path drawn on its background; with
// fill, the graph's fill below the first outline pixel of each column.
platform::PixelBuffer PenPicture(int width, int height, std::string_view path, bool fill = false);
using testsupport::PixelsOf;
// Where two pictures of one size differ, the first few as "x,y: shown
// expected"; empty where they are the same.
std::string Differences(const platform::PixelBuffer& shown, const platform::PixelBuffer& expected);

// Module panels with their graphs; values reach them as the synthesizer
// sends them.
class GraphTest : public PanelTest {
protected:
    template <typename T> T& Item(CModule& module)
    {
        for (const auto& item : dynamic_cast<CLayoutModule&>(module).GetItems()) {
            if (auto* found = dynamic_cast<T*>(item.get())) {
                return *found;
            }
        }
        throw std::runtime_error("no such item");
    }
    // Parameter values by index, as one packet from the synthesizer.
    void SetValues(uint8_t module, std::initializer_list<std::pair<uint8_t, uint8_t>> values)
    {
        CMoleculePacket packet;
        for (const auto& [param, value] : values) {
            packet.Append(std::make_unique<CMParamChange>(kArea, module, param, value));
        }
        patch->ApplyMoleculeList(packet);
    }
    void SendCustomData(uint8_t module, std::vector<uint8_t> bytes)
    {
        CMoleculePacket packet;
        packet.Append(std::make_unique<CMCustomData>(kArea, module, std::move(bytes)));
        patch->ApplyMoleculeList(packet);
    }
    // What a graph shows inside its frame once it is painted again, in
    // its surface's pixels from the first it shows.
    platform::PixelBuffer Shown(CPnlGraphABC& graph);
    // How what a graph shows differs from a pen path alone on its background
    // (with its fill, where the graph fills below its outline): empty where
    // it shows just that.
    std::string Unlike(CPnlGraphABC& graph, std::string_view path, bool fill = false);
    // The pixels of a path's lines inside the graph that do not show in the
    // line's colour, whatever else the graph shows: empty where all do.
    std::string Missing(CPnlGraphABC& graph, std::string_view path);
    NSHarrowen::CPoint Inside(const NSHarrowen::CView& view, int dx, int dy) const
    {
        return NSHarrowen::CPoint(static_cast<int16_t>(view.GetFrame().left + dx),
                                  static_cast<int16_t>(view.GetFrame().top + dy));
    }
};

} // namespace paneltest
