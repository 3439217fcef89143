#include "synth/link/AwaitedAnswer.h"

#include "platform/base/MainThread.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <cassert>

uint32_t CAwaitedAnswer::NowMs()
{
    return static_cast<uint32_t>(platform::NowMilliseconds());
}

int32_t CAwaitedAnswer::Since(uint32_t earlier)
{
    return static_cast<int32_t>(NowMs() - earlier);
}

void CAwaitedAnswer::FrameSent(std::unique_ptr<CSysexFrame> frame, EAwaited what, uint64_t serial)
{
    assert(platform::IsMainThread());
    assert((what == kRequest || what == kDump) && frame != nullptr);
    assert(!IsAwaiting() && "one answer is awaited at a time");
    const uint32_t length = frame->GetLength();
    frame_ = std::move(frame);
    serial_ = serial;
    MarkSent(length, false);
    what_ = what;
}

void CAwaitedAnswer::FrameRepeated()
{
    assert(AwaitsFrame() && "only the frame awaited goes again");
    MarkSent(frame_->GetLength(), true);
}

void CAwaitedAnswer::PingSent(bool again, bool fence)
{
    assert(platform::IsMainThread());
    assert(!AwaitsFrame() && "a ping never takes the place of a frame awaited");
    MarkSent(kIdentifyFrameLength, again);
    what_ = fence ? kFence : kPing;
}

void CAwaitedAnswer::MarkSent(uint32_t length, bool again)
{
    lastSent_ = NowMs();
    if (!again || !IsAwaiting()) {
        firstSent_ = lastSent_;
        repeated_ = false;
    }
    repeated_ = repeated_ || again;
    awaitedLength_ = length;
}

bool CAwaitedAnswer::TakeFrameAnswer()
{
    assert(AwaitsFrame());
    const bool repeated = repeated_;
    if (!repeated)
        timer_.Sample(awaitedLength_, static_cast<uint32_t>(Since(lastSent_)));
    answered_ = what_;
    what_ = kNothing;
    repeated_ = false;
    Heard();
    return repeated;
}

void CAwaitedAnswer::TakePingReply()
{
    assert(AwaitsPing());
    if (!repeated_)
        timer_.Sample(kIdentifyFrameLength, static_cast<uint32_t>(Since(lastSent_)));
    what_ = kNothing;
}

bool CAwaitedAnswer::AwaitAgain()
{
    if (frame_ == nullptr || answered_ == kNothing || AwaitsFrame())
        return false;
    MarkSent(frame_->GetLength(), true);
    what_ = answered_;
    return true;
}

void CAwaitedAnswer::Clear()
{
    what_ = kNothing;
}

CAwaitedAnswer::EContact CAwaitedAnswer::CheckContact(ELink link, bool onArrival) const
{
    if (IsAwaiting()) {
        if (link != kLinked) {
            // Looking for a synthesizer: each ping has its 5,000 ms, from
            // its first sending (one asked again is the same).
            if (Since(firstSent_) > kAnswerTimeoutMs)
                return kContactOverdue;
            if (link == kStillLooking)
                return kContactQuiet;
        } else if (SinceContact() > kContactLostMs) {
            return kContactOverdue;
        }
        // What is awaited is sent again at the link's pace, until the
        // attempt ends or the contact counts as lost.
        const uint32_t first = AwaitsPing() ? CAnswerTimer::kFirstPingWaitMs : CAnswerTimer::kFirstWaitMs;
        const auto wait = static_cast<int32_t>(timer_.WaitFor(awaitedLength_, first));
        return Since(lastSent_) > wait ? kContactRepeat : kContactQuiet;
    }
    const int32_t silence = Since(lastHeard_);
    if (silence > kPingAfterMs)
        return kContactSilent;
    // The step run on an answer's arrival sends what comes next at once.
    return silence > 0 || onArrival ? kContactDue : kContactQuiet;
}

int32_t CAwaitedAnswer::SinceContact() const
{
    // The later of the last answer and a ping's wait before what is awaited
    // first went: a link left quiet on purpose is not taken for a silent one.
    return std::min(Since(lastHeard_), Since(firstSent_) + kPingAfterMs);
}
