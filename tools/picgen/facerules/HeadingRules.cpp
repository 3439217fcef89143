#include "panels/BuildModule.h"
#include "tools/picgen/facerules/FaceGeometry.h"
#include "tools/picgen/facerules/FaceRules.h"
#include "tools/picgen/facerules/FaceWords.h"

#include <algorithm>
#include <cmath>

// No name reads as another item's: not over another parameter's value box, a
// graph or another control, not under another knob, not over a jack.
namespace facerules {

namespace {

bool NamesControl(const FaceLabel& label, int control)
{
    return std::find(label.controls.begin(), label.controls.end(), control) != label.controls.end();
}

// A name over a box that shows a value, a line's height off it at most,
// reads as the name of that value ("Freq MA" over the box showing the
// filter's frequency). Over a value box stands only the name of a parameter
// the box shows, but where the face leaves a name no other place (its row
// marks it).
void NoNameHeadsTheValueBoxOfAnotherParameter(const CFace& face, Faults& faults)
{
    const auto items = face.Type().GetItems();
    for (const FaceLabel& label : face.Labels()) {
        if (label.controls.empty() || Marked(label, FaceLabelMark::HeadsAnotherItem))
            continue;
        for (size_t k = 0; k < items.size(); ++k) {
            const auto& shown = items[k].params;
            const bool itsOwn = std::any_of(label.controls.begin(), label.controls.end(), [&](int c) {
                return std::find(shown.begin(), shown.end(), static_cast<size_t>(c)) != shown.end();
            });
            if (IsInfoText(items[k].itemClass) && Heads(label.box, face.Layout().itemFrames[k]) && !itsOwn)
                faults.push_back(Quoted(label) + " heads the value of item " + std::to_string(k));
        }
    }
}

// A name over a graph, a line's height off it at most, reads as the graph's
// title; no control's name stands so but where the face leaves it no other
// place (its row marks it).
void NoNameHeadsAGraph(const CFace& face, Faults& faults)
{
    const auto items = face.Type().GetItems();
    for (const FaceLabel& label : face.Labels()) {
        if (label.kind != LabelKind::Control || Marked(label, FaceLabelMark::HeadsAnotherItem))
            continue;
        for (size_t k = 0; k < items.size(); ++k)
            if (IsGraph(items[k].itemClass) && Heads(label.box, face.Layout().itemFrames[k]))
                faults.push_back(Quoted(label) + " heads the graph");
    }
}

// A name right over a button, its middle within the button's width, heads
// the button ("FM Amt" over the KBT button). Over a knob, a line's height
// off it, it reads as the knob's own name. A long name spanning half a
// control's width heads it wherever its middle stands. Only the control's
// own name does.
void NoNameHeadsAnotherControl(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels())
        if (label.kind == LabelKind::Control && face.HeadsAnotherControl(label.box, label.controls.front()))
            faults.push_back(Quoted(label) + " heads another control");
}

// A name right under a knob, across half its width, reads as the knob's own
// name ("Freq MA 2" under the Frequency knob). A name heading its own
// control, as an amount's between the knob it modulates and its own, reads
// as that one's.
void NoNameStandsRightUnderAnotherKnob(const CFace& face, Faults& faults)
{
    constexpr int kUnder = 2;
    for (const FaceLabel& label : face.Labels()) {
        const bool headsItsOwn = std::any_of(label.controls.begin(), label.controls.end(),
                                             [&](int own) { return Heads(label.box, face.ControlFrame(own)); });
        for (size_t c = 0; c < face.ControlFrames().size() && !headsItsOwn; ++c) {
            const FaceRect& knob = face.ControlFrames()[c];
            const int across = std::min(label.box.Right(), knob.Right()) - std::max(label.box.x, knob.x);
            const bool under =
                label.box.y >= knob.Bottom() && label.box.y - knob.Bottom() <= kUnder && 2 * across >= knob.w;
            if (under && !NamesControl(label, static_cast<int>(c)) && face.IsKnobControl(static_cast<int>(c)))
                faults.push_back(Quoted(label) + " stands right under " + face.ControlNames()[c]);
        }
    }
}

// A name straight over or under a jack reads as the jack's ("Mute" over the
// output jack, off its M button). Only the input of the knob right after it
// may have a knob's name so, or a jack right under the control the name
// stands straight under, nearer to it.
void NoNameStandsStraightOverAJackNotItsOwn(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.controls.empty())
            continue;
        for (const FaceRect& jack : face.JackFrames()) {
            const bool itsOwn = std::any_of(label.controls.begin(), label.controls.end(), [&](int c) {
                const FaceRect& own = face.ControlFrame(c);
                return FeedsKnob(jack, own) ||
                    (StraightOverOrUnder(label.box, own) && GapSquared(label.box, own) < GapSquared(label.box, jack));
            });
            if (!itsOwn && StraightOverOrUnder(label.box, jack))
                faults.push_back(Quoted(label) + " stands over a jack");
        }
    }
}

// A name reaching off its own control over a jack not its own, a line's
// height off it at most, reads as the jack's ("Detune Fine" running from its
// knob over the FM input). A name spanning a jack so has its middle over its
// own control, or stands level with it, nearer to it than to the jack, or
// the jack feeds its knob.
void NoNameReachesOffItsControlOverAJack(const CFace& face, Faults& faults)
{
    for (const FaceLabel& label : face.Labels()) {
        if (label.controls.empty() || Marked(label, FaceLabelMark::OverAJack))
            continue;
        const int middle = label.box.x + label.box.w / 2;
        const bool overItsOwn = std::any_of(label.controls.begin(), label.controls.end(), [&](int c) {
            const FaceRect& own = face.ControlFrame(c);
            return middle >= own.x && middle < own.Right();
        });
        for (const FaceRect& jack : face.JackFrames()) {
            const bool byItsOwn = std::any_of(label.controls.begin(), label.controls.end(), [&](int c) {
                const FaceRect& own = face.ControlFrame(c);
                return FeedsKnob(jack, own) ||
                    (Level(label.box, own) && GapSquared(label.box, own) < GapSquared(label.box, jack));
            });
            const int across = jack.x + jack.w / 2;
            const int off = RowsApart(label.box, jack);
            const bool spans = across >= label.box.x && across < label.box.Right() && off >= 0 && off <= kLine;
            if (spans && !overItsOwn && !byItsOwn)
                faults.push_back(Quoted(label) + " reaches over the jack at " + std::to_string(jack.x) + "," +
                                 std::to_string(jack.y));
        }
    }
}

constexpr FaceRule kRules[] = {
    {"NoNameHeadsTheValueBoxOfAnotherParameter", NoNameHeadsTheValueBoxOfAnotherParameter},
    {"NoNameHeadsAGraph", NoNameHeadsAGraph},
    {"NoNameHeadsAnotherControl", NoNameHeadsAnotherControl},
    {"NoNameStandsRightUnderAnotherKnob", NoNameStandsRightUnderAnotherKnob},
    {"NoNameStandsStraightOverAJackNotItsOwn", NoNameStandsStraightOverAJackNotItsOwn},
    {"NoNameReachesOffItsControlOverAJack", NoNameReachesOffItsControlOverAJack},
};

} // namespace

std::span<const FaceRule> HeadingRules()
{
    return kRules;
}

} // namespace facerules
