#include "tools/picgen/facerules/FaceLabelProposer.h"

#include "modules/ModuleAbbreviations.h"
#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/LabelText.h"
#include "tools/picgen/PictureColours.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

namespace facerules {

namespace {

using picgen::FontSize;

// A label as it would be drawn: its box, its text (a line break where it
// takes two lines) and its font.
struct Placement {
    FaceRect box;
    std::string text;
    FontSize size;
};

// Whether a control is named: by a label, or by what its button shows but
// an initial whose name finds room by it.
bool Named(const CFace& face, int control)
{
    const auto& own = face.Layout().namedByOwnText;
    const auto& labels = face.Labels();
    const bool byItsText =
        std::find(own.begin(), own.end(), control) != own.end() && !RoomForTheNameOfItsInitial(face, control);
    return byItsText || std::any_of(labels.begin(), labels.end(), [control](const FaceLabel& l) {
               return std::find(l.controls.begin(), l.controls.end(), control) != l.controls.end();
           });
}

std::string Row(const CBuildModule& type, std::string_view of, const std::string& names, const Placement& p)
{
    std::string text;
    for (const char c : p.text)
        text += c == '\n' ? std::string("\\n") : std::string(1, c);
    std::ostringstream row;
    row << "    {\"" << FaceLabelRowsName(type) << "\", " << of << ", \"" << names << "\", \"" << text << "\", "
        << (p.size == FontSize::Tiny ? "Tiny" : "Normal") << ", " << p.box.x << ", " << p.box.y << "},\n";
    return row.str();
}

// What a proposed label names, where it stands, and what it may read.
struct Wanted {
    FaceRect target;
    LabelKind kind;
    std::vector<int> controls;
    int jack;
    std::string name;
    std::vector<std::string> forms;
};

// How far off what it names a proposed label is looked for: the search's
// reach, not a rule (farther off, a name reads as its item's on a bare face
// alone, and each spot tried costs a judgement by every rule).
constexpr int kReach = 10;

// The boxes of a size on the face at most kReach off the target, in the
// order they are tried: nearest first; between boxes as near, on the side a
// reader looks first (a control's name over or under it, a jack's word or
// number before or after it), then centred on the target, then read first.
std::vector<FaceRect> SpotsAround(const FaceRect& target, const FaceRect& size, const CFace& face, LabelKind kind)
{
    static const std::vector<std::string> kControlSides = {"over", "under", "before", "after"};
    static const std::vector<std::string> kJackSides = {"before", "after", "over", "under"};
    const auto& sides = kind == LabelKind::Jack ? kJackSides : kControlSides;
    const auto sideRank = [&sides](const std::string& side) {
        return std::find(sides.begin(), sides.end(), side) - sides.begin();
    };
    std::vector<std::tuple<int, std::ptrdiff_t, int, int, int>> spots;
    for (int y = std::max(0, target.y - kReach - size.h);
         y <= std::min(face.Height() - size.h, target.Bottom() + kReach); ++y)
        for (int x = std::max(0, target.x - kReach - size.w);
             x <= std::min(face.Width() - size.w, target.Right() + kReach); ++x) {
            const FaceRect box{x, y, size.w, size.h};
            const int gap = GapSquared(box, target);
            if (gap > kReach * kReach)
                continue;
            const int off =
                std::abs(2 * x + size.w - 2 * target.x - target.w) + std::abs(2 * y + size.h - 2 * target.y - target.h);
            spots.emplace_back(gap, sideRank(SideOf(box, target)), off, y, x);
        }
    std::sort(spots.begin(), spots.end());
    std::vector<FaceRect> boxes;
    for (const auto& [gap, side, off, y, x] : spots)
        boxes.push_back({x, y, size.w, size.h});
    return boxes;
}

// Places the labels a face wants, each at the first spot where the face
// with it, drawn, breaks no rule of a readable face it kept without it: the
// rules alone judge a spot. The names of one kind share a font, and the
// jacks numbered together a form: each group is placed whole in the first
// font (and form) that has a spot for every label of it, else label by label
// as far as spots are found.
class CProposer {
public:
    CProposer(const CBuildModule& type, picgen::CFaceLayout layout)
        : type_(type), layout_(std::move(layout)), face_(type_, layout_), faults_(Known())
    { }

