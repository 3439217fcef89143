#pragma once

#include "synth/protocol/FlashAddress.h"

#include <string>

class CMoleculePacket;

// What a bank transfer needs of the synthesizer that owns it.
class CBankTransferHost {
public:
    virtual ~CBankTransferHost() = default;
    // The request queue: the answer is awaited before the next request.
    virtual void SendRequest(CMoleculePacket& packet) = 0;
    // The dump queue: the frame is kept and sent again when its answer is
    // overdue.
    virtual void SendDump(CMoleculePacket& packet) = 0;
    // The result of the message sent last is awaited: an answer to it
    // before the result came was a copy of an earlier one, and the message
    // awaits its own. Ended when the result came or the job no longer
    // awaits it.
    virtual void AwaitResult() = 0;
    virtual void EndResultWait() = 0;
    virtual bool IsResultAwaited() const = 0;
    // A job has its first step to take: at once, not at the next idle tick.
    virtual void WantStep() { }
    // The name of the patch the synthesizer's flash map holds at a location
    // (empty when none is known): the log's name for a patch the
    // synthesizer refuses to send.
    virtual std::string GetStoredName(CFlashAddress address) const = 0;
};
