/*
 * Draws a module type's face into a raster and records the layout that the label tools and tests
 * read. PaintFace fetches the type's label rows and runs CFacePainter::Paint, whose order matters.
 * Frames come first because rows are resolved against names and frames. Labels are taken before
 * buttons are checked for naming themselves. Ticks come after labels so they avoid them, and
 * labels are painted last. A row naming nothing on the face throws std::logic_error instead of
 * returning a layout.
 */
#include "tools/picgen/FacePainter.h"

#include "modules/ModuleAbbreviations.h"
#include "modules/facelabels/FaceLabelRows.h"
#include "tools/picgen/FaceNames.h"
#include "panels/BuildModule.h"
#include "panels/layout/ItemFrames.h"
#include "tools/picgen/LabelText.h"
#include "tools/picgen/PictureColours.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace picgen {

namespace {

// Every face is 250 pixels wide, whatever the type. Only the height varies, with grid units.
constexpr int kFaceWidth = 250;
constexpr uint32_t kOutlineDark = Rgb(0x80, 0x80, 0x80);
constexpr uint32_t kTickColour = Rgb(0x55, 0x55, 0x55);

// A knob body's centre and radius within its frame, as the painters draw it.
struct KnobGeometry {
    double cx;
    double cy;
    double r;
};

// Gives the circle in pixels relative to the item's frame. Non-knobs get nullopt, which SeenOf and
// PaintTicks read as having no body.
std::optional<KnobGeometry> KnobBody(ItemClass c)
{
    switch (c) {
    case ItemClass::BigKnob:
        return KnobGeometry{14.0, 14.0, 14.5};
    case ItemClass::MediumKnob:
        return KnobGeometry{11.0, 10.0, 10.5};
    case ItemClass::SmallKnob:
        return KnobGeometry{10.0, 9.0, 9.5};
    case ItemClass::IndicatorKnob:
        return KnobGeometry{11.0, 16.0, 10.5};
    default:
        return std::nullopt;
    }
}

} // namespace

// Gives the knob circle's bounding box, flooring its near side and ceiling its far side. A big
// knob gives floor(-0.5) = -1 and ceil(28.5) = 29, so the box starts a pixel before the frame and
// is 30 wide.
FaceRect SeenOf(ItemClass itemClass, const FaceRect& frame)
{
    const auto body = KnobBody(itemClass);
    if (!body)
        return frame;
    const auto from = [](double c) { return static_cast<int>(std::floor(c)); };
    const auto to = [](double c) { return static_cast<int>(std::ceil(c)); };
    const int x = frame.x + from(body->cx - body->r);
    const int y = frame.y + from(body->cy - body->r);
    return {x, y, frame.x + to(body->cx + body->r) - x, frame.y + to(body->cy + body->r) - y};
}

uint32_t JackLabelInk(SignalKind kind)
{
    return Shade(JackColour(kind), 0.6);
}

namespace {

// A control with its frame on the face and its name: the item's face label,
// else its parameter's name.
struct FaceControl {
    const ItemSpec* item;
    FaceRect frame;
    std::string name;
};

// Draws a module type's face: the accent strips, the outlines of the boxes
// and graphs, the jacks' marks, the knobs' ticks, and the labels its rows
// in modules/facelabels give it.
class CFacePainter {
public:
    // The accent is picked by tab modulo the number of accents, so any tab index is accepted. The
    // raster starts empty and is replaced in Paint.
    CFacePainter(const CBuildModule& type, size_t tab, std::span<const FaceLabelRow> rows)
        : type_(type), rows_(rows), accent_(kTabAccents[tab % kTabAccents.size()]),
          layout_{CRaster(0, 0, kPanelGrey), {}, {}, {}, {}, {}}, jackNames_(FaceJackNames(type))
    { }

    CFaceLayout Paint()
    {
        CollectFrames();
        TakeLabels();
        NameButtonsByTheirText();
        layout_.picture = CRaster(Width(), Height(), kPanelGrey);
        PaintAccent();
        PaintOutlines();
        PaintJackMarks();
        PaintTicks();
        ClearItemAreas();
        PaintLabels();
        // The layout is moved out. A second Paint would collect frames again on top of the first.
        return std::move(layout_);
    }

private:
    int Width() const { return kFaceWidth; }
    // 15 pixels per grid unit less 6: a type 4 units high is 54 pixels.
    int Height() const { return 15 * type_.GetHeight() - 6; }

