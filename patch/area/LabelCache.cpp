/*
 * Keeps a voice area's parameter labels in a map ordered by address and then layer. Each label's
 * rectangle is measured on an offscreen bitmap and pushed down past the same module's labels it
 * meets. Every add, move and erase invalidates the affected rectangles in the area view, so
 * drawing follows the map. Temporary labels carry a millisecond timestamp and are counted in
 * liveCount_, which lets DoPeriodicWork skip its expiry scan; Erase is the one place that removes
 * entries, which keeps that count right. A value box waits in valueBox_ until it is due and then
 * becomes a temporary value-layer label.
 */
#include "patch/area/LabelCache.h"

#include "framework/images/Bitmap.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/FontSpec.h"
#include "framework/views/View.h"
#include "patch/area/ModuleList.h"
#include "patch/maps/CtrlMap.h"
#include "patch/maps/KnobMap.h"
#include "patch/maps/MorphMap.h"
#include "platform/system/Clock.h"
#include "synth/protocol/MidiCtrlNames.h"
#include "framework/drawing/ABCCanvas.h"

using namespace NSHarrowen;

namespace {

constexpr CColor kLabelFill(0xFF00, 0xFF00, 0xDF00);
constexpr int16_t kExtraWidth = 10;
constexpr int16_t kExtraHeight = 5;
constexpr int16_t kLabelGap = 2;
// LayOut scans parameters 0 to 64 inclusive, so labels of higher parameter numbers never push a
// new label down.
constexpr uint8_t kLastScannedParam = 64;

// Text is measured on a bitmap of its own, so that labels can be laid out
// while no window draws.
CABCCanvas& MeasuringCanvas()
{
    // Created on first use and kept. One pixel is enough, since only text widths and font heights
    // are asked of it.
    static CBitmap32 bitmap(1, 1);
    return bitmap;
}

} // namespace

CLabelCache::CLabelCache(CView& area) : area_(area) { }

CLabelCache::~CLabelCache()
{
    RemoveAll();
}

// Codes 19, 20 and 22 have names; any other code shows one higher, e.g. 0 gives "Knob1" and 21
// gives "Knob22".
std::string CLabelCache::KnobText(uint8_t knob)
{
    switch (knob) {
    case 19:
        return "Pedal";
    case 20:
        return "Aft tch";
    case 22:
        return "On/Off";
    default:
        return "Knob" + std::to_string(knob + 1);
    }
}

void CLabelCache::Invalidate(const CRect& rect) const
{
    area_.InvalidateRect(rect);
}

CRect CLabelCache::LayOut(const Key& key, const std::string& text, CPoint centre) const
{
    CABCCanvas& canvas = MeasuringCanvas();
    const CFontSpec& font = GetStandardFont();
    // Example: text 40 wide with a 12-high font gives a 50 by 17 box; centred on (100, 60) its
    // top-left is (75, 52), because 17 / 2 truncates to 8.
    const auto width = static_cast<int16_t>(canvas.GetStringWidth(text.c_str(), font) + kExtraWidth);
    const auto height = static_cast<int16_t>(canvas.GetFontHeight(font) + kExtraHeight);
    CRect rect(0, 0, width, height);
    rect.Offset(centre.x - width / 2, centre.y - height / 2);
    // Down past every other label of the module that it meets (another
    // parameter's, or its own of another layer), in parameter order.
    for (int param = 0; param <= kLastScannedParam; ++param)
        for (int layer = 0; layer < kLayerCount; ++layer) {
            // The copy keeps the location and module, so only labels of the same module can push
            // this one down.
            Key other = key;
            other.address.param = static_cast<uint8_t>(param);
            other.layer = static_cast<ELayer>(layer);
            if (other == key)
                continue;
            const auto it = labels_.find(other);
            // Each hit moves the box one label height plus the gap down, 19 in the example. This
            // is a single pass, so a box moved down is not checked again against labels already
            // scanned.
            if (it != labels_.end() && rect.Intersects(it->second.rect))
                rect.Offset(0, height + kLabelGap);
        }
    return rect;
}

void CLabelCache::AddParamLabel(const ParamAddress& address, const std::string& text, CPoint centre, bool temporary,
                                ELayer layer)
{
    const Key key{address, layer};
    // The old label goes first, so it cannot push its replacement down, and its rectangle is
    // invalidated and liveCount_ stays right.
    if (const auto it = labels_.find(key); it != labels_.end())
        Erase(it);
    Label label{text, LayOut(key, text, centre), temporary ? platform::NowMilliseconds() : 0};
    // A clock that reads 0 would make the label permanent.
    if (temporary && label.timestamp == 0)
        label.timestamp = 1;
    if (temporary)
        ++liveCount_;
    Invalidate(label.rect);
    labels_[key] = std::move(label);
}

void CLabelCache::SetParamLabelText(const ParamAddress& address, const std::string& text, CPoint centre,
                                    uint32_t delayMs)
{
    // Only one box can wait: a new call replaces any pending one. A delay of 0 shows it at the
    // next DoPeriodicWork.
    valueBox_ = ValueBox{address, text, centre, platform::NowMilliseconds() + delayMs};
}

void CLabelCache::UpdateParamLabel(const ParamAddress& address, const std::string& text)
{
    const auto it = labels_.find(Key{address, kValueLayer});
    if (it == labels_.end())
        return;
    // Copied, because AddParamLabel erases the entry the iterator points to.
    const CRect old = it->second.rect;
    const CPoint centre(static_cast<int16_t>(old.left + old.Width() / 2),
                        static_cast<int16_t>(old.top + old.Height() / 2));
    // A temporary label stays temporary with a fresh timestamp, so its lifetime starts again.
    // Example: a rect with left 75 and width 50 gives centre x 100.
    AddParamLabel(address, text, centre, it->second.timestamp != 0);
    Invalidate(old);
}

