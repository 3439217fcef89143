#include "synth/link/MoleculeSender.h"

#include "framework/windows/ABCWindow.h"
#include "platform/system/Clock.h"
#include "synth/molecules/PacketDecoder.h"
#include "synth/link/SynthPort.h"

#include <algorithm>

namespace {

// The frame ends its packet: its answer completes the packet's.
bool EndsPacket(const CSysexFrame& frame)
{
    return (frame.GetBytes()[2] & SysexFrame::kFlagLast) != 0;
}

bool StartsPacket(const CSysexFrame& frame)
{
    return (frame.GetBytes()[2] & SysexFrame::kFlagFirst) != 0;
}

SysexFrames FrameAnswered(const CMoleculePacket& packet)
{
    CMoleculeFramer framer;
    framer.Add(packet);
    return framer.Frame(CFrameAddress::Of(packet));
}

} // namespace

CMoleculeSender::CMoleculeSender(CSynthPort& port) : port_(port) { }

CMoleculeSender::~CMoleculeSender() = default;

void CMoleculeSender::SendRequest(const CMoleculePacket& packet, uint8_t slot)
{
    // A packet without molecules yields no frame, so no answer could ever
    // end the wait.
    if (packet.IsEmpty())
        return;
    request_.Push(slot, FrameAnswered(packet), 0, platform::NowMilliseconds());
    Pump();
}

void CMoleculeSender::SendEdit(const CMoleculePacket& packet)
{
    if (packet.IsEmpty())
        return;
    SysexFrames frames = FrameAnswered(packet);
    // The last live values go first, as they were made first.
    ConfirmLive(true);
    request_.Push(packet.GetSlot(), std::move(frames), 1, platform::NowMilliseconds());
    Pump();
}

void CMoleculeSender::SendLive(const CMoleculePacket& packet)
{
    if (packet.IsEmpty())
        return;
    if (IsSlotPending(packet.GetSlot())) {
        QueueLive(packet);
        Pump();
        return;
    }
    const CFrameAddress address = CFrameAddress::Of(packet);
    Frames frames;
    std::vector<CLiveValue> values;
    for (const CMolecule* molecule : packet) {
        values.push_back(CLiveValue::Of(*molecule));
        frames.push_back(CMoleculeFramer::FrameLive(values.back(), address));
    }
    const uint64_t now = platform::NowMilliseconds();
    for (CLiveValue& value : values)
        confirmations_.Note(address, std::move(value), now);
    std::move(frames.begin(), frames.end(), std::back_inserter(live_));
    Pump();
}

void CMoleculeSender::QueueLive(const CMoleculePacket& packet)
{
    const CFrameAddress address = CFrameAddress::Of(packet);
    std::vector<CLiveValue> values;
    for (const CMolecule* molecule : packet)
        values.push_back(CLiveValue::Of(*molecule));
    const uint64_t now = platform::NowMilliseconds();
    for (CLiveValue& value : values) {
        // The value goes answered in its turn: an older one sent live needs
        // no confirming, which would come after it.
        confirmations_.Forget(packet.GetSlot(), value.GetKey());
        request_.PushValue(packet.GetSlot(), address, std::move(value), now);
    }
}

bool CMoleculeSender::ConfirmLive(bool all)
{
    std::deque<CLiveConfirmations::CDue> due = confirmations_.TakeDue(platform::NowMilliseconds(), all);
    if (due.empty())
        return false;
    for (CLiveConfirmations::CDue& message : due)
        request_.Push(message.slot, std::move(message.frames), 0, platform::NowMilliseconds());
    Pump();
    return true;
}

void CMoleculeSender::SendDump(const CMoleculePacket& packet)
{
    if (packet.IsEmpty())
        return;
    Frames frames = FrameAnswered(packet);
    std::move(frames.begin(), frames.end(), std::back_inserter(dump_));
    Pump();
}

void CMoleculeSender::SendFinal(const CMoleculePacket& packet)
{
    for (const std::unique_ptr<CSysexFrame>& frame : FrameAnswered(packet))
        port_.SendFrame(*frame);
}