    void CollectFrames()
    {
        const std::vector<std::string> names = FaceControlNames(type_);
        for (const ItemSpec& item : type_.GetItems()) {
            const FaceRect frame = ItemBoxOnFace(item);
            layout_.itemFrames.push_back(frame);
            if (IsControl(item.itemClass)) {
                // controls_.size() before the push is this control's index, so each control takes
                // its own name.
                controls_.push_back({&item, frame, names[controls_.size()]});
            } else {
                others_.push_back({&item, frame, {}});
            }
        }
        for (const JackSpec& jack : type_.GetJacks())
            jackFrames_.push_back(JackBoxOnFace(jack));
        // itemFrames ends up holding the items and then the jacks, the order that frame lookups by
        // jack index rely on.
        layout_.itemFrames.insert(layout_.itemFrames.end(), jackFrames_.begin(), jackFrames_.end());
    }

    // A row that names what the face does not have is a fault of the table:
    // the pictures are not drawn.
    [[noreturn]] void Refuse(const FaceLabelRow& row, std::string_view fault) const
    {
        // Gives a message such as: Osc's label "Pitch" names no control of the face.
        throw std::logic_error(std::string(type_.GetShortName()) + "'s label \"" + std::string(row.text) + "\" " +
                               std::string(fault));
    }

    int ControlNamed(const FaceLabelRow& row) const
    {
        // When two controls share a name, the first one wins.
        const auto c = std::find_if(controls_.begin(), controls_.end(),
                                    [&row](const FaceControl& f) { return f.name == row.names; });
        if (c == controls_.end())
            Refuse(row, "names no control of the face");
        return static_cast<int>(c - controls_.begin());
    }

    int JackNamed(const FaceLabelRow& row) const
    {
        const auto jack = std::find(jackNames_.begin(), jackNames_.end(), row.names);
        // An empty key is refused even though jacks without a name have an empty name, so no row
        // can name such a jack.
        if (row.names.empty() || jack == jackNames_.end())
            Refuse(row, "names no jack of the face");
        return static_cast<int>(jack - jackNames_.begin());
    }

    // The steps of a row, named by its first: the controls of that step's
    // class on its line whose names differ from its own in their number
    // alone, three at least.
    std::vector<int> RowFrom(const FaceLabelRow& row) const
    {
        // For controls "Level 1" to "Level 4" of one class on one line, a row naming "Level 1"
        // gets all four. Naming "Level 2", having fewer than three, or a name with no stem is
        // refused.
        const auto first = static_cast<size_t>(ControlNamed(row));
        const FaceControl& step = controls_[first];
        const std::string stem = RowStem(step.name);
        std::vector<int> steps;
        for (size_t j = 0; j < controls_.size() && !stem.empty(); ++j)
            if (controls_[j].item->itemClass == step.item->itemClass && controls_[j].frame.y == step.frame.y &&
                RowStem(controls_[j].name) == stem && !controls_[j].item->faceLabel)
                steps.push_back(static_cast<int>(j));
        if (steps.size() < 3 || steps.front() != static_cast<int>(first))
            Refuse(row, "names no row of steps by its first");
        return steps;
    }

