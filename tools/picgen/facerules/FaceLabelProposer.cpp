#include "tools/picgen/facerules/FaceLabelProposer.h"

#include "modules/ModuleAbbreviations.h"
#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/LabelPlacer.h"
#include "tools/picgen/facerules/FaceRules.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace facerules {

namespace {

using picgen::CLabelPlacer;
using picgen::FontSize;

// What a label may not cover: the items, the jacks' marks around them, the
// title strip, the edges' accent strips and the labels the face has.
std::vector<FaceRect> Obstacles(const picgen::CFaceLayout& layout, size_t jackCount)
{
    std::vector<FaceRect> obstacles = layout.itemFrames;
    for (size_t j = layout.itemFrames.size() - jackCount; j < layout.itemFrames.size(); ++j)
        obstacles.push_back(layout.itemFrames[j].Inflated(2));
    obstacles.push_back(picgen::kTitleStrip);
    const int width = layout.picture.Width();
    const int height = layout.picture.Height();
    const FaceRect line = picgen::AccentLine(width);
    obstacles.push_back({line.x, line.y - 1, line.w, line.h});
    const FaceRect strip = picgen::BottomStrip(width, height);
    obstacles.push_back({strip.x, strip.y + 1, strip.w, strip.h - 1});
    for (const FaceLabel& l : layout.labels)
        obstacles.push_back(l.box);
    return obstacles;
}

bool Names(const picgen::CFaceLayout& layout, int control)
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

// Places the labels a face wants, each where the face with it finds no fault
// the face without it did not have. The names of one kind share a font, and
// the jacks numbered together a form: each group is placed whole in the
// first font (and form) that has a spot for every label of it, else label by
// label as far as spots are found.
class CProposer {
public:
    CProposer(const CBuildModule& type, picgen::CFaceLayout layout)
        : type_(type), layout_(std::move(layout)), face_(type_, layout_),
          placer_(layout_.picture.Width(), layout_.picture.Height(), Obstacles(layout_, type.GetJacks().size())),
          faults_(Known())
    { }

    std::string Propose()
    {
        using enum picgen::LabelSide;
        PlaceGroups(WantedControls(), {Above, Below, Left, Right});
        PlaceGroups(WantedJacks(), {Left, Right, Above, Below});
        return rows_;
    }

private:
    // What a try changed, to be taken back.
    struct Snapshot {
        CLabelPlacer placer;
        size_t labels;
        std::set<std::string> faults;
        std::string rows;
    };

    Snapshot Take() const { return {placer_, layout_.labels.size(), faults_, rows_}; }
    void Restore(Snapshot snapshot)
    {
        placer_ = std::move(snapshot.placer);
        layout_.labels.resize(snapshot.labels);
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
        const auto items = type_.GetItems();
        int control = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!IsControl(items[i].itemClass))
                continue;
            const int c = control++;
            if (!Names(layout_, c))
                controls.push_back({layout_.itemFrames[i],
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

    // Whether the face with this label finds no new fault; if so it keeps it.
    bool Keeps(const Wanted& wanted, const CLabelPlacer::Placement& p)
    {
        layout_.labels.push_back({p.box, p.text, wanted.kind, p.size, wanted.controls, wanted.jack, false, {}});
        std::set<std::string> faults = Known();
        if (std::includes(faults_.begin(), faults_.end(), faults.begin(), faults.end())) {
            faults_ = std::move(faults);
            return true;
        }
        layout_.labels.pop_back();
        return false;
    }

    bool PlaceOne(const Wanted& wanted, const std::string& text, FontSize size,
                  const std::vector<picgen::LabelSide>& sides)
    {
        const auto placed = placer_.PlaceBeside(wanted.target, text, size, sides,
                                                [&](const CLabelPlacer::Placement& p) { return Keeps(wanted, p); });
        if (placed)
            rows_ += Row(type_, wanted.kind == LabelKind::Jack ? "Jack" : "Control", wanted.name, *placed);
        return placed.has_value();
    }

    // A group in one font, each label in the form of the same place in its
    // list of forms (or, for a group of one, any form).
    bool PlaceGroupIn(const std::vector<Wanted>& group, FontSize size, const std::vector<picgen::LabelSide>& sides)
    {
        size_t forms = 0;
        for (const Wanted& wanted : group)
            forms = std::max(forms, wanted.forms.size());
        for (size_t form = 0; form < forms; ++form) {
            Snapshot before = Take();
            const bool all = std::all_of(group.begin(), group.end(), [&](const Wanted& wanted) {
                return form < wanted.forms.size() && PlaceOne(wanted, wanted.forms[form], size, sides);
            });
            if (all)
                return true;
            Restore(std::move(before));
        }
        return false;
    }

    void PlaceGroups(const std::vector<std::vector<Wanted>>& groups, const std::vector<picgen::LabelSide>& sides)
    {
        for (const FontSize size : {FontSize::Normal, FontSize::Tiny}) {
            Snapshot before = Take();
            if (std::all_of(groups.begin(), groups.end(),
                            [&](const auto& group) { return group.empty() || PlaceGroupIn(group, size, sides); }))
                return;
            Restore(std::move(before));
        }
        // No font has a spot for every label: as many as find one.
        for (const auto& group : groups)
            for (const Wanted& wanted : group) {
                bool placed = false;
                for (const std::string& form : wanted.forms)
                    for (const FontSize size : {FontSize::Normal, FontSize::Tiny})
                        placed = placed || PlaceOne(wanted, form, size, sides);
                if (!placed)
                    rows_ += "    // \"" + FaceLabelRowsName(type_) + "\" " + wanted.name +
                        ": no spot keeps the rules of a readable face\n";
            }
    }

    const CBuildModule& type_;
    picgen::CFaceLayout layout_;
    CFace face_;
    CLabelPlacer placer_;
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
