#include "modules/ModuleAbbreviations.h"
#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

// Where a control's name stands: by its own control, nearer to it than to
// anything else, where it reads as that control's.
namespace facerules {

namespace {

// A name keeps a pixel off every item, but where its face leaves it no spot
// a pixel off its own control it may touch that one (FilterC's "Gain comp"
// against its GC button): against another item it would read as that one's,
// or run into its outline.
void ANameTouchesNoItemButItsOwnControl(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels())
        for (const FaceRect& item : face.Layout().itemFrames)
            if (label.box.Inflated(1).Intersects(item) &&
                !(label.kind == LabelKind::Control && face.ControlFrame(label.controls.at(0)) == item))
                faults.push_back(Quoted(label) + " touches an item not its own");
}

// A control's label never stands where a jack's label would, unless the jack
// is the one its knob takes in. A knob under its value box is named over the
// box, within its width, or level with the knob or right under it. Wherever
// the face has room for it, a control's label stands nearer to its control
// (or the box it heads) than to any other control or jack. Where two names
// contend for the one spot by both their controls, one stands off (its row
// marks it). A name straight over the button showing its initial is told by
// that letter from a control as near over it.
void AControlsLabelStandsByItsOwnControl(const CFace& face, Faults& faults)
{
    constexpr int kPastBox = 2;
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control)
            continue;
        const int control = label.controls.at(0);
        const FaceRect& knob = face.ControlFrame(control);
        const FaceRect& box = label.box;
        if (face.InJackLabelPlace(box, control) && !Marked(label, FaceLabelMark::InAJacksPlace))
            faults.push_back(Quoted(label) + " stands by a jack");
        const auto value = face.ValueBoxOver(control);
        const bool heads = value && box.Bottom() <= value->y && box.x >= value->x - kPastBox &&
            box.Right() <= value->Right() + kPastBox;
        const auto before = face.ValueBoxAfter(control, box);
        const int own = heads ? GapSquared(box, *value) : before ? GapSquared(box, *before) : GapSquared(box, knob);
        if (value && !heads && !before && !Across(box, knob) && !Level(box, knob))
            faults.push_back(Quoted(label) + " stands off its knob's corner");
        if ((!value && !face.HasRoomByItsControl(control)) || Marked(label, FaceLabelMark::AsNearToAnother))
            continue;
        // Straight over or under the button showing its initial, the name
        // may have another control as near on its other side.
        const ItemSpec& item = face.ControlItem(control);
        const bool told = item.itemClass == ItemClass::CheckButton && item.text &&
            std::string_view(item.text).size() == 1 && label.text.starts_with(item.text) &&
            StraightOverOrUnder(box, knob);
        for (size_t c = 0; c < face.ControlFrames().size(); ++c)
            if (c != static_cast<size_t>(control) && own >= GapSquared(box, face.ControlFrames()[c]) + (told ? 1 : 0))
                faults.push_back(Quoted(label) + " is as near to " + face.ControlNames()[c]);
        for (size_t j = 0; j < face.JackFrames().size(); ++j)
            if (own >= GapSquared(box, face.JackFrames()[j]))
                faults.push_back(Quoted(label) + " is as near to jack " + std::to_string(j));
    }
}

// A name with no room by its control still stands nearer to it than to any
// other control or any jack, where it cannot read as that one's. A column of
// buttons is named in a legend by it instead. A name whose row marks it has
// no spot nearer to its control than to another.
void NoNameStandsNearerToAnotherControlThanItsOwn(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control || Marked(label, FaceLabelMark::NearerToAnother))
            continue;
        const int control = label.controls.at(0);
        auto value = face.ValueBoxOver(control);
        if (!value)
            value = face.ValueBoxAfter(control, label.box);
        const int own = std::min(GapSquared(label.box, face.ButtonColumn(control)),
                                 value ? GapSquared(label.box, *value) : std::numeric_limits<int>::max());
        for (size_t c = 0; c < face.ControlFrames().size(); ++c)
            if (static_cast<int>(c) != control && GapSquared(label.box, face.ControlFrames()[c]) < own)
                faults.push_back(Quoted(label) + " stands nearer to " + face.ControlNames()[c]);
        for (size_t j = 0; j < face.JackFrames().size(); ++j)
            if (GapSquared(label.box, face.JackFrames()[j]) < own)
                faults.push_back(Quoted(label) + " stands nearer to jack " + std::to_string(j));
    }
}

