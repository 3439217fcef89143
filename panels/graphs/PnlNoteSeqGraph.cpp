/*
 * A note-sequence graph panel: a 193-pixel strip of note bars in 12-pixel columns, with an
 * 11-pixel scroll bar to its right. The zoom (1 to 6) sets the pixels per note step, and the
 * scroll sets the lowest note shown. The view travels as two bytes of custom data: ScrollBy and
 * Zoom send it with sending_ set, which is what makes WriteChangedData report a change, and
 * ReadData records the patch's view for WriteData.
 */
#include "panels/graphs/PnlNoteSeqGraph.h"

#include "framework/drawing/Canvas.h"
#include "framework/images/Bitmap.h"
#include "framework/input/Event.h"
#include "framework/input/Keyboard.h"
#include "framework/input/MouseState.h"
#include "framework/windows/ABCWindow.h"
#include "panels/graphs/GraphColors.h"
#include "panels/graphs/GraphMath.h"
#include "panels/graphs/SeqScrollBar.h"
#include "panels/items/CustomDataStream.h"
#include "panels/panel/CustomContainerInterface.h"

#include <algorithm>

using NSHarrowen::CRect;

namespace {
constexpr int kGraphWidth = 193;
constexpr int kBarWidth = 11;
constexpr NSHarrowen::CColor kStripBackground(0xDC00, 0xDC00, 0xDC00);
constexpr NSHarrowen::CColor kBlack(0, 0, 0);

bool ControlDown()
{
    return NSHarrowen::GetModifierKeys().IsControlOrCommandDown();
}
} // namespace

CPnlNoteSeqGraph::CPnlNoteSeqGraph(NSHarrowen::CGroupView* parent, int16_t x, int16_t y)
    : CPnlGraphABC(parent, x, y, 16)
{
    SetItemSize(204, 72);
    scrollBar_ = std::make_unique<CSeqScrollBar>(this, *this);
    LayoutChildren();
    UpdateThumb();
}

CPnlNoteSeqGraph::~CPnlNoteSeqGraph() = default;

uint8_t CPnlNoteSeqGraph::Span(uint8_t zoom)
{
    // The highest scroll for a zoom: zoom 1 gives 58, zoom 2 gives 93 and zoom 6 gives 117.
    return static_cast<uint8_t>(128 - 70 / zoom);
}

uint8_t CPnlNoteSeqGraph::GetThumb() const
{
    return scrollBar_->GetThumb();
}

void CPnlNoteSeqGraph::UpdateThumb()
{
    // The scroll's share of the span in kThumbRange units, clamped to that range.
    const int thumb = scroll_ * CSeqScrollBar::kThumbRange / Span(zoom_);
    scrollBar_->SetThumbPosition(static_cast<uint8_t>(std::clamp(thumb, 0, int{CSeqScrollBar::kThumbRange})));
}

void CPnlNoteSeqGraph::LayoutChildren()
{
    // There is nothing to place until the constructor has made the scroll bar.
    if (!scrollBar_) {
        return;
    }
    CRect bar = GetFrame();
    bar.SetWidth(kBarWidth);
    // The bar is the frame's first 11 pixels moved 193 to the right, which makes it the last 11
    // pixels of the 204-pixel item.
    bar.ShiftRight(kGraphWidth);
    scrollBar_->SetFrame(bar);
}

bool CPnlNoteSeqGraph::IsOnScrollBar(int16_t x, int16_t y) const
{
    return scrollBar_->GetFrame().Contains(x, y);
}

void CPnlNoteSeqGraph::GetVisibleRange(uint8_t& low, uint8_t& high) const
{
    // Zoom 2 with scroll 10 gives notes 11 to 46.
    low = static_cast<uint8_t>(std::clamp(scroll_ + 1, 0, 127));
    high = static_cast<uint8_t>(std::clamp(scroll_ + 1 + 70 / zoom_, 0, 127));
}

