/*
 * Holds the editor's port and slot, and one missing mark per port.
 */
#include "synth/link/CurrentSlot.h"

void CCurrentSlot::Set(uint8_t port, uint8_t slot)
{
    if (port != port_ && port_ != kNone)
        SetMissing(port_, true);
    // Any port above 4 is stored as none.
    port_ = port > kNone ? kNone : port;
    slot_ = slot;
}

void CCurrentSlot::Select(uint8_t port, uint8_t slot)
{
    if (port == port_ && slot == slot_)
        return;
    Set(port, slot);
    SetMissing(port, true);
}

void CCurrentSlot::Reset()
{
    port_ = kNone;
    missing_.fill(true);
}