// A name in the gap between two knobs a pixel or two nearer to one reads as
// either's: it stands clearly nearer to its own knob, by four pixels, or
// elsewhere. An "MA" between an amount knob and the knob it modulates names
// the pair. A name whose row marks it along a row stands in a gap narrower
// than a name with four pixels to spare, on a row whose every knob is named
// on the same side, the row's first in the clear.
void ANameBetweenTwoKnobsStandsClearlyByItsOwn(const CFace& face, Faults& faults)
{
    constexpr double kClearly = 4.0;
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control || Marked(label, FaceLabelMark::AlongARow))
            continue;
        const int control = label.controls.at(0);
        if (IsAmountMark(face.ControlName(control), OneLine(label.text)) || !face.IsKnobControl(control))
            continue;
        const double own = std::sqrt(GapSquared(label.box, face.ControlFrame(control)));
        for (size_t c = 0; c < face.ControlFrames().size(); ++c) {
            const FaceRect& other = face.ControlFrames()[c];
            if (static_cast<int>(c) != control && face.IsKnobControl(static_cast<int>(c)) &&
                picgen::Between(label.box, face.ControlFrame(control), other) &&
                std::sqrt(GapSquared(label.box, other)) < own + kClearly)
                faults.push_back(Quoted(label) + " is nearly as near to " + face.ControlNames()[c]);
        }
    }
}

// The knob an amount modulates, as its name says: "Pitch" for "Pitch MA 2",
// an oscillator's pitch being its coarse frequency knob; -1 where none is.
int ModulatedKnob(const CFace& face, int amount)
{
    const std::string modulated = Modulated(face.ControlName(amount));
    const auto& names = face.ControlNames();
    const auto base = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
        const auto forms = LabelForms(n);
        return n == modulated || std::find(forms.begin(), forms.end(), modulated) != forms.end() ||
            std::any_of(WordAbbreviations().begin(), WordAbbreviations().end(),
                        [&](const auto& a) { return a.word == n && a.shortForm == modulated; }) ||
            (modulated == "Pitch" && n == "Freq coars");
    });
    return base == names.end() ? -1 : static_cast<int>(base - names.begin());
}

// One "MA" may name modulation amount knobs only where each stands under the
// knob it modulates: the knob above it nearest across is the one named as it
// is without its "MA". An "MA" naming one knob stands nearer to it than to
// any other control, or it names nothing. Beside the knob it modulates,
// between the two (PercOsc's "Pitch MA" beside "Pitch"), it stands as near
// to that knob at most.
void AnMANamesKnobsUnderTheKnobsTheyModulate(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.controls.empty() || !IsAmountMark(face.ControlName(label.controls.front()), OneLine(label.text)))
            continue;
        const int control = label.controls.front();
        const int base = ModulatedKnob(face, control);
        if (base < 0) {
            faults.push_back(face.ControlName(control) + " modulates no knob of the face");
            continue;
        }
        const bool beside = label.kind == LabelKind::Control && face.KnobAbove(control) != base;
        for (const int k : label.controls) {
            const int above = face.KnobAbove(k);
            if (beside)
                continue;
            if (above < 0)
                faults.push_back(face.ControlName(k) + " stands under no knob");
            else if (face.ControlName(k) != face.ControlName(above) + " MA" && above != base)
                faults.push_back(face.ControlName(k) + " under " + face.ControlName(above));
        }
        if (label.kind != LabelKind::Control)
            continue;
        const int own = GapSquared(label.box, face.ControlFrame(control));
        for (size_t c = 0; c < face.ControlFrames().size(); ++c)
            if (static_cast<int>(c) != control && !(beside && static_cast<int>(c) == base) &&
                own >= GapSquared(label.box, face.ControlFrames()[c]))
                faults.push_back("'MA' is as near to " + face.ControlNames()[c]);
        if (beside && own > GapSquared(label.box, face.ControlFrame(base)))
            faults.push_back("'MA' is nearer to " + face.ControlName(base) + " than to its own knob");
    }
}