void CPnlNoteSeqGraph::SendViewState()
{
    CCustomContainerInterface* container = GetCustomContainer();
    if (container == nullptr) {
        return;
    }
    // The flag must not outlive the send, whatever the edit throws.
    struct Sending {
        bool& flag;
        explicit Sending(bool& f) : flag(f) { flag = true; }
        ~Sending() { flag = false; }
    } sending(sending_);
    container->SendCustomData(*this);
}

void CPnlNoteSeqGraph::ScrollBy(int delta)
{
    // Only a real change is sent, but the thumb is set again either way, so it follows the clamped
    // scroll.
    const auto s = static_cast<uint8_t>(std::clamp(scroll_ + delta, 0, int{Span(zoom_)}));
    if (s != scroll_) {
        scroll_ = s;
        SendViewState();
    }
    UpdateThumb();
}

void CPnlNoteSeqGraph::Zoom(int delta)
{
    const auto z = static_cast<uint8_t>(std::clamp(zoom_ + delta, 1, 6));
    if (z == zoom_) {
        return;
    }
    const float oldSpan = 70.0f / static_cast<float>(zoom_);
    zoom_ = z;
    // Keeps the middle of the view in place; the new zoom is recorded even
    // when the scroll stays.
    const int notes = RoundToInt((oldSpan - 70.0f / static_cast<float>(z)) * 0.5f);
    // Going from zoom 2 to 3, the span shrinks from 35 to about 23.3, so the scroll rises by 6 and
    // is then held within Span(3) = 105.
    scroll_ = static_cast<uint8_t>(std::clamp(scroll_ + notes, 0, int{Span(zoom_)}));
    SendViewState();
    UpdateThumb();
    InvalidateFrame(true);
}

void CPnlNoteSeqGraph::SetThumb(uint8_t position)
{
    const uint8_t span = Span(zoom_);
    // The position is scaled by the span and rounded up unless it lies within 0.01 of a whole
    // note, and it never goes past the span. Only the local view changes; nothing is sent.
    const int s = std::min(static_cast<int>(position * span * 0.024390243902439025 + 0.99), int{span});
    if (s != scroll_) {
        scroll_ = static_cast<uint8_t>(s);
        UpdateThumb();
        InvalidateFrame(true);
    }
}

bool CPnlNoteSeqGraph::WriteChangedData(CCustomDataStream& stream)
{
    // The current view when another item sends, so that the items after
    // this one keep their place in the data.
    stream.WriteByte(zoom_);
    stream.WriteByte(scroll_);
    // Only a send this panel started counts as its change; the thumb is then set and marked for a
    // redraw in UpdateDisplay.
    if (!sending_) {
        return false;
    }
    UpdateThumb();
    thumbChanged_ = true;
    return true;
}

// The view as the patch has it: while the thumb is dragged, and as the
// undo of a change, until the change comes back through ReadData.
void CPnlNoteSeqGraph::WriteData(CCustomDataStream& stream)
{
    stream.WriteByte(recordedZoom_);
    stream.WriteByte(recordedScroll_);
}

void CPnlNoteSeqGraph::ReadData(CCustomDataStream& stream)
{
    const uint8_t zoom = stream.ReadByte();
    const uint8_t scroll = stream.ReadByte();
    // The view divides by the zoom: bring what arrives into range.
    zoom_ = std::clamp<uint8_t>(zoom, 1, 6);
    scroll_ = std::min(scroll, Span(zoom_));
    // What arrives becomes both the view and the recorded view that WriteData reports.
    recordedZoom_ = zoom_;
    recordedScroll_ = scroll_;
    UpdateThumb();
    thumbChanged_ = true;
}

void CPnlNoteSeqGraph::ReadValues()
{
    for (uint8_t i = 0; i < notes_.size(); ++i) {
        notes_[i] = Value(i);
    }
}

void CPnlNoteSeqGraph::UpdateDisplay()
{
    CPnlGraphABC::UpdateDisplay();
    // A thumb change from ReadData or WriteChangedData redraws the frame once, even when no value
    // is dirty.
    if (thumbChanged_) {
        InvalidateFrame(true);
        thumbChanged_ = false;
    }
}

void CPnlNoteSeqGraph::GetCursor()
{
    NSHarrowen::SetCursorFromResource(ControlDown() ? kZoomOutCursor : kZoomInCursor);
}

