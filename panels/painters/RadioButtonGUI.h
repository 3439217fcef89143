/*
 * Declares the radio-button painters. A base class keeps the segment count, the segment width, the
 * orientation and the state fields that its owner sets. Two subclasses fill each segment, one with
 * a text label and one with a symbol picture. The four final classes only fix the orientation.
 * DrawSegmentContent is the one hook a subclass must supply. It receives a segment's rectangle,
 * its index, whether it is pressed and a full-face flag.
 */
#pragma once

#include "framework/base/Rect.h"
#include "framework/images/ImageCache.h"
#include "panels/painters/ButtonFace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NSHarrowen {
class CABCCanvas;
class CView;
} // namespace NSHarrowen

// The painter of a row or column of radio buttons, one segment per value:
// the selected segment pressed, the segments within the morph range lit in
// the group's colour. Horizontal rows run from the left (value 0 first),
// vertical ones from the bottom. Segments show a label (from a list
// separated by commas) or a symbol cut from a picture column.
class CABCRadioButtonGUI {
public:
    // The height of one row of segments.
    static constexpr int16_t kRowHeight = 14;
    // The height of one symbol cut from the picture column.
    static constexpr int16_t kSymbolHeight = 9;

    // count is the number of segments, one per value. segmentWidth is the size of one segment.
    // vertical picks a column running from the bottom instead of a row running from the left.
    CABCRadioButtonGUI(const NSHarrowen::CView& owner, uint8_t count, int16_t segmentWidth, bool vertical);
    virtual ~CABCRadioButtonGUI() = default;
    CABCRadioButtonGUI(const CABCRadioButtonGUI&) = delete;
    CABCRadioButtonGUI& operator=(const CABCRadioButtonGUI&) = delete;

    void Draw(const NSHarrowen::CRect& frame) const;
    int16_t GetWidth() const;
    int16_t GetHeight() const;
    uint8_t GetCount() const { return count_; }
    int16_t GetSegmentWidth() const { return segmentWidth_; }
    // The index of the last segment. The arithmetic is done in uint8_t, so a count of 0 gives 255,
    // not -1.
    uint8_t GetHighestIndex() const { return static_cast<uint8_t>(count_ - 1); }
    // The rectangle of segment i within the frame.
    NSHarrowen::CRect SegmentRect(const NSHarrowen::CRect& frame, uint8_t segment) const;

    // The index of the pressed segment, counted from value 0 at the left or the bottom.
    uint8_t selected = 0;
    // rangeFrom and rangeTo bound the segments that are lit in the morph group's colour.
    uint8_t rangeFrom = 0;
    uint8_t rangeTo = 0;
    // Starts at ButtonLook::kNoGroup, the value that the button painters also use when no morph
    // group is set.
    uint8_t group = ButtonLook::kNoGroup;
    bool highlight = false;

protected:
    virtual void DrawSegmentContent(NSHarrowen::CABCCanvas& canvas, const NSHarrowen::CRect& segment, uint8_t index,
                                    bool pressed, bool fullFace) const = 0;

private:
    // Kept by reference, so the owner view must outlive the painter.
    const NSHarrowen::CView& owner_;
    uint8_t count_;
    int16_t segmentWidth_;
    bool vertical_;
};

// Gives each segment one entry of the comma-separated label list.
class CTextRadioButtonGUI : public CABCRadioButtonGUI {
public:
    CTextRadioButtonGUI(const NSHarrowen::CView& owner, uint8_t count, int16_t segmentWidth, bool vertical,
                        const std::string& labels);

protected:
    void DrawSegmentContent(NSHarrowen::CABCCanvas& canvas, const NSHarrowen::CRect& segment, uint8_t index,
                            bool pressed, bool fullFace) const override;

private:
    // One label per segment, taken from the list passed to the constructor.
    std::vector<std::string> labels_;
};

// Gives each segment a symbol cut from one picture column.
class CBmpRadioButtonGUI : public CABCRadioButtonGUI {
public:
    CBmpRadioButtonGUI(const NSHarrowen::CView& owner, uint8_t count, int16_t segmentWidth, bool vertical,
                       uint16_t picture);

protected:
    void DrawSegmentContent(NSHarrowen::CABCCanvas& canvas, const NSHarrowen::CRect& segment, uint8_t index,
                            bool pressed, bool fullFace) const override;

private:
    // The picture that the symbols are cut from.
    NSHarrowen::CImageID picture_;
};

// The four final classes below only fix vertical, false for rows and true for columns, and pass
// everything else through unchanged.
class CHorizontalTextRadioButtonGUI final : public CTextRadioButtonGUI {
public:
    CHorizontalTextRadioButtonGUI(const NSHarrowen::CView& owner, uint8_t count, int16_t width,
                                  const std::string& labels)
        : CTextRadioButtonGUI(owner, count, width, false, labels)
    { }
};

class CVerticalTextRadioButtonGUI final : public CTextRadioButtonGUI {
public:
    CVerticalTextRadioButtonGUI(const NSHarrowen::CView& owner, uint8_t count, int16_t width, const std::string& labels)
        : CTextRadioButtonGUI(owner, count, width, true, labels)
    { }
};

class CHorizontalBmpRadioButtonGUI final : public CBmpRadioButtonGUI {
public:
    CHorizontalBmpRadioButtonGUI(const NSHarrowen::CView& owner, uint8_t count, int16_t width, uint16_t picture)
        : CBmpRadioButtonGUI(owner, count, width, false, picture)
    { }
};

class CVerticalBmpRadioButtonGUI final : public CBmpRadioButtonGUI {
public:
    CVerticalBmpRadioButtonGUI(const NSHarrowen::CView& owner, uint8_t count, int16_t width, uint16_t picture)
        : CBmpRadioButtonGUI(owner, count, width, true, picture)
    { }
};