// Amount knobs each right after the jack that brings what it takes in, two
// or more on a face, each have a name of their own, nearer to it than to any
// other such knob, that tells whose amount it is: one "MA" over a row of
// them leaves the owner to count the knobs. No name but that of the knob it
// modulates stands a few rows over it, to read on into it (a bare "MA" under
// the Decay knob's "Dcy" reads as "Dcy MA").
void AmountKnobsAfterTheirJacksHaveNamesOfTheirOwn(const CFace& face, Faults& faults)
{
    constexpr int kReadOnRows = 10;
    std::vector<int> amounts;
    for (size_t c = 0; c < face.ControlNames().size(); ++c)
        for (size_t j = 0; j < face.JackFrames().size(); ++j)
            if (face.ControlNames()[c].ends_with(" MA") && face.FeedsKnob(j, static_cast<int>(c)))
                amounts.push_back(static_cast<int>(c));
    if (amounts.size() < 2)
        return;
    for (const int k : amounts) {
        const auto label = std::find_if(face.Labels().begin(), face.Labels().end(), [k](const FaceLabel& l) {
            return l.kind == LabelKind::Control && l.controls.at(0) == k;
        });
        if (label == face.Labels().end()) {
            faults.push_back(face.ControlName(k) + " has no name of its own");
            continue;
        }
        if (!AsRead(label->text).ends_with("MA") || AsRead(label->text) == "MA")
            faults.push_back(Quoted(*label) + " does not tell whose amount it is");
        const int base = ModulatedKnob(face, k);
        for (const FaceLabel& over : face.Labels()) {
            const FaceRect& a = over.box;
            const FaceRect& b = label->box;
            const bool itsBase = over.kind == LabelKind::Control && over.controls.at(0) == base;
            if (&over != &*label && !itsBase && Across(a, b) && a.Bottom() <= b.y && b.y - a.Bottom() < kReadOnRows)
                faults.push_back("'" + OneLine(over.text) + "' reads on into " + Quoted(*label));
        }
        for (const int other : amounts)
            if (other != k &&
                GapSquared(label->box, face.ControlFrame(k)) >= GapSquared(label->box, face.ControlFrame(other)))
                faults.push_back(Quoted(*label) + " is as near to " + face.ControlName(other));
    }
}

// A knob's name over the box that shows its value, heading the column,
// stands across the knob's columns.
void AKnobsNameOverItsValueStandsAcrossItsColumn(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control)
            continue;
        const int control = label.controls.at(0);
        const auto value = face.ValueBoxOver(control);
        if (value && label.box.Bottom() <= value->y && !Across(label.box, face.ControlFrame(control)))
            faults.push_back(Quoted(label) + " stands off its knob's column");
    }
}

// The module's own buttons ("Clr", "Rnd", a preset's) show what they do: a
// control's name nearer to one than to its control reads as the button's
// ("Loop" right under "Clr").
void NoControlsNameStandsNearerToAModuleButton(const CFace& face, Faults& faults)
{
    std::vector<FaceRect> buttons;
    const auto items = face.Type().GetItems();
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k].itemClass >= ItemClass::DrumPresetSelector && items[k].itemClass <= ItemClass::VocoderPreset)
            buttons.push_back(face.Layout().itemFrames[k]);
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control)
            continue;
        const int own = GapSquared(label.box, face.ControlFrame(label.controls.at(0)));
        for (const FaceRect& button : buttons)
            if (GapSquared(label.box, button) < own)
                faults.push_back(Quoted(label) + " stands by a button");
    }
}

// A legend (names that stand off their controls, nearer to others, its row
// marks say) reads line by line in the order its controls stand, left to
// right and then down.
void ALegendReadsInTheOrderItsControlsStand(const CFace& face, Faults& faults)
{
    std::vector<const FaceLabel*> legend;
    for (const FaceLabel& label : face.Labels())
        if (label.kind == LabelKind::Control && Marked(label, FaceLabelMark::NearerToAnother))
            legend.push_back(&label);
    const auto read = [](const FaceRect& a, const FaceRect& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); };
    std::vector<const FaceLabel*> byLines = legend;
    std::sort(byLines.begin(), byLines.end(), [&](const auto* a, const auto* b) { return read(a->box, b->box); });
    std::vector<const FaceLabel*> byControls = legend;
    std::sort(byControls.begin(), byControls.end(), [&](const auto* a, const auto* b) {
        const FaceRect& fa = face.ControlFrame(a->controls.at(0));
        const FaceRect& fb = face.ControlFrame(b->controls.at(0));
        return std::tie(fa.x, fa.y) < std::tie(fb.x, fb.y);
    });
    if (byLines != byControls)
        faults.push_back("the legend's lines are not in the order its controls stand");
}

constexpr FaceRule kRules[] = {
    {"ANameTouchesNoItemButItsOwnControl", ANameTouchesNoItemButItsOwnControl},
    {"AControlsLabelStandsByItsOwnControl", AControlsLabelStandsByItsOwnControl},
    {"NoNameStandsNearerToAnotherControlThanItsOwn", NoNameStandsNearerToAnotherControlThanItsOwn},
    {"ANameBetweenTwoKnobsStandsClearlyByItsOwn", ANameBetweenTwoKnobsStandsClearlyByItsOwn},
    {"AnMANamesKnobsUnderTheKnobsTheyModulate", AnMANamesKnobsUnderTheKnobsTheyModulate},
    {"AmountKnobsAfterTheirJacksHaveNamesOfTheirOwn", AmountKnobsAfterTheirJacksHaveNamesOfTheirOwn},
    {"AKnobsNameOverItsValueStandsAcrossItsColumn", AKnobsNameOverItsValueStandsAcrossItsColumn},
    {"NoControlsNameStandsNearerToAModuleButton", NoControlsNameStandsNearerToAModuleButton},
    {"ALegendReadsInTheOrderItsControlsStand", ALegendReadsInTheOrderItsControlsStand},
};