    void TakeLabels()
    {
        for (const FaceLabelRow& row : rows_) {
            // An unprinted row only records its index; it gets no label and no box.
            if (HasMark(row.marks, FaceLabelMark::Unprinted)) {
                if (row.of == FaceLabelOf::Jack)
                    layout_.unprintedJacks.push_back(JackNamed(row));
                else
                    layout_.unprintedControls.push_back(ControlNamed(row));
                continue;
            }
            const std::string text(row.text);
            const FontSize size = row.font == FaceLabelFont::Tiny ? FontSize::Tiny : FontSize::Normal;
            const bool turned = HasMark(row.marks, FaceLabelMark::Turned);
            // The box's size comes from the text, font and turn, and its place comes from the row
            // unchanged.
            const FaceRect measured = LabelSize(text, size, turned);
            FaceLabel label{
                {row.x, row.y, measured.w, measured.h}, text, LabelKind::Name, size, {}, -1, turned, row.marks};
            switch (row.of) {
            case FaceLabelOf::Control:
                label.kind = LabelKind::Control;
                label.controls = {ControlNamed(row)};
                break;
            case FaceLabelOf::Row:
                label.kind = LabelKind::Row;
                label.controls = RowFrom(row);
                break;
            case FaceLabelOf::Step:
                label.kind = LabelKind::Step;
                label.controls = {ControlNamed(row)};
                break;
            case FaceLabelOf::Jack:
                label.kind = LabelKind::Jack;
                label.jack = JackNamed(row);
                break;
            case FaceLabelOf::Name:
                break;
            }
            layout_.labels.push_back(std::move(label));
        }
    }

    // A check button whose own text is its name or a listed short form of it
    // (a key's "C#", "KBT", "B" for "Bypass") names itself where no label
    // names it.
    void NameButtonsByTheirText()
    {
        for (size_t i = 0; i < controls_.size(); ++i) {
            const ItemSpec& item = *controls_[i].item;
            // Only check buttons that carry a text are candidates.
            if (item.itemClass != ItemClass::CheckButton || !item.text)
                continue;
            const std::vector<std::string> forms = LabelForms(controls_[i].name);
            const bool labelled = std::any_of(layout_.labels.begin(), layout_.labels.end(), [i](const FaceLabel& l) {
                // Only Control and Row labels count as naming a button; a Step label does not.
                return (l.kind == LabelKind::Control || l.kind == LabelKind::Row) &&
                    std::find(l.controls.begin(), l.controls.end(), static_cast<int>(i)) != l.controls.end();
            });
            if (!labelled && std::find(forms.begin(), forms.end(), item.text.c_str()) != forms.end())
                layout_.namedByOwnText.push_back(static_cast<int>(i));
        }
    }

    void PaintAccent()
    {
        CRaster& p = layout_.picture;
        const FaceRect strip = BottomStrip(Width(), Height());
        // Fills the bottom strip, draws the accent line, and draws the rightmost column in the
        // accent passed through Shade at 0.8.
        p.FillRect(strip.x, strip.y, strip.w, strip.h, accent_);
        const FaceRect line = AccentLine(Width());
        p.HLine(line.x, line.Right() - 1, line.y, accent_);
        p.VLine(Width() - 1, 0, Height() - 1, Shade(accent_, 0.8));
    }

    void PaintOutlines()
    {
        CRaster& p = layout_.picture;
        for (const FaceControl& o : others_) {
            const ItemClass c = o.item->itemClass;
            // Only info texts, graphs and meters get a bevel, drawn one pixel outside the frame.
            if (!(IsInfoText(c) || IsGraph(c) || IsMeter(c)))
                continue;
            const FaceRect r = o.frame.Inflated(1);
            p.Bevel(r.x, r.y, r.w, r.h, kOutlineDark, kWhite);
        }
    }

    void PaintJackMarks()
    {
        const auto jacks = type_.GetJacks();
        for (size_t j = 0; j < jacks.size(); ++j) {
            const FaceRect& f = jackFrames_[j];
            layout_.picture.Ring(f.x + kJackRingCentre, f.y + kJackRingCentre, kJackRingInner, kJackRingOuter,
                                 JackColour(jacks[j].kind));
        }
    }

    // Whether a pixel lies on an item, a label or off the face.
    bool Taken(int x, int y) const
    {
        const FaceRect dot{x, y, 1, 1};
        // A pixel is taken when it is off the face, in the title strip, in any item or jack frame,
        // or within one pixel of a label box.
        if (x < 0 || y < 0 || x >= Width() || y >= Height() || dot.Intersects(kTitleStrip))
            return true;
        return std::any_of(layout_.itemFrames.begin(), layout_.itemFrames.end(),
                           [&dot](const FaceRect& f) { return f.Intersects(dot); }) ||
            std::any_of(layout_.labels.begin(), layout_.labels.end(),
                        [&dot](const FaceLabel& l) { return l.box.Inflated(1).Intersects(dot); });
    }