    std::string Propose()
    {
        PlaceGroups(WantedControls());
        PlaceGroups(WantedJacks());
        return rows_;
    }

private:
    // What a try changed, to be taken back.
    struct Snapshot {
        size_t labels;
        picgen::CRaster picture;
        std::set<std::string> faults;
        std::string rows;
    };

    Snapshot Take() const { return {layout_.labels.size(), layout_.picture, faults_, rows_}; }
    void Restore(Snapshot snapshot)
    {
        layout_.labels.resize(snapshot.labels);
        layout_.picture = std::move(snapshot.picture);
        faults_ = std::move(snapshot.faults);
        rows_ = std::move(snapshot.rows);
    }

    std::set<std::string> Known() const
    {
        const Faults faults = FaceFaults(face_);
        return {faults.begin(), faults.end()};
    }

    std::vector<std::vector<Wanted>> WantedControls() const
    {
        std::vector<Wanted> controls;
        const auto& unprinted = layout_.unprintedControls;
        for (int c = 0; c < static_cast<int>(face_.ControlFrames().size()); ++c) {
            if (Named(face_, c) || std::find(unprinted.begin(), unprinted.end(), c) != unprinted.end())
                continue;
            // A knob under the box showing its value is named over the box.
            const auto value = face_.ValueBoxOver(c);
            const FaceRect& frame = face_.ControlFrame(c);
            controls.push_back({value ? Bounds(frame, *value) : frame,
                                LabelKind::Control,
                                {c},
                                -1,
                                face_.ControlName(c),
                                LabelForms(face_.ControlName(c))});
        }
        return {controls};
    }

    // The jacks numbered together by direction, the ones the face names by
    // its own words each alone.
    std::vector<std::vector<Wanted>> WantedJacks() const
    {
        const auto jacks = type_.GetJacks();
        const size_t firstJack = layout_.itemFrames.size() - jacks.size();
        std::vector<Wanted> inputs;
        std::vector<Wanted> outputs;
        std::vector<std::vector<Wanted>> groups;
        for (size_t k = 0; k < jacks.size(); ++k) {
            if (!JackNeedsItsName(face_, k) || Labelled(k))
                continue;
            const std::string& name = face_.JackNames()[k];
            Wanted wanted{
                layout_.itemFrames[firstJack + k], LabelKind::Jack, {}, static_cast<int>(k), name, LabelForms(name)};
            if (jacks[k].faceLabel)
                groups.push_back({wanted});
            else
                (jacks[k].direction == JackDirection::Input ? inputs : outputs).push_back(wanted);
        }
        for (auto* group : {&inputs, &outputs})
            if (!group->empty())
                groups.push_back(*group);
        return groups;
    }

    bool Labelled(size_t jack) const
    {
        return std::any_of(layout_.labels.begin(), layout_.labels.end(), [jack](const FaceLabel& l) {
            return l.kind == LabelKind::Jack && l.jack == static_cast<int>(jack);
        });
    }

    uint32_t InkOf(const Wanted& wanted) const
    {
        return wanted.kind == LabelKind::Jack
            ? picgen::JackLabelInk(type_.GetJacks()[static_cast<size_t>(wanted.jack)].kind)
            : picgen::kLabelInk;
    }

    // Whether the face as it stands has a fault it did not have: rule by
    // rule, in their order, up to the first such fault.
    bool HasANewFault() const
    {
        for (const FaceRule& rule : FaceRules()) {
            Faults faults;
            rule.check(face_, faults);
            for (const std::string& fault : faults)
                if (!faults_.contains(std::string(rule.name) + ": " + fault))
                    return true;
        }
        return false;
    }