// The controls of two faces that stand alike, by their indices: of one kind,
// and of one name or at one place.
std::vector<std::pair<int, int>> AlikeControls(const CFace& a, const CFace& b)
{
    std::vector<std::pair<int, int>> alike;
    for (size_t i = 0; i < a.ControlFrames().size(); ++i)
        for (size_t j = 0; j < b.ControlFrames().size(); ++j) {
            const bool kind =
                a.ControlItem(static_cast<int>(i)).itemClass == b.ControlItem(static_cast<int>(j)).itemClass;
            if (kind && (a.ControlNames()[i] == b.ControlNames()[j] || a.ControlFrames()[i] == b.ControlFrames()[j])) {
                alike.emplace_back(static_cast<int>(i), static_cast<int>(j));
                break;
            }
        }
    return alike;
}

// Jacks a few pixels apart on two faces stand alike to a reader.
constexpr int kNear = 3;

// How a face names a jack: its label, or none.
const FaceLabel* JackLabelOf(const CFace& face, size_t jack)
{
    const auto label = std::find_if(face.Labels().begin(), face.Labels().end(), [jack](const FaceLabel& l) {
        return l.kind == LabelKind::Jack && l.jack == static_cast<int>(jack);
    });
    return label == face.Labels().end() ? nullptr : &*label;
}

// How a face names a control: its label, or none.
const FaceLabel* LabelOf(const CFace& face, int control)
{
    const auto label = std::find_if(face.Labels().begin(), face.Labels().end(), [control](const FaceLabel& l) {
        return l.kind == LabelKind::Control && l.controls.at(0) == control;
    });
    return label == face.Labels().end() ? nullptr : &*label;
}

} // namespace

bool AreTwins(const CFace& a, const CFace& b)
{
    const size_t alike = AlikeControls(a, b).size();
    const auto ja = a.Type().GetJacks();
    const auto jb = b.Type().GetJacks();
    const bool jacksAlike = std::equal(ja.begin(), ja.end(), jb.begin(), jb.end(), [](const auto& x, const auto& y) {
        return std::abs(x.x - y.x) <= kNear && std::abs(x.y - y.y) <= kNear && x.direction == y.direction &&
            x.kind == y.kind;
    });
    return jacksAlike && 2 * alike > a.ControlFrames().size() && 2 * alike > b.ControlFrames().size();
}

Faults TwinFaults(const CFace& a, const CFace& b)
{
    Faults faults;
    for (const auto& [i, j] : AlikeControls(a, b)) {
        const FaceLabel* first = LabelOf(a, i);
        const FaceLabel* second = LabelOf(b, j);
        if (first == nullptr || second == nullptr)
            continue;
        const std::string name = a.ControlName(i);
        const auto side = [](const CFace& face, const FaceLabel& l) {
            return SideOf(l.box, face.ControlFrame(l.controls.at(0)));
        };
        if (side(a, *first) != side(b, *second))
            faults.push_back(Quoted(*first) + " and " + Quoted(*second) + " stand on two sides");
        else if (name == b.ControlName(j) &&
                 (first->size != second->size || AsRead(first->text) != AsRead(second->text)))
            faults.push_back(Quoted(*first) + " and " + Quoted(*second) + " name " + name + " otherwise");
    }
    for (size_t k = 0; k < a.JackFrames().size(); ++k) {
        const FaceLabel* first = JackLabelOf(a, k);
        const FaceLabel* second = JackLabelOf(b, k);
        if ((first == nullptr) != (second == nullptr))
            faults.push_back("jack " + a.JackNames()[k] + " is printed on one of them only");
        else if (first != nullptr &&
                 (first->size != second->size ||
                  (a.JackNames()[k] == b.JackNames()[k] && AsRead(first->text) != AsRead(second->text)) ||
                  SideOf(first->box, a.JackFrames()[k]) != SideOf(second->box, b.JackFrames()[k])))
            faults.push_back(Quoted(*first) + " and " + Quoted(*second) + " name jack " + a.JackNames()[k] +
                             " otherwise");
    }
    return faults;
}

std::span<const FaceRule> ControlLabelRules()
{
    return kRules;
}

} // namespace facerules
