/*
 * Frames a message lazily. The first TakeFrame reads the slot's session number, unless the message
 * is pinned, frames the whole content and drops it; later calls hand out the frames one at a time.
 */
#include "synth/link/OutgoingMessage.h"

COutgoingMessage::COutgoingMessage(CMoleculeFramer content, const CFrameAddress& address, uint64_t serial)
    : content_(std::move(content)), address_(address), serial_(serial)
{ }

void COutgoingMessage::Pin(uint8_t number)
{
    // A message already framed, or one without a session number, is left unchanged.
    if (framed_ || address_.noNumber)
        return;
    address_.number = number;
    pinned_ = true;
}

std::unique_ptr<CSysexFrame> COutgoingMessage::TakeFrame(const SessionNumberOf& numberOf)
{
    if (!framed_) {
        if (!address_.noNumber && !pinned_)
            address_.number = numberOf(address_.slot);
        frames_ = content_.Frame(address_);
        content_ = CMoleculeFramer();
        framed_ = true;
    }
    if (frames_.empty())
        return nullptr;
    std::unique_ptr<CSysexFrame> frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}
