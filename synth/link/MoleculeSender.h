#pragma once

#include "synth/link/AwaitedAnswer.h"
#include "synth/link/EditQueue.h"
#include "synth/link/LiveConfirmations.h"
#include "synth/link/MoleculeFramer.h"
#include "synth/link/OutgoingMessage.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/protocol/SysexFrame.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>

class CSynthPort;

// The send queues of one synthesizer: turns packets of molecules into SysEx
// frames, releases them to the port with at most one frame awaiting its
// answer, and turns received frames back into packets.
//   live queue:    live edits of a slot with nothing queued or awaited,
//                  sent at once, no answer awaited;
//   dump queue:    served first, one frame at a time (the synthesizer's
//                  state, the slots' part requests, the flash);
//   request queue: one frame at a time, in the order made: requests and
//                  the slots' edits, with the live values of a slot that
//                  were made while its edits waited (CEditQueue).
// So each slot's edits reach the synthesizer in the order the user made
// them. Nothing is framed before it goes: a message of a slot's patch
// carries the session number the slot has as it leaves (`numberOf`), so
// that an edit queued behind a patch sent to the slot and the request for
// the slot's new number reaches the new patch. The frame in flight is kept
// for a repeat by what the link awaits (CAwaitedAnswer, the port's): the
// synthesizer answers a frame it already took again without doing its work
// twice. Main thread only (checked in debug builds).
class CMoleculeSender {
public:
    using CBacklog = CEditQueue::CBacklog;

    CMoleculeSender(CSynthPort& port, SessionNumberOf numberOf);
    ~CMoleculeSender();
    CMoleculeSender(const CMoleculeSender&) = delete;
    CMoleculeSender& operator=(const CMoleculeSender&) = delete;

    // Each send builds every frame of the packet before queuing any: a
    // molecule that overflows its stream (XMStreamOverflow) queues nothing.
    // An empty packet is ignored.
    // A request of the synthesizer object, or (with its slot) one that
    // belongs among a slot's edits.
    void SendRequest(const CMoleculePacket& packet, uint8_t slot = CEditQueue::kNoSlot);
    // The number of the message queued last by a send above.
    uint64_t GetLastQueuedSerial() const { return lastQueuedSerial_; }
    // An edit of the packet's slot, made by the user: after the slot's last
    // live values, which are confirmed first.
    void SendEdit(const CMoleculePacket& packet);
    // Live values: at once while nothing of the slot is queued or awaited
    // (each then also kept to be confirmed, ConfirmLive), otherwise behind
    // what waits, the last one per parameter.
    void SendLive(const CMoleculePacket& packet);
    void SendDump(const CMoleculePacket& packet);
    // A whole patch for the packet's slot, then the request for the
    // session number the slot takes with it, back to back in the slot's
    // order: what is made for the slot after them waits behind the request
    // and goes with the new number.
    void SendSlotPatch(const CMoleculePacket& patch, const CMoleculePacket& sessionRequest);
    // The request for the session number of the packet's slot, in the
    // slot's order.
    void SendSessionRequest(const CMoleculePacket& request);
    // A request for the slot's session number waits or awaits its answer.
    bool IsSessionAsked(uint8_t slot) const;
    // A closing link's last message: written at once, without waiting for an
    // answer still due, since no later exchange will send it.
    void SendFinal(const CMoleculePacket& packet);
    void Pump();
    // The slot took another patch of the synthesizer's own: what waits of
    // it keeps the number it was made for, and its live values need no
    // confirming.
    void PinSlot(uint8_t slot, uint8_t number);
    // Queues the last live value of each parameter still for a moment (of
    // every parameter with `all`) as answered frames; true when any was
    // queued.
    bool ConfirmLive(bool all);
    // A live value sent (of the slot) is still to be confirmed.
    bool HasLiveToConfirm() const { return !confirmations_.IsEmpty(); }
    bool HasLiveToConfirm(uint8_t slot) const { return confirmations_.HasSlot(slot); }

    // An answer (flag 0x08) from the port; true when it completes the
    // packet whose frame was in flight, the whole answer then being in the
    // reply packet. The caller pumps once it has delivered the answer: a
    // session number it brings is the one the next message of its slot
    // carries.
    bool ReceiveReply(std::span<const uint8_t> frame);
    CMoleculePacket& GetReplyPacket() { return replyPacket_; }
    // Any other frame, decoded into the cleared message packet.
    CMoleculePacket& ReceiveMessage(std::span<const uint8_t> frame);

    // The answer just received was not the one of the frame in flight (a
    // copy of an earlier one): the frame awaits its answer again.
    void AwaitAgain();

    // A request or an edit is queued or awaits its answer.
    bool IsWaitingForReply() const { return waiting_; }
    // Something of the slot (an edit, a patch, a request for its session
    // number) is queued or awaits its answer.
    bool IsSlotPending(uint8_t slot) const;
    // The user's edits of a slot not yet answered, and since when the
    // oldest waits; nothing when none.
    std::optional<CBacklog> GetBacklog(uint8_t slot) const;

private:
    using Frames = SysexFrames;

    // The slot's session number for a frame going out now. The synthesizer
    // never gets a number it has left: between a whole patch sent to the
    // slot and the answer that tells the new number, nothing numbered of
    // the slot is framed (checked in debug builds).
    uint8_t NumberNow(uint8_t slot) const;
    COutgoingMessage Answered(const CMoleculePacket& packet);
    // The address with the slot's session number as it is now.
    CFrameAddress AsSentNow(CFrameAddress address) const;
    void QueueLive(const CMoleculePacket& packet);
    void SendBatchLive(const CEditQueue::CEntry& batch);
    bool SendNextRequest();
    bool AwaitsRequestOf(uint8_t slot) const;
    void UpdateWaiting();
    // The link's promise where the queues change: a slot whose number the
    // synthesizer left has the request for its new one queued or awaited.
    void CheckSlotNumbers() const;

    CSynthPort& port_;
    CMoleculePacket replyPacket_;
    CMoleculePacket messagePacket_;
    SessionNumberOf numberOf_;
    // NumberNow, for the messages to frame themselves with.
    SessionNumberOf numberNow_;
    CEditQueue request_;
    std::deque<COutgoingMessage> dump_;
    Frames live_;
    CLiveConfirmations confirmations_;
    // Of the request whose answer is awaited (the port's CAwaitedAnswer
    // holds its frame, and alone says whether one is awaited): its slot,
    // and when it was its entry's last frame, the user's edits it carries
    // and since when they wait. Read only while it awaits a request.
    uint8_t inFlightSlot_ = CEditQueue::kNoSlot;
    uint32_t inFlightEdits_ = 0;
    uint64_t inFlightSinceMs_ = 0;
    CEditQueue::ESession inFlightSession_ = CEditQueue::kKeeps;
    uint64_t nextSerial_ = 1;
    uint64_t lastQueuedSerial_ = 0;
    // Per slot: a whole patch went out, its new session number is not
    // known yet.
    std::array<bool, CEditQueue::kNoSlot> numberLeft_{};
    bool waiting_ = false;
};
