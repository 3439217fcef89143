/*
 * Gives the info texts their shared behaviour and their wordings. The base class sizes a text view
 * to the item, tracks the shown variant and the one last requested, and refreshes the label from
 * GetText when new data arrives or the item is marked dirty. WriteChangedData, ReadData and
 * WriteData all skip the stream when there are fewer than two variants, so each item's byte is
 * present exactly when all three expect it. Each derived text returns empty text until it has the
 * parameters it reads.
 */
#include "panels/items/PnlInfoText.h"

#include "panels/ParamTextFunctions.h"
#include "panels/items/CustomDataStream.h"
#include "panels/panel/CustomContainerInterface.h"
#include "panels/widgets/TextView.h"
#include "synth/protocol/NumberText.h"

CPnlInfoTextABC::CPnlInfoTextABC(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, uint8_t variants, int16_t width,
                                 int16_t height)
    : CPnlCustom(parent, x, y, 1), variants_(variants)
{
    SetItemSize(width, height);
    label_ = std::make_unique<CTextView>(this, std::string());
    label_->SetFrame(GetFrame());
}

CPnlInfoTextABC::~CPnlInfoTextABC() = default;

bool CPnlInfoTextABC::RequestNextVariant()
{
    if (variants_ < 2) {
        return false;
    }
    // The next variant counts from the shown one, not the requested one, so repeated clicks before
    // the data returns ask for the same variant; with 3 variants, 2 wraps to 0.
    chosen_ = static_cast<uint8_t>((variant_ + 1) % variants_);
    GetCustomContainer()->SendCustomData(*this);
    return true;
}

bool CPnlInfoTextABC::OnMouseDown(int16_t, int16_t)
{
    return RequestNextVariant();
}

bool CPnlInfoTextABC::OnDoubleClick(int16_t, int16_t)
{
    return RequestNextVariant();
}

bool CPnlInfoTextABC::WriteChangedData(CCustomDataStream& stream)
{
    if (variants_ < 2) {
        return false;
    }
    stream.WriteByte(chosen_);
    // The byte is always written to keep the stream aligned; the result only tells whether it
    // differs from the shown variant.
    return chosen_ != variant_;
}

void CPnlInfoTextABC::ReadData(CCustomDataStream& stream)
{
    if (variants_ < 2) {
        return;
    }
    const uint8_t variant = stream.ReadByte();
    // A variant this item does not have shows the first.
    variant_ = variant < variants_ ? variant : 0;
    // Syncing chosen_ makes WriteChangedData report no change until the next click.
    chosen_ = variant_;
    redraw_ = true;
}

void CPnlInfoTextABC::WriteData(CCustomDataStream& stream)
{
    if (variants_ > 1) {
        stream.WriteByte(variant_);
    }
}

void CPnlInfoTextABC::UpdateDisplay()
{
    if (redraw_ || IsDirty()) {
        const std::string text = GetText();
        // Both flags are cleared even when the text is the same, so the text is rebuilt only after
        // new data or a dirty mark.
        if (text != label_->GetText()) {
            label_->SetText(text);
            InvalidateFrame();
        }
        redraw_ = false;
        SetDirty(false);
    }
    label_->UpdateDisplay();
}

void CPnlInfoTextABC::Draw()
{
    label_->Draw();
}

namespace Infos {

std::string SlaveOscInterval(uint8_t coarse)
{
    const int s = coarse - 64;
    std::string text = s > 0 ? "+" + IntToString(s) : IntToString(s);
    // Adding 120 keeps the remainder non-negative for every coarse value, since s is at least -64:
    // coarse 88 gives +24 and 144 % 12 = 0, "+24 (Oct)"; coarse 54 gives -10 and 110 % 12 = 2, no
    // suffix; coarse 64 gives zero, which also gets the octave suffix.
    switch ((s + 120) % 12) {
    case 0:
        text += " (Oct)";
        break;
    case 7:
        text += " (5th)";
        break;
    case 10:
        text += " (7th)";
        break;
    default:
        break;
    }
    return text;
}

CDefaultText::CDefaultText(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width, int16_t height)
    : CPnlInfoTextABC(parent, x, y, 1, width, height)
{ }

std::string CDefaultText::GetText() const
{
    return GetParams().empty() ? std::string() : GetParamText(0);
}

CFilterText::CFilterText(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width)
    : CPnlInfoTextABC(parent, x, y, 2, width, 15)
{ }

std::string CFilterText::GetText() const
{
    if (GetParams().empty()) {
        return {};
    }
    return GetVariant() == 0 ? ParamTextFreq(GetParamValue(0)) : ParamTextKeyNoteShifted(GetParamValue(0));
}

CMasterOscText::CMasterOscText(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width)
    : CPnlInfoTextABC(parent, x, y, 2, width, 15)
{ }

std::string CMasterOscText::GetText() const
{
    if (GetParams().size() < 2) {
        return {};
    }
    return GetVariant() == 0 ? ParamTextFreqFine(GetParamValue(0), GetParamValue(1))
                             : ParamTextKeyNote(GetParamValue(0));
}

CSmallSlaveOscText::CSmallSlaveOscText(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width)
    : CPnlInfoTextABC(parent, x, y, 1, width, 14)
{ }

std::string CSmallSlaveOscText::GetText() const
{
    if (GetParams().size() < 2) {
        return {};
    }
    return ParamTextRatioPlain(static_cast<int16_t>(GetParamValue(0) - 64), static_cast<int16_t>(GetParamValue(1) - 64),
                               3);
}

CSlaveOscText::CSlaveOscText(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width)
    : CPnlInfoTextABC(parent, x, y, 3, width, 15)
{ }

std::string CSlaveOscText::GetText() const
{
    if (GetParams().size() < 2) {
        return {};
    }
    switch (GetVariant()) {
    case 1:
        return SlaveOscInterval(GetParamValue(0));
    case 2:
        return ParamTextFreqFine(GetParamValue(0), GetParamValue(1));
    // Variant 0 and any other value fall here; both values are centred on 64 before forming the
    // ratio.
    default:
        return ParamTextRatio(static_cast<int16_t>(GetParamValue(0) - 64), static_cast<int16_t>(GetParamValue(1) - 64),
                              3);
    }
}

CSlaveLfoText::CSlaveLfoText(NSHarrowen::CGroupView* parent, int16_t x, int16_t y, int16_t width)
    : CPnlInfoTextABC(parent, x, y, 2, width, 15)
{ }

std::string CSlaveLfoText::GetText() const
{
    if (GetParams().empty()) {
        return {};
    }
    return GetVariant() == 0 ? ParamTextCentred(GetParamValue(0)) : ParamTextLfoRate(GetParamValue(0), 1);
}

} // namespace Infos
