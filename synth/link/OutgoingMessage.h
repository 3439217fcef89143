#pragma once

#include "synth/link/MoleculeFramer.h"

#include <cstdint>
#include <functional>
#include <memory>

// The session number a slot's patch has on the synthesizer as a frame goes
// out (CSynth::NumberForFrame).
using SessionNumberOf = std::function<uint8_t(uint8_t slot)>;

// A message waiting to go out: its molecules written end to end and where
// it goes. It is framed only as its first frame leaves, so that a message
// of a slot's patch carries the session number the slot has then, not the
// one it had when the edit was made (a patch sent to the slot meanwhile
// gives it a new one). A message whose slot took another patch of the
// synthesizer's own keeps the number it was made for (Pin): the
// synthesizer then ignores it, as the patch it was made for is gone.
class COutgoingMessage {
public:
    COutgoingMessage() = default;
    COutgoingMessage(CMoleculeFramer content, const CFrameAddress& address, uint64_t serial = 0);

    bool IsEmpty() const { return content_.IsEmpty() && frames_.empty(); }
    bool IsFramed() const { return framed_; }
    // Told by the sender, in the order the messages were queued.
    uint64_t GetSerial() const { return serial_; }
    // The frame's slot (0-3).
    uint8_t GetSlot() const { return address_.slot; }
    void Pin(uint8_t number);
    // The next frame, framing the message first; null when none is left.
    std::unique_ptr<CSysexFrame> TakeFrame(const SessionNumberOf& numberOf);
    bool IsSent() const { return framed_ && frames_.empty(); }

private:
    CMoleculeFramer content_;
    CFrameAddress address_;
    uint64_t serial_ = 0;
    bool pinned_ = false;
    bool framed_ = false;
    SysexFrames frames_;
};