    // Whether the face with this label, drawn, has no fault it did not have;
    // if so it keeps the label.
    bool Keeps(const Wanted& wanted, const Placement& p)
    {
        picgen::CRaster& picture = layout_.picture;
        std::vector<uint32_t> under;
        for (int y = p.box.y; y < p.box.Bottom(); ++y)
            for (int x = p.box.x; x < p.box.Right(); ++x)
                under.push_back(picture.At(x, y));
        picgen::DrawLabel(picture, p.box, p.text, InkOf(wanted), p.size);
        layout_.labels.push_back({p.box, p.text, wanted.kind, p.size, wanted.controls, wanted.jack, false, {}});
        if (!HasANewFault()) {
            faults_ = Known();
            return true;
        }
        layout_.labels.pop_back();
        auto pixel = under.begin();
        for (int y = p.box.y; y < p.box.Bottom(); ++y)
            for (int x = p.box.x; x < p.box.Right(); ++x)
                picture.Set(x, y, *pixel++);
        return false;
    }

    // One text in one font, on one line or on two, at the first spot by what
    // it names that keeps the rules.
    bool PlaceOne(const Wanted& wanted, const std::string& text, FontSize size)
    {
        for (const std::string& form : {text, picgen::InTwoLines(text)}) {
            if (form.empty())
                continue;
            for (const FaceRect& box : SpotsAround(wanted.target, picgen::LabelSize(form, size), face_, wanted.kind)) {
                const Placement p{box, form, size};
                if (Keeps(wanted, p)) {
                    rows_ += Row(type_, wanted.kind == LabelKind::Jack ? "Jack" : "Control", wanted.name, p);
                    return true;
                }
            }
        }
        return false;
    }

    // A group in one font: the jacks numbered together each in the form of
    // the same place in its list of forms; any other label in its first form
    // that finds a spot.
    bool PlaceGroupIn(const std::vector<Wanted>& group, FontSize size)
    {
        const auto anyForm = [&](const Wanted& wanted) {
            return std::any_of(wanted.forms.begin(), wanted.forms.end(),
                               [&](const std::string& form) { return PlaceOne(wanted, form, size); });
        };
        if (group.size() == 1 || group.front().kind != LabelKind::Jack)
            return std::all_of(group.begin(), group.end(), anyForm);
        size_t forms = 0;
        for (const Wanted& wanted : group)
            forms = std::max(forms, wanted.forms.size());
        for (size_t form = 0; form < forms; ++form) {
            Snapshot before = Take();
            const bool all = std::all_of(group.begin(), group.end(), [&](const Wanted& wanted) {
                return form < wanted.forms.size() && PlaceOne(wanted, wanted.forms[form], size);
            });
            if (all)
                return true;
            Restore(std::move(before));
        }
        return false;
    }

    void PlaceGroups(const std::vector<std::vector<Wanted>>& groups)
    {
        for (const FontSize size : {FontSize::Normal, FontSize::Tiny}) {
            Snapshot before = Take();
            if (std::all_of(groups.begin(), groups.end(),
                            [&](const auto& group) { return group.empty() || PlaceGroupIn(group, size); }))
                return;
            Restore(std::move(before));
        }
        // No font has a spot for every label: as many as find one.
        for (const auto& group : groups)
            for (const Wanted& wanted : group) {
                bool placed = false;
                for (const std::string& form : wanted.forms)
                    for (const FontSize size : {FontSize::Normal, FontSize::Tiny})
                        placed = placed || PlaceOne(wanted, form, size);
                if (!placed)
                    rows_ += "    // \"" + FaceLabelRowsName(type_) + "\" " + wanted.name +
                        ": no spot keeps the rules of a readable face\n";
            }
    }

    const CBuildModule& type_;
    picgen::CFaceLayout layout_;
    CFace face_;
    std::set<std::string> faults_;
    std::string rows_;
};

} // namespace

std::string ProposeFaceLabels(const CBuildModule& type, size_t tab)
{
    return CProposer(type, picgen::PaintFace(type, tab)).Propose();
}

std::string ProposeFaceLabels(const CBuildModule& type, size_t tab, std::span<const FaceLabelRow> rows)
{
    return CProposer(type, picgen::PaintFace(type, tab, rows)).Propose();
}

} // namespace facerules