    // Scale ticks around each knob along its 270-degree sweep; a tick that
    // would be cut by an item or a label is left out whole.
    void PaintTicks()
    {
        for (const FaceControl& c : controls_) {
            const auto body = KnobBody(c.item->itemClass);
            if (!body)
                continue;
            const double cx = c.frame.x + body->cx;
            const double cy = c.frame.y + body->cy;
            for (int k = 0; k <= 10; ++k) {
                // There are 11 ticks from 0.75π to 2.25π in steps of 0.15π. With y growing
                // downward, k = 0 sits lower left, and the longer middle tick, k = 5 at 1.5π,
                // points straight up.
                const double a = 0.75 * std::numbers::pi + 1.5 * std::numbers::pi * k / 10.0;
                const double r0 = body->r + 1.5;
                const double r1 = body->r + (k == 5 ? 4.0 : 3.0);
                std::vector<std::pair<int, int>> tick;
                // The radius is sampled every half pixel and rounded. For a big knob, r0 is 16 and
                // r1 is 17.5, or 18.5 at the middle, giving 4 or 6 samples.
                for (double r = r0; r <= r1; r += 0.5)
                    tick.emplace_back(static_cast<int>(std::lround(cx + std::cos(a) * r)),
                                      static_cast<int>(std::lround(cy + std::sin(a) * r)));
                // A tick is drawn whole or not at all. Any sample that is taken drops the whole
                // tick.
                if (std::none_of(tick.begin(), tick.end(), [this](const auto& p) { return Taken(p.first, p.second); }))
                    for (const auto& [x, y] : tick)
                        layout_.picture.Set(x, y, kTickColour);
            }
        }
    }

    void ClearItemAreas()
    {
        // Fills every item and jack frame and the title strip with panel grey after the outlines,
        // marks and ticks. Only what was drawn outside those frames stays, such as the bevels one
        // pixel out.
        for (const FaceRect& f : layout_.itemFrames)
            layout_.picture.FillRect(f.x, f.y, f.w, f.h, kPanelGrey);
        layout_.picture.FillRect(kTitleStrip.x, kTitleStrip.y, kTitleStrip.w, kTitleStrip.h, kPanelGrey);
    }

    // Control names in the label ink; a jack's in a darker shade of its
    // signal's colour, the face's own in its tab's.
    void PaintLabels()
    {
        const auto jacks = type_.GetJacks();
        for (const FaceLabel& l : layout_.labels) {
            // A jack label takes its signal's label ink, the face's own name takes the accent
            // shaded by 0.7, and every other label takes kLabelInk.
            const uint32_t ink = l.kind == LabelKind::Jack ? JackLabelInk(jacks[static_cast<size_t>(l.jack)].kind)
                : l.kind == LabelKind::Name                ? Shade(accent_, 0.7)
                                                           : kLabelInk;
            DrawLabel(layout_.picture, l.box, l.text, ink, l.size, l.turned);
        }
    }

    const CBuildModule& type_;
    // A span over the caller's rows, which must outlive the painter. PaintFace's local vector
    // lives until Paint returns.
    std::span<const FaceLabelRow> rows_;
    uint32_t accent_;
    CFaceLayout layout_;
    std::vector<std::string> jackNames_;
    // Kept in control order, so an index here is the parameter index that FaceLabel::controls
    // holds.
    std::vector<FaceControl> controls_;
    std::vector<FaceControl> others_;
    std::vector<FaceRect> jackFrames_;
};

} // namespace

CFaceLayout PaintFace(const CBuildModule& type, size_t tab)
{
    // Rows are looked up by the type's short and long names.
    const std::vector<FaceLabelRow> rows = FaceLabelRowsOf(type.GetShortName(), type.GetLongName());
    return PaintFace(type, tab, rows);
}

// Paints with the rows given instead of the type's own, for example rows under trial.
CFaceLayout PaintFace(const CBuildModule& type, size_t tab, std::span<const FaceLabelRow> rows)
{
    return CFacePainter(type, tab, rows).Paint();
}

} // namespace picgen