const CLabelCache::Label* CLabelCache::FindParamLabel(const ParamAddress& address) const
{
    const std::vector<const Label*> found = FindParamLabels(address);
    return found.empty() ? nullptr : found.front();
}

std::vector<const CLabelCache::Label*> CLabelCache::FindParamLabels(const ParamAddress& address) const
{
    std::vector<const Label*> found;
    // Key compares address first and then layer, and kValueLayer is the lowest layer, so
    // lower_bound lands on the address's first label and the address's labels follow in a run.
    for (auto it = labels_.lower_bound(Key{address, kValueLayer}); it != labels_.end() && it->first.address == address;
         ++it)
        found.push_back(&it->second);
    return found;
}

void CLabelCache::Erase(LabelMap::iterator it)
{
    if (it->second.timestamp != 0)
        --liveCount_;
    Invalidate(it->second.rect);
    labels_.erase(it);
}

void CLabelCache::RemoveParamLabel(const ParamAddress& address)
{
    auto it = labels_.lower_bound(Key{address, kValueLayer});
    while (it != labels_.end() && it->first.address == address)
        Erase(it++);
}

void CLabelCache::RemoveAll()
{
    while (!labels_.empty())
        Erase(labels_.begin());
    // Cleared as well, so that a pending box does not appear after everything was removed.
    valueBox_.reset();
}

void CLabelCache::MoveModuleLabels(int32_t location, uint8_t module, int16_t dx, int16_t dy)
{
    for (auto& [key, label] : labels_) {
        if (key.address.location != location || key.address.module != module)
            continue;
        // Both the old and the new place are invalidated, so the panel's old spot is cleared as
        // well.
        Invalidate(label.rect);
        label.rect.Offset(dx, dy);
        Invalidate(label.rect);
    }
}

void CLabelCache::MoveAll(int16_t dx, int16_t dy)
{
    for (auto& [key, label] : labels_)
        label.rect.Offset(dx, dy);
    // The pending box moves with the scroll so that it appears at the right place. Labels are not
    // invalidated here.
    if (valueBox_)
        valueBox_->centre =
            CPoint(static_cast<int16_t>(valueBox_->centre.x + dx), static_cast<int16_t>(valueBox_->centre.y + dy));
}

void CLabelCache::DoPeriodicWork()
{
    const uint64_t now = platform::NowMilliseconds();
    if (valueBox_ && now >= valueBox_->due) {
        // Taken out and cleared before the label is added.
        const ValueBox box = *valueBox_;
        valueBox_.reset();
        AddParamLabel(box.address, box.text, box.centre, true);
    }
    // Without temporary labels there is nothing to expire.
    if (liveCount_ == 0)
        return;
    for (auto it = labels_.begin(); it != labels_.end();) {
        // Taken before Erase, which makes it invalid.
        const auto next = std::next(it);
        // Strictly past the lifetime: a label stamped 1000 goes at 1051 or later.
        if (it->second.timestamp != 0 && now > it->second.timestamp + kLifetimeMs)
            Erase(it);
        it = next;
    }
}

void CLabelCache::DrawAll(CABCCanvas& canvas) const
{
    const CFontSpec& font = GetStandardFont();
    // Drawn in key order, so where labels overlap, a later layer or parameter paints over an
    // earlier one.
    for (const auto& [key, label] : labels_) {
        canvas.FrameRect(label.rect, kBlack);
        CRect inside = label.rect;
        inside.Deflate(1);
        canvas.FillRect(inside, kLabelFill);
        canvas.DrawStringCentered(label.rect, label.text.c_str(), font, kBlack);
    }
}

void CLabelCache::AddAtParam(const CModuleList& modules, const ParamAddress& address, const std::string& text,
                             ELayer layer)
{
    const CModuleInterface* module = modules.Find(address.module);
    // A map entry whose module is missing, or whose parameter number is past the module's count,
    // gets no label.
    if (module && address.param < module->GetParamCount())
        AddParamLabel(address, text, module->GetParamCenter(address.param), false, layer);
}

void CLabelCache::Rebuild(int32_t location, const CModuleList& modules, const CMorphMap& morphs, const CKnobMap& knobs,
                          const CCtrlMap& ctrls, uint32_t kinds)
{
    // Nothing is cleared first; each pass adds or replaces labels of its own layer. Group 0 shows
    // as "Grp 1".
    if (kinds & kMorphLabels)
        for (const auto& [address, entry] : morphs.GetEntries())
            if (address.location == location)
                AddAtParam(modules, address, "Grp " + std::to_string(entry.group + 1), kMorphLayer);
    if (kinds & kKnobLabels)
        for (const auto& [address, knob] : knobs.GetEntries())
            if (address.location == location)
                AddAtParam(modules, address, KnobText(knob), kKnobLayer);
    if (kinds & kCtrlLabels)
        for (const auto& [address, controller] : ctrls.GetEntries())
            if (address.location == location)
                AddAtParam(modules, address, FormatCtrlNumber(controller), kCtrlLayer);
}

void CLabelCache::AddValueLabels(int32_t location, const CModuleList& modules, bool scaled)
{
    for (const CModuleInterface* module : modules)
        for (uint8_t param = 0; param < module->GetParamCount(); ++param) {
            const ParamAddress address{location, module->GetModuleIndex(), param};
            // Value-layer labels that are permanent, so they replace any temporary value label of
            // the same parameter.
            AddParamLabel(address, scaled ? module->FormatScaledValue(param) : module->GetParamDisplayText(param),
                          module->GetParamCenter(param), false);
        }
}
