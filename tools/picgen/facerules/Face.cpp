/*
 * Builds the rules' view of a module face from its type and placed layout, and answers questions
 * about where things stand on the bare face. The constructor splits the layout's item frames into
 * control frames, in item order, and jack frames. Every query matches the type's items to the
 * layout's frames by shared index. HasRoomByItsControl combines InJackLabelPlace and
 * HeadsAnotherControl in a scan of every spot on the face, and caches each answer. CFace holds
 * references to the type and layout, so both must outlive it.
 */
#include "tools/picgen/facerules/Face.h"

#include "modules/ModuleAbbreviations.h"
#include "tools/picgen/FaceNames.h"
#include "panels/BuildModule.h"
#include "tools/picgen/FacePainter.h"
#include "tools/picgen/LabelText.h"
#include "tools/picgen/facerules/FaceGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace facerules {

CFace::CFace(const CBuildModule& type, const picgen::CFaceLayout& layout)
    : type_(type), layout_(layout), controlNames_(picgen::FaceControlNames(type)),
      jackNames_(picgen::FaceJackNames(type))
{
    const auto items = type.GetItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (IsControl(items[i].itemClass)) {
            controlItems_.push_back(&items[i]);
            controlFrames_.push_back(layout.itemFrames.at(i));
        }
    // Jacks are taken to be the layout's last frames, one per jack, so itemFrames must end with
    // them in the type's jack order.
    const auto jackCount = static_cast<std::ptrdiff_t>(type.GetJacks().size());
    jackFrames_.assign(layout.itemFrames.end() - jackCount, layout.itemFrames.end());
}

bool CFace::IsKnobControl(int control) const
{
    return picgen::IsKnob(ControlItem(control).itemClass);
}

bool CFace::FeedsKnob(size_t jack, int control) const
{
    return IsKnobControl(control) && facerules::FeedsKnob(jackFrames_.at(jack), ControlFrame(control));
}

std::optional<FaceRect> CFace::ValueBoxOver(int control) const
{
    // A box whose bottom is at most 8 pixels above the knob's top counts: knob y 40, box bottom
    // 34, gap 6.
    constexpr int kOver = 8;
    if (!IsKnobControl(control))
        return std::nullopt;
    const FaceRect& knob = ControlFrame(control);
    const auto items = type_.GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const FaceRect& f = layout_.itemFrames.at(i);
        // Only a box showing this one parameter qualifies; the first such box in item order wins.
        if (IsInfoText(items[i].itemClass) && items[i].params.size() == 1 &&
            items[i].params.front() == static_cast<size_t>(control) && f.Bottom() <= knob.y &&
            knob.y - f.Bottom() <= kOver && Across(f, knob))
            return f;
    }
    return std::nullopt;
}

std::optional<FaceRect> CFace::ValueBoxAfter(int control, const FaceRect& name) const
{
    // The name must end at or before the box's left edge, with a gap of at most 3 pixels.
    constexpr int kBefore = 3;
    const auto items = type_.GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const FaceRect& f = layout_.itemFrames.at(i);
        const auto& bound = items[i].params;
        if (IsInfoText(items[i].itemClass) && !bound.empty() && bound.front() == static_cast<size_t>(control) &&
            Level(name, f) && name.Right() <= f.x && f.x - name.Right() <= kBefore)
            return f;
    }
    return std::nullopt;
}

int CFace::KnobAbove(int control) const
{
    const FaceRect& own = ControlFrame(control);
    // Compares doubled centres to stay in integers: own x 20, w 10 gives 50; x 22, w 10 gives 54,
    // an offset of 4, which is 2 pixels.
    const auto across = [&own](const FaceRect& r) { return std::abs(2 * r.x + r.w - 2 * own.x - own.w); };
    int base = -1;
    for (size_t c = 0; c < controlFrames_.size(); ++c) {
        const FaceRect& f = controlFrames_[c];
        // Above means a higher centre; on equal offsets the earlier control is kept, since the
        // test is strict.
        if (IsKnobControl(static_cast<int>(c)) && 2 * f.y + f.h < 2 * own.y + own.h &&
            (base < 0 || across(f) < across(controlFrames_[static_cast<size_t>(base)])))
            base = static_cast<int>(c);
    }
    return base;
}