bool CPnlNoteSeqGraph::Press(int16_t x, int16_t y)
{
    // A press on the bar goes to it as a mouse-down at the same point with the current modifiers.
    // Anywhere else zooms in, or zooms out when Control or Command is held. Either way the press
    // counts as handled.
    if (IsOnScrollBar(x, y)) {
        const NSHarrowen::CEvent event(NSHarrowen::kEventMouseDown, NSHarrowen::CPoint(x, y),
                                       NSHarrowen::GetModifierKeys());
        scrollBar_->MouseDown(event);
    } else {
        Zoom(ControlDown() ? -1 : 1);
    }
    return true;
}

bool CPnlNoteSeqGraph::OnMouseDown(int16_t x, int16_t y)
{
    return Press(x, y);
}

// The second press of a double click acts as one more press.
bool CPnlNoteSeqGraph::OnDoubleClick(int16_t x, int16_t y)
{
    return Press(x, y);
}

void CPnlNoteSeqGraph::Draw()
{
    NSHarrowen::CABCWindow* window = GetWindow();
    if (window == nullptr || GetFrame().IsEmpty()) {
        return;
    }
    CRect frame = GetFrame();
    frame.SetWidth(frame.Width() - kBarWidth);
    FramePainter().Draw(frame);
    frame.Deflate(1);
    NSHarrowen::CBitmap32& surface = Surface();
    // Unlike the base Draw, the strip is cleared and copied from the surface's origin with no
    // inset, and the scroll bar is drawn after it.
    surface.FillRect(CRect(0, 0, frame.Width(), frame.Height()), kStripBackground);
    DrawGraph(0, 0);
    NSHarrowen::CCanvas canvas(window);
    canvas.DrawBitmapPart(frame.left, frame.top, surface, 0, 0, frame.Width(), frame.Height());
    scrollBar_->Draw();
}

void CPnlNoteSeqGraph::DrawGraph(float, float)
{
    const int zoom = zoom_;
    const int scroll = scroll_;
    for (int k = 0; k <= 11; ++k) {
        // One grid line per 12 notes, drawn only within rows 0 to 69: zoom 1 with scroll 0 puts k
        // = 0 at y = 67 and k = 1 at y = 55.
        const int y = 71 - (12 * k - scroll + 4) * zoom;
        if (y >= 0 && y < 70) {
            MoveTo(0, static_cast<int16_t>(y));
            LineToGrid(192, static_cast<int16_t>(y));
        }
    }
    // Column lines at x = 11, 23 and so on up to 179 separate the 12-pixel columns.
    for (int s = 1; s <= 15; ++s) {
        MoveTo(static_cast<int16_t>(12 * s - 1), 1);
        LineToGrid(static_cast<int16_t>(12 * s - 1), 69);
    }
    for (int i = 0; i < static_cast<int>(notes_.size()); ++i) {
        const int d = notes_[i] - scroll;
        const auto left = static_cast<int16_t>(12 * i);
        // A bar is 11 pixels wide and zoom pixels tall, with higher notes drawn higher: note 30 at
        // scroll 0 and zoom 2 spans from top 12 to bottom 14.
        const int top = 72 - d * zoom;
        const int bottom = 72 - (d - 1) * zoom;
        // A bar wholly above the strip shows as a small triangle pointing up at the top of its
        // column; one wholly below row 69 shows as a triangle pointing down at the bottom.
        if (bottom < 0) {
            // Above the view.
            MoveTo(left, 5);
            LineToGrid(static_cast<int16_t>(left + 5), 0);
            LineToGrid(static_cast<int16_t>(left + 10), 5);
            LineToGrid(left, 5);
        } else if (top > 69) {
            // Below the view.
            MoveTo(left, 64);
            LineToGrid(static_cast<int16_t>(left + 5), 69);
            LineToGrid(static_cast<int16_t>(left + 10), 64);
            LineToGrid(left, 64);
        } else {
            Surface().FillRect(CRect(left, top, left + 11, bottom), kBlack);
        }
    }
}
