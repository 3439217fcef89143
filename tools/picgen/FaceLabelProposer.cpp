/*
 * Paints a module face with its existing label rows, then looks for a spot for each control and
 * jack that nothing names yet. A CLabelPlacer, built once with the face's obstacles, does the
 * search; controls try above, below, left and right, and jacks try left, right, above and below.
 * Each spot found becomes one row of C++ initialiser text. Anything the placer cannot fit gives no
 * row.
 */
#include "tools/picgen/FaceLabelProposer.h"

#include "modules/ModuleAbbreviations.h"
#include "modules/facelabels/FaceNames.h"
#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/LabelPlacer.h"

#include <algorithm>
#include <sstream>

namespace picgen {

namespace {

// What a label may not cover: the items, the jacks' marks around them, the
// title strip, the edges' accent strips and the labels the face has.
std::vector<FaceRect> Obstacles(const CFaceLayout& layout, size_t jackCount)
{
    // itemFrames holds the items and then the jacks, so the last jackCount frames are jacks. Each
    // jack frame is added again, inflated by 2 pixels, to cover its ring mark.
    std::vector<FaceRect> obstacles = layout.itemFrames;
    for (size_t j = layout.itemFrames.size() - jackCount; j < layout.itemFrames.size(); ++j)
        obstacles.push_back(layout.itemFrames[j].Inflated(2));
    obstacles.push_back(kTitleStrip);
    const int width = layout.picture.Width();
    const int height = layout.picture.Height();
    const FaceRect line = AccentLine(width);
    // The accent line's obstacle is moved one pixel up, and the bottom strip's obstacle starts one
    // row below the strip and is one row shorter.
    obstacles.push_back({line.x, line.y - 1, line.w, line.h});
    const FaceRect strip = BottomStrip(width, height);
    obstacles.push_back({strip.x, strip.y + 1, strip.w, strip.h - 1});
    for (const FaceLabel& l : layout.labels)
        obstacles.push_back(l.box);
    return obstacles;
}

// A control counts as named when its button text names it or any label lists it, alone or in a
// row.
bool Names(const CFaceLayout& layout, int control)
{
    const auto& own = layout.namedByOwnText;
    return std::find(own.begin(), own.end(), control) != own.end() ||
        std::any_of(layout.labels.begin(), layout.labels.end(), [control](const FaceLabel& l) {
               return std::find(l.controls.begin(), l.controls.end(), control) != l.controls.end();
           });
}

std::string Row(const CBuildModule& type, std::string_view of, const std::string& names,
                const CLabelPlacer::Placement& p)
{
    std::string text;
    // A two-line label's line break becomes the two characters backslash and n, so the row stays a
    // one-line string literal.
    for (const char c : p.text)
        text += c == '\n' ? std::string("\\n") : std::string(1, c);
    std::ostringstream row;
    // Writes a row such as {"Osc", Control, "Pitch", "Pitch", Normal, 40, 12}: type, kind, names
    // key, text, font and the box's top left.
    row << "    {\"" << type.GetShortName() << "\", " << of << ", \"" << names << "\", \"" << text << "\", "
        << (p.size == FontSize::Tiny ? "Tiny" : "Normal") << ", " << p.box.x << ", " << p.box.y << "},\n";
    return row.str();
}

} // namespace

std::string ProposeFaceLabels(const CBuildModule& type, size_t tab)
{
    using enum LabelSide;
    const CFaceLayout layout = PaintFace(type, tab);
    const auto jacks = type.GetJacks();
    CLabelPlacer placer(layout.picture.Width(), layout.picture.Height(), Obstacles(layout, jacks.size()));
    const auto params = type.GetParams();
    std::string rows;
    int control = 0;
    // control counts control items in item order, so it equals the parameter index that Names and
    // the layout use.
    for (size_t i = 0; i < type.GetItems().size(); ++i) {
        const ItemSpec& item = type.GetItems()[i];
        if (!IsControl(item.itemClass))
            continue;
        const std::string name = item.faceLabel            ? item.faceLabel
            : static_cast<size_t>(control) < params.size() ? params[static_cast<size_t>(control)].name
                                                           : "";
        // control is advanced whether or not the control is named, which keeps later indices
        // aligned.
        if (!Names(layout, control++))
            if (const auto p = placer.Place(layout.itemFrames[i], LabelForms(name), {Above, Below, Left, Right}))
                rows += Row(type, "Control", name, *p);
    }
    // The first jack's index in itemFrames, since the jack frames follow all the item frames.
    const size_t firstJack = layout.itemFrames.size() - jacks.size();
    const std::vector<std::string> jackNames = FaceJackNames(type);
    for (size_t k = 0; k < jacks.size(); ++k) {
        const std::string& name = jackNames[k];
        const auto& unprinted = layout.unprintedJacks;
        const bool labelled = std::any_of(layout.labels.begin(), layout.labels.end(),
                                          [k](const FaceLabel& l) {
                                              return l.kind == LabelKind::Jack && l.jack == static_cast<int>(k);
                                          }) ||
            std::find(unprinted.begin(), unprinted.end(), static_cast<int>(k)) != unprinted.end();
        // Skips jacks with an empty name (told apart by their picture), jacks a label already
        // names and jacks marked unprinted.
        if (!name.empty() && !labelled)
            if (const auto p =
                    placer.Place(layout.itemFrames[firstJack + k], LabelForms(name), {Left, Right, Above, Below}))
                rows += Row(type, "Jack", name, *p);
    }
    return rows;
}

} // namespace picgen
