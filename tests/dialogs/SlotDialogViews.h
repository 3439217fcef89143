#pragma once

// The slot dialog's controls as a person finds them: a port's box by its
// title, a slot's button as the radio button standing in that box, the
// patch names inside the box, Local and the push buttons by their labels.

#include "tests/support/ViewFinder.h"

#include "dialogs/slot/DialogSlot.h"
#include "framework/controls/PushButtonView.h"
#include "framework/controls/RadioButtonView.h"
#include "framework/windows/ABCWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace slotdialog {

// The box of a port whose synthesizer's name is shown ("Port 1: ...").
inline NSHarrowen::CGroupBoxView* PortBox(const CDialogSlot& d, uint8_t port)
{
    return testsupport::FindGroupBox(*d.GetRootView(),
                                     testsupport::StartsWith("Port " + std::to_string(port + 1) + ": "));
}

// Every port box, titled or not yet.
inline std::vector<NSHarrowen::CGroupBoxView*> PortBoxes(const CDialogSlot& d)
{
    return testsupport::FindViews<NSHarrowen::CGroupBoxView>(*d.GetRootView());
}

// The radio buttons in the order Down walks them: the slots of the lower
// port first, Local last.
inline std::vector<NSHarrowen::CRadioButtonView*> Radios(const CDialogSlot& d)
{
    return testsupport::FindViews<NSHarrowen::CRadioButtonView>(*d.GetRootView());
}

// The n-th radio button standing inside a port's box; null without one.
inline NSHarrowen::CRadioButtonView* SlotButton(const CDialogSlot& d, uint8_t port, uint8_t slot)
{
    const NSHarrowen::CGroupBoxView* box = PortBox(d, port);
    if (!box)
        return nullptr;
    for (NSHarrowen::CRadioButtonView* radio : Radios(d)) {
        const NSHarrowen::CRect r = radio->GetFrame();
        if (box->GetFrame().Contains(NSHarrowen::CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)) && slot-- == 0)
            return radio;
    }
    return nullptr;
}

// The slot's patch name, the n-th text in the port's box.
inline NSHarrowen::CStaticTextView* PatchNameText(const CDialogSlot& d, uint8_t port, uint8_t slot)
{
    const NSHarrowen::CGroupBoxView* box = PortBox(d, port);
    return box ? testsupport::FindNthView<NSHarrowen::CStaticTextView>(*box, slot) : nullptr;
}

inline NSHarrowen::CRadioButtonView* LocalButton(const CDialogSlot& d)
{
    return testsupport::FindControl<NSHarrowen::CRadioButtonView>(*d.GetRootView(), "Local");
}

inline NSHarrowen::CPushButtonView* Button(const CDialogSlot& d, const std::string& label)
{
    return testsupport::FindControl<NSHarrowen::CPushButtonView>(*d.GetRootView(), label);
}

// The index of the radio button that shows its mark (-1 for none).
inline int ShownSelection(const CDialogSlot& d)
{
    return testsupport::MarkedIndex(Radios(d));
}

} // namespace slotdialog
