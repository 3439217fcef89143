#pragma once

#include "panels/ModuleTypeSpec.h"
#include "tools/picgen/FaceLayout.h"
#include "tools/picgen/FaceRect.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class CBuildModule;

namespace facerules {

using picgen::FaceLabel;
using picgen::FaceRect;
using picgen::LabelKind;

// A module type's face as the rules judge it: its labels as placed, with
// the facts of the bare face they are judged against (what each control and
// jack is called, where each stands).
class CFace {
public:
    CFace(const CBuildModule& type, const picgen::CFaceLayout& layout);

    const CBuildModule& Type() const { return type_; }
    const picgen::CFaceLayout& Layout() const { return layout_; }
    const std::vector<FaceLabel>& Labels() const { return layout_.labels; }
    int Width() const { return layout_.picture.Width(); }
    int Height() const { return layout_.picture.Height(); }

    // The controls in parameter order: their names, items and frames.
    const std::vector<std::string>& ControlNames() const { return controlNames_; }
    const std::string& ControlName(int control) const { return controlNames_.at(static_cast<size_t>(control)); }
    const ItemSpec& ControlItem(int control) const { return *controlItems_.at(static_cast<size_t>(control)); }
    const std::vector<FaceRect>& ControlFrames() const { return controlFrames_; }
    const FaceRect& ControlFrame(int control) const { return controlFrames_.at(static_cast<size_t>(control)); }
    bool IsKnobControl(int control) const;
    // The jacks in the type's order: their names and frames.
    const std::vector<std::string>& JackNames() const { return jackNames_; }
    const std::vector<FaceRect>& JackFrames() const { return jackFrames_; }
    // Whether a jack feeds the knob right after it on its row.
    bool FeedsKnob(size_t jack, int control) const;

    // The box showing a knob's value right over it, which the knob's name
    // may head; none for other controls.
    std::optional<FaceRect> ValueBoxOver(int control) const;
    // The box showing a control's value that a name in this box stands right
    // before, level with it, reading as "name value".
    std::optional<FaceRect> ValueBoxAfter(int control, const FaceRect& name) const;
    // The knob above a control nearest to it across, which a modulation
    // amount under it reads as modulating; -1 where there is none.
    int KnobAbove(int control) const;
    // A check button with the check buttons of its width right over and
    // under it, one touching the next: a column a legend by it names. Any
    // other control alone.
    FaceRect ButtonColumn(int control) const;
    // Whether a box stands right over a control other than its own, its
    // middle within the control's width, or across half of it: it reads as
    // that control's name.
    bool HeadsAnotherControl(const FaceRect& box, int own) const;
    // Whether a control's label in a box stands where a jack's label would
    // (InItsLabelPlace), unless the jack feeds its knob.
    bool InJackLabelPlace(const FaceRect& box, int control) const;
    // Whether the bare face (its items alone, no label) has a spot for a
    // control's name (by default its shortest listed form) in the tiny font
    // nearer to the control than to any other control or jack, and not where
    // a jack's label would stand: where it has none, no label can name the
    // control alone. Straight over or under a button showing its initial, a
    // name told by that letter may have an item as near on its other side.
    bool HasRoomByItsControl(int control, std::optional<std::string> text = std::nullopt,
                             bool toldByItsInitial = false) const;

private:
    const CBuildModule& type_;
    const picgen::CFaceLayout& layout_;
    std::vector<std::string> controlNames_;
    std::vector<const ItemSpec*> controlItems_;
    std::vector<FaceRect> controlFrames_;
    std::vector<std::string> jackNames_;
    std::vector<FaceRect> jackFrames_;
    // The bare face's answers do not change with its labels.
    mutable std::map<std::tuple<int, std::string, bool>, bool> room_;
};

} // namespace facerules