FaceRect CFace::ButtonColumn(int control) const
{
    const auto isButton = [this](size_t c) {
        return ControlItem(static_cast<int>(c)).itemClass == ItemClass::CheckButton;
    };
    constexpr int kTouching = 2;
    FaceRect column = ControlFrame(control);
    // A control other than a check button skips the loop and is returned alone.
    for (bool grown = isButton(static_cast<size_t>(control)); grown;) {
        grown = false;
        for (size_t c = 0; c < controlFrames_.size(); ++c) {
            const FaceRect& f = controlFrames_[c];
            // Only frames outside the column can join, so each pass grows it. The loop ends after
            // a pass that adds nothing.
            const bool above = f.y < column.y && std::abs(f.Bottom() - column.y) <= kTouching;
            const bool below = f.Bottom() > column.Bottom() && std::abs(f.y - column.Bottom()) <= kTouching;
            // Only buttons at the same x and of the same width extend the column; a shifted or
            // wider button breaks it.
            if (isButton(c) && f.x == column.x && f.w == column.w && (above || below)) {
                column = Bounds(column, f);
                grown = true;
            }
        }
    }
    return column;
}

bool CFace::HeadsAnotherControl(const FaceRect& box, int own) const
{
    constexpr int kOverButton = 3;
    constexpr int kOverKnob = 7; // a line's height: where a knob's own name stands
    const int cx = box.x + box.w / 2;
    for (size_t c = 0; c < controlFrames_.size(); ++c) {
        const FaceRect& f = controlFrames_[c];
        const int over = IsKnobControl(static_cast<int>(c)) ? kOverKnob : kOverButton;
        // Example: control x 10, w 12; box x 0, w 16 has centre 8, outside [10, 22). The overlap
        // is 6, and 2·6 ≥ 12, so the box heads it.
        const int across = std::min(box.Right(), f.Right()) - std::max(box.x, f.x);
        if (static_cast<int>(c) != own && box.Bottom() <= f.y && f.y - box.Bottom() <= over &&
            ((cx >= f.x && cx < f.Right()) || 2 * across >= f.w))
            return true;
    }
    return false;
}

bool CFace::InJackLabelPlace(const FaceRect& box, int control) const
{
    const FaceRect& own = ControlFrame(control);
    return std::any_of(jackFrames_.begin(), jackFrames_.end(), [&](const FaceRect& jack) {
        // A jack that feeds this control's knob is exempt.
        return InItsLabelPlace(box, jack) && !facerules::FeedsKnob(jack, own);
    });
}

bool CFace::HasRoomByItsControl(int control, std::optional<std::string> text, bool toldByItsInitial) const
{
    // The key includes the text and the initial flag, since each changes the answer. The mutable
    // room_ lets this const query fill the cache.
    const std::string form = text.value_or(LabelForms(ControlName(control)).back());
    const auto key = std::make_tuple(control, form, toldByItsInitial);
    if (const auto known = room_.find(key); known != room_.end())
        return known->second;
    constexpr int kJackMarks = 3;
    const FaceRect size = picgen::LabelSize(form, picgen::FontSize::Tiny);
    const FaceRect& own = ControlFrame(control);
    std::vector<FaceRect> obstacles = {picgen::kTitleStrip, picgen::BottomStrip(Width(), Height())};
    // Every item frame is inflated by one, the control's own included, so a name keeps a pixel off
    // its own control too.
    for (const FaceRect& f : layout_.itemFrames)
        obstacles.push_back(f.Inflated(1));
    for (const FaceRect& j : jackFrames_)
        obstacles.push_back(j.Inflated(kJackMarks));
    const auto fits = [&](const FaceRect& box) {
        const int gap = GapSquared(box, own);
        // Straight over or under a button showing its initial, the name is
        // told by that letter from an item as near on its other side.
        const bool tie = toldByItsInitial && StraightOverOrUnder(box, own);
        const auto nearer = [&](const FaceRect& f) {
            // Own is a reference into controlFrames_, so comparing addresses skips only the
            // control itself; no jack frame ever matches.
            return &f != &own && (tie ? GapSquared(box, f) < gap : GapSquared(box, f) <= gap);
        };
        return std::none_of(obstacles.begin(), obstacles.end(), [&](const FaceRect& o) { return o.Intersects(box); }) &&
            std::none_of(controlFrames_.begin(), controlFrames_.end(), nearer) &&
            std::none_of(jackFrames_.begin(), jackFrames_.end(), nearer) && !InJackLabelPlace(box, control) &&
            std::none_of(jackFrames_.begin(), jackFrames_.end(),
                         [&](const FaceRect& j) {
                             // A name straight over or under a jack that feeds no knob is refused,
                             // unless it is also straight over or under its own control and nearer
                             // to it.
                             return StraightOverOrUnder(box, j) && !facerules::FeedsKnob(j, own) &&
                                 !(StraightOverOrUnder(box, own) && GapSquared(box, own) < GapSquared(box, j));
                         }) &&
            !HeadsAnotherControl(box, control);
    };
    bool room = false;
    // Scans rows top to bottom and each row left to right, stopping at the first fitting spot.
    for (int y = 0; y + size.h <= Height() && !room; ++y)
        for (int x = 0; x + size.w <= Width() && !room; ++x)
            room = fits({x, y, size.w, size.h});
    room_.emplace(key, room);
    return room;
}

} // namespace facerules
