#pragma once

#include "synth/link/AnswerTimer.h"
#include "synth/protocol/SysexFrame.h"

#include <cstdint>
#include <memory>
#include <optional>

// What the link to one synthesizer awaits, and when it is asked again. At
// most one answer is awaited at a time: the answer to the frame in flight
// (of a request or of a dump), or the reply to an identify ping.
//
// A ping goes after a spell of silence, and as a fence after the answer to
// a frame that went more than once: the synthesizer answers each sending,
// answers carry no mark of the frame they answer, and the fence's reply
// comes after all of them, so nothing else awaits its answer before it.
// What is awaited goes again each time the wait learnt from the link's own
// answers (CAnswerTimer) runs out; the contact counts as lost once no
// answer came for kContactLostMs. A bank transfer's message is awaited
// beyond its frame's answer, until the transfer's result came: an answer
// before it was a copy of an earlier one, and the frame awaits its own.
//
// The port owns it and sends what it says; the sender and the bank
// transfer (through the synthesizer object) ask it. Main thread only
// (checked in debug builds).
class CAwaitedAnswer {
public:
    enum EAwaited : uint8_t { kNothing, kRequest, kDump, kPing, kFence };
    // What the port's step does about the contact.
    enum EContact { kContactQuiet, kContactDue, kContactSilent, kContactOverdue, kContactRepeat };
    // The link as the port stands: made, looking for a synthesizer, or
    // looking for one that left a whole attempt unanswered.
    enum ELink { kLinked, kLooking, kStillLooking };
    // A ping after this much silence; while looking for a synthesizer, its
    // reply overdue after kAnswerTimeoutMs. Within that time a lost ping or
    // reply is asked again at the link's pace, as any message; a
    // synthesizer still looked for after an attempt that went unanswered
    // (none there, or switched off) gets one ping an attempt.
    static constexpr int32_t kPingAfterMs = 2000;
    static constexpr int32_t kAnswerTimeoutMs = 5000;
    // Connected, no answer for this long loses the contact (as four waits
    // of 5,000 ms did): counted from the last answer, whatever the MIDI
    // system did with the sendings since; after a quiet spell (the editor in
    // the background asks nothing), from a ping's wait before the first
    // sending.
    static constexpr int32_t kContactLostMs = 4 * kAnswerTimeoutMs;
    static constexpr uint32_t kIdentifyFrameLength = 8;

    EAwaited What() const { return what_; }
    bool IsAwaiting() const { return what_ != kNothing; }
    bool AwaitsFrame() const { return what_ == kRequest || what_ == kDump; }
    bool AwaitsPing() const { return what_ == kPing || what_ == kFence; }

    // Sendings, told once written. A message's frame that awaits its
    // answer, first sent; `serial` is the message's number.
    void FrameSent(std::unique_ptr<CSysexFrame> frame, EAwaited what, uint64_t serial);
    // The frame whose answer is awaited; null when none is.
    const CSysexFrame* GetAwaitedFrame() const { return AwaitsFrame() ? frame_.get() : nullptr; }
    void FrameRepeated();
    // An identify ping: `again` the same ping once more (what is awaited
    // stays the same), `fence` after the answer to a repeated frame.
    void PingSent(bool again, bool fence);

    // Answers.
    void Heard() { lastHeard_ = NowMs(); }
    // The answer to the frame awaited: nothing is awaited now. True when
    // the frame went more than once (a fence ping is due).
    bool TakeFrameAnswer();
    // What the frame last answered awaited (kNothing while none was), and
    // that frame.
    EAwaited GetAnswered() const { return answered_; }
    const CSysexFrame* GetAnsweredFrame() const { return answered_ != kNothing ? frame_.get() : nullptr; }
    // The answered frame's message is whole: its number.
    void MessageAnswered() { answeredSerial_ = serial_; }
    // The reply to the ping awaited: nothing is awaited now.
    void TakePingReply();
    // The answer just taken was a copy of an earlier one: the frame awaits
    // its own again, as one sent more than once. False when there is none.
    bool AwaitAgain();
    // Nothing is awaited any more: the link ended, or a contact ping is
    // given up while the editor is in the background.
    void Clear();

    // The contact, at an idle step of the port; `onArrival` on the step an
    // arriving message brought.
    EContact CheckContact(ELink link, bool onArrival) const;
    // The wait ran out: the next one is longer.
    void Backoff() { timer_.Backoff(); }

    // A bank transfer's result: awaited for the message queued as
    // `serial`, until it came or the transfer no longer awaits it.
    void AwaitResult(uint64_t serial) { resultOf_ = serial; }
    void EndResultWait() { resultOf_.reset(); }
    bool IsResultAwaited() const { return resultOf_.has_value(); }
    // The message answered last is one whose result is still awaited.
    bool IsAnsweredBeforeResult() const { return resultOf_ && *resultOf_ == answeredSerial_; }

private:
    static uint32_t NowMs();
    // Milliseconds from `earlier` to now, as a signed 32-bit difference.
    static int32_t Since(uint32_t earlier);
    // Milliseconds without contact while connected and awaiting an answer.
    int32_t SinceContact() const;
    // A message of `length` bytes that awaits its answer went out, first
    // or `again`.
    void MarkSent(uint32_t length, bool again);

    EAwaited what_ = kNothing;
    // The frame of a request or dump in flight, kept after its answer (a
    // copy of an earlier answer has it await its own again), with its
    // message's number and what it awaited.
    std::unique_ptr<CSysexFrame> frame_;
    uint64_t serial_ = 0;
    EAwaited answered_ = kNothing;
    uint64_t answeredSerial_ = 0;
    uint32_t lastSent_ = 0;
    uint32_t lastHeard_ = 0;
    // What is awaited: when it was first sent, its length, and whether it
    // went more than once.
    uint32_t firstSent_ = 0;
    uint32_t awaitedLength_ = 0;
    bool repeated_ = false;
    CAnswerTimer timer_;
    std::optional<uint64_t> resultOf_;
};
