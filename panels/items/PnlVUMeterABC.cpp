/*
 * Paints level meters by copying rows of one strip picture: dark and lit rows for the level bar,
 * and dark and lit rows for the gain bar. SetLevel stores a level and invalidates only on a
 * change, while every report at 127 or more calls SetClip. The clip meter restamps its clip time
 * on each such report and, while the lamp is lit, keeps its patch background ticking so
 * HandleBroadcast can put the lamp out once the hold has run. Gain meters light their bar from the
 * right edge.
 */
#include "panels/items/PnlVUMeterABC.h"

#include "framework/drawing/Canvas.h"
#include "framework/windows/ABCWindow.h"
#include "panels/items/DragState.h"
#include "panels/painters/PictureKeys.h"
#include "panels/panel/Module.h"
#include "patch/area/PatchBackground.h"

namespace {

// Source rows in the strip for the dark and lit level bar and the dark and lit gain bar.
constexpr int kDarkLevelRow = 24;
constexpr int kLitLevelRow = 30;
constexpr int kDarkGainRow = 12;
constexpr int kLitGainRow = 18;
// The lamp sits at x 93 both in the strip and on the meter, one pixel past the 92-pixel bar; 93 +
// 7 fills the 100-pixel width.
constexpr int kLampX = 93;
constexpr int kLampWidth = 7;

void Part(NSHarrowen::CCanvas& canvas, int x, int y, int sourceX, int sourceY, int width)
{
    // A zero-width part, such as the dark part of a full bar, is not drawn.
    if (width > 0) {
        canvas.DrawImagePart(x, y, JpegPicture(CPnlVUMeterABC::kStrip), sourceX, sourceY, width,
                             CPnlVUMeterABC::kHeight);
    }
}

} // namespace

CPnlVUMeterABC::CPnlVUMeterABC(NSHarrowen::CGroupView* parent, int16_t x, int16_t y) : CPnlCustom(parent, x, y, 1)
{
    SetItemSize(kWidth, kHeight);
    // Only a module parent counts the meter, weighted as a meter display item.
    if (auto* module = dynamic_cast<CModule*>(parent)) {
        module->AddDisplayItem(CModule::kMeterDisplayWeight);
    }
}

void CPnlVUMeterABC::SetLevel(int16_t level)
{
    if (level != level_) {
        level_ = level;
        changed_ = true;
        InvalidateFrame();
    }
    // This check is outside the change test, so a steady full-scale level keeps renewing the clip
    // time.
    if (level >= CPnlClipVUMeter::kFullScale) {
        SetClip(true);
    }
}

void CPnlClipVUMeter::SetClip(bool clip)
{
    if (!clip) {
        return;
    }
    // The clip time is stamped on every full-scale report, so the hold counts from the last one.
    clipTime_ = NowMs32();
    if (!clip_) {
        clip_ = true;
        // Only the change from unlit to lit registers with the area; HandleBroadcast and the
        // destructor undo it.
        KeepTicking(true);
        InvalidateFrame();
    }
}

CPnlClipVUMeter::~CPnlClipVUMeter()
{
    if (clip_)
        KeepTicking(false);
}

void CPnlClipVUMeter::KeepTicking(bool keep)
{
    // Walks up the parents to the first patch background; when there is none, nothing is
    // registered.
    for (NSHarrowen::CGroupView* parent = GetParent(); parent; parent = parent->GetParent())
        if (auto* area = dynamic_cast<CPatchBackground*>(parent)) {
            area->KeepTicking(*this, keep);
            return;
        }
}

void CPnlClipVUMeter::HandleBroadcast()
{
    // The lamp stays lit past 700 ms for as long as the level is still at full scale.
    if (clip_ && TimeHasPassed(NowMs32(), clipTime_ + kClipHoldMs) && GetLevel() < kFullScale) {
        clip_ = false;
        KeepTicking(false);
        InvalidateFrame();
    }
}

void CPnlClipVUMeter::Draw()
{
    PaintBar([this](NSHarrowen::CCanvas& canvas, int l, int t) {
        // Full scale or above lights the whole bar.
        const int w = GetLevel() >= kFullScale ? kBarWidth : std::max<int>(GetLevel(), 0) * kBarWidth / kFullScale;
        Part(canvas, l, t, 0, kLitLevelRow, w);
        Part(canvas, l + w, t, w, kDarkLevelRow, kBarWidth - w);
        Part(canvas, l + kLampX, t, kLampX, clip_ ? kLitLevelRow : kDarkLevelRow, kLampWidth);
    });
}

void CPnlGainMeterABC::Draw()
{
    PaintBar([this](NSHarrowen::CCanvas& canvas, int l, int t) {
        // Filling from the right.
        const int w = GetLevel() >= kFullScale ? kWidth : std::max<int>(GetLevel(), 0) * kWidth / kFullScale;
        Part(canvas, l, t, 0, kDarkGainRow, kWidth - w);
        Part(canvas, l + kWidth - w, t, kWidth - w, kLitGainRow, w);
    });
}