void CMoleculeSender::Pump()
{
    while (!live_.empty()) {
        const std::unique_ptr<CSysexFrame> frame = std::move(live_.front());
        live_.pop_front();
        port_.SendFrame(*frame);
    }
    if (!port_.IsAwaitingAnswer()) {
        if (!dump_.empty()) {
            std::unique_ptr<CSysexFrame> frame = std::move(dump_.front());
            dump_.pop_front();
            inFlightSlot_ = CEditQueue::kNoSlot;
            inFlightEdits_ = 0;
            SendAwaited(std::move(frame), kWaitDump);
        } else {
            while (!request_.IsEmpty() && !SendNextRequest()) { }
        }
    }
    UpdateWaiting();
}

bool CMoleculeSender::SendNextRequest()
{
    CEditQueue::CEntry& head = request_.Front();
    if (head.IsBatch()) {
        // Nothing of its slot waits before or after it: its values go live,
        // as they would have had nothing waited.
        if (!request_.FrontHasFollowers()) {
            SendBatchLive(head);
            request_.PopFront();
            return false;
        }
        CMoleculeFramer framer;
        for (const CLiveValue& value : head.values)
            framer.Add(value);
        head.frames = framer.Frame(head.address);
        head.values.clear();
    }
    std::unique_ptr<CSysexFrame> frame = std::move(head.frames.front());
    head.frames.pop_front();
    inFlightSlot_ = head.slot;
    inFlightEdits_ = 0;
    // Its last frame gone, the entry's edits count as in flight.
    if (head.frames.empty()) {
        inFlightEdits_ = head.edits;
        inFlightSinceMs_ = head.queuedMs;
        request_.PopFront();
    }
    SendAwaited(std::move(frame), kWaitRequest);
    return true;
}

void CMoleculeSender::SendBatchLive(const CEditQueue::CEntry& batch)
{
    // Still since its newest value was made: the confirmation follows as
    // soon as the gesture would have had it, however long the batch waited.
    for (const CLiveValue& value : batch.values) {
        port_.SendFrame(*CMoleculeFramer::FrameLive(value, batch.address));
        confirmations_.Note(batch.address, value, batch.editedMs);
    }
}

void CMoleculeSender::SendAwaited(std::unique_ptr<CSysexFrame> frame, EWaitState state)
{
    inFlight_ = std::move(frame);
    waitState_ = state;
    port_.SendRequestFrame(*inFlight_);
}

bool CMoleculeSender::ReceiveReply(std::span<const uint8_t> frame)
{
    const EWaitState state = waitState_;
    waitState_ = kWaitNone;
    bool complete = false;
    if (state != kWaitNone && inFlight_ != nullptr) {
        inFlightEdits_ = 0;
        // The answers of one packet gather in the reply packet.
        if (StartsPacket(*inFlight_))
            replyPacket_.Clear();
        DecodePacket(frame, replyPacket_);
        complete = EndsPacket(*inFlight_);
    }
    Pump();
    return complete;
}

CMoleculePacket& CMoleculeSender::ReceiveMessage(std::span<const uint8_t> frame)
{
    messagePacket_.Clear();
    DecodePacket(frame, messagePacket_);
    return messagePacket_;
}

bool CMoleculeSender::ResendInFlight()
{
    if (inFlight_ == nullptr || waitState_ == kWaitNone)
        return false;
    port_.RepeatRequestFrame(*inFlight_);
    return true;
}

bool CMoleculeSender::IsSlotPending(uint8_t slot) const
{
    return request_.HasSlot(slot) || (waitState_ == kWaitRequest && inFlightSlot_ == slot);
}

std::optional<CMoleculeSender::CBacklog> CMoleculeSender::GetBacklog(uint8_t slot) const
{
    std::optional<CBacklog> backlog = request_.GetBacklog(slot);
    if (waitState_ != kWaitRequest || inFlightSlot_ != slot || inFlightEdits_ == 0)
        return backlog;
    if (!backlog)
        return CBacklog{inFlightEdits_, inFlightSinceMs_};
    backlog->edits += inFlightEdits_;
    backlog->sinceMs = std::min(backlog->sinceMs, inFlightSinceMs_);
    return backlog;
}

void CMoleculeSender::UpdateWaiting()
{
    const bool waiting = !request_.IsEmpty() || waitState_ == kWaitRequest;
    if (waiting == waiting_)
        return;
    if (waiting)
        BeginWaitForReply();
    else
        EndWaitForReply();
}

void CMoleculeSender::BeginWaitForReply()
{
    waiting_ = true;
    NSHarrowen::UpdateAllWindows();
}

void CMoleculeSender::EndWaitForReply()
{
    waiting_ = false;
    NSHarrowen::UpdateAllWindows();
}
