/*
 * Implements the sender's three queues. Pump sends every live frame at once; then, when the port
 * awaits no answer, it sends one awaited frame, from the dump queue first and otherwise from the
 * request queue. Messages are framed only as their first frame leaves, through numberNow_, so each
 * slot's session number is read at that moment. numberLeft_ marks a slot whose whole patch went
 * out, and ReceiveReply clears it when the answer to the slot's session request completes. Replies
 * gather in replyPacket_ from the frame flagged first to the frame flagged last.
 */
#include "synth/link/MoleculeSender.h"

#include "framework/windows/ABCWindow.h"
#include "platform/base/MainThread.h"
#include "platform/system/Clock.h"
#include "synth/molecules/PacketDecoder.h"
#include "synth/link/SynthPort.h"

#include <algorithm>
#include <cassert>

namespace {

// The frame ends its packet: its answer completes the packet's.
bool EndsPacket(const CSysexFrame& frame)
{
    // Tests the last-frame flag in byte 2 of the frame, so the frame must hold at least three
    // bytes.
    return (frame.GetBytes()[2] & SysexFrame::kFlagLast) != 0;
}

// This is the first-frame flag, in the same byte; ReceiveReply clears the reply packet when it
// sees it.
bool StartsPacket(const CSysexFrame& frame)
{
    return (frame.GetBytes()[2] & SysexFrame::kFlagFirst) != 0;
}

} // namespace

// numberNow_ captures this, so the sender must stay where it was built; copying is deleted, and
// that also suppresses an implicit move.
CMoleculeSender::CMoleculeSender(CSynthPort& port, SessionNumberOf numberOf)
    : port_(port), numberOf_(std::move(numberOf)), numberNow_([this](uint8_t slot) { return NumberNow(slot); })
{ }

CMoleculeSender::~CMoleculeSender() = default;

void CMoleculeSender::SendRequest(const CMoleculePacket& packet, uint8_t slot)
{
    // A packet without molecules yields no frame, so no answer could ever
    // end the wait.
    if (packet.IsEmpty())
        return;
    // With the default kNoSlot, the request stands among no slot's edits.
    request_.Push(slot, Answered(packet), 0, platform::NowMilliseconds());
    Pump();
}

void CMoleculeSender::SendEdit(const CMoleculePacket& packet)
{
    if (packet.IsEmpty())
        return;
    // The message is framed before ConfirmLive runs, so an overflow thrown by the framer leaves
    // the confirmations untouched.
    COutgoingMessage message = Answered(packet);
    // The last live values go first, as they were made first.
    ConfirmLive(true);
    request_.Push(packet.GetSlot(), std::move(message), 1, platform::NowMilliseconds());
    Pump();
}

void CMoleculeSender::SendLive(const CMoleculePacket& packet)
{
    if (packet.IsEmpty())
        return;
    // Sending at once while anything of the slot is queued or awaited could overtake it, so the
    // values join the request queue instead.
    if (IsSlotPending(packet.GetSlot())) {
        QueueLive(packet);
        Pump();
        return;
    }
    // address is the address as the packet gives it, and it is what the confirmations are noted
    // with; sent carries the slot's session number as it is now.
    const CFrameAddress address = CFrameAddress::Of(packet);
    const CFrameAddress sent = AsSentNow(address);
    Frames frames;
    std::vector<CLiveValue> values;
    // Every frame is built before any value is noted or queued, so a failure partway leaves
    // nothing half sent.
    for (const CMolecule* molecule : packet) {
        values.push_back(CLiveValue::Of(*molecule));
        frames.push_back(CMoleculeFramer::FrameLive(values.back(), sent));
    }
    const uint64_t now = platform::NowMilliseconds();
    for (CLiveValue& value : values)
        confirmations_.Note(address, std::move(value), now);
    // The frames wait in live_ until the Pump below, which sends them before anything awaited.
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
    // With all false, only the values due by now are taken. With all true, every noted value is
    // taken, which SendEdit and SendSlotPatch need before their own message.
    std::deque<CLiveConfirmations::CDue> due = confirmations_.TakeDue(platform::NowMilliseconds(), all);
    if (due.empty())
        return false;
    for (CLiveConfirmations::CDue& message : due)
        request_.Push(message.slot, std::move(message.message), 0, platform::NowMilliseconds());
    Pump();
    return true;
}

void CMoleculeSender::SendDump(const CMoleculePacket& packet)
{
    if (packet.IsEmpty())
        return;
    // Dump messages bypass the request queue, and Pump serves them first whenever no answer is
    // awaited.
    dump_.push_back(Answered(packet));
    Pump();
}

void CMoleculeSender::SendSlotPatch(const CMoleculePacket& patch, const CMoleculePacket& sessionRequest)
{
    if (patch.IsEmpty() || sessionRequest.IsEmpty())
        return;
    // Both messages are framed before anything is queued, so an overflow in either queues neither.
    COutgoingMessage whole = Answered(patch);
    COutgoingMessage request = Answered(sessionRequest);
    ConfirmLive(true);
    const uint64_t now = platform::NowMilliseconds();
    // kLeaves marks the patch, whose first frame sets the slot's numberLeft_ flag in
    // SendNextRequest. kAsks marks the request whose completed answer clears that flag in
    // ReceiveReply.
    request_.Push(patch.GetSlot(), std::move(whole), 1, now, CEditQueue::kLeaves);
    request_.Push(sessionRequest.GetSlot(), std::move(request), 0, now, CEditQueue::kAsks);
    Pump();
}

void CMoleculeSender::SendSessionRequest(const CMoleculePacket& request)
{
    if (request.IsEmpty())
        return;
    request_.Push(request.GetSlot(), Answered(request), 0, platform::NowMilliseconds(), CEditQueue::kAsks);
    Pump();
}

bool CMoleculeSender::IsSessionAsked(uint8_t slot) const
{
    // This is true while the request waits in the queue, or while its answer is awaited with this
    // slot in flight.
    return request_.AsksSession(slot) || (AwaitsRequestOf(slot) && inFlightSession_ == CEditQueue::kAsks);
}

bool CMoleculeSender::AwaitsRequestOf(uint8_t slot) const
{
    return port_.Awaited().What() == CAwaitedAnswer::kRequest && inFlightSlot_ == slot;
}

void CMoleculeSender::SendFinal(const CMoleculePacket& packet)
{
    // Every frame is written straight to the port, past all queues and any answer still awaited.
    COutgoingMessage message = Answered(packet);
    while (const std::unique_ptr<CSysexFrame> frame = message.TakeFrame(numberNow_))
        port_.SendFrame(*frame);
}

COutgoingMessage CMoleculeSender::Answered(const CMoleculePacket& packet)
{
    // Written whole at once, framed as it goes.
    CMoleculeFramer framer;
    framer.Add(packet);
    // Serials rise by one per message, starting at 1. Batches framed in SendNextRequest draw on
    // the same counter but leave lastQueuedSerial_ unchanged.
    lastQueuedSerial_ = nextSerial_++;
    return COutgoingMessage(std::move(framer), CFrameAddress::Of(packet), lastQueuedSerial_);
}

uint8_t CMoleculeSender::NumberNow(uint8_t slot) const
{
    // Slots at or beyond the size of numberLeft_ are not tracked, and they pass the check.
    assert((slot >= numberLeft_.size() || !numberLeft_[slot]) &&
           "a frame of a slot would carry the session number the synthesizer has left");
    return numberOf_(slot);
}

CFrameAddress CMoleculeSender::AsSentNow(CFrameAddress address) const
{
    // An address without a number keeps its molecule count in number, so it is returned as it is.
    if (!address.noNumber)
        address.number = NumberNow(address.slot);
    return address;
}

void CMoleculeSender::PinSlot(uint8_t slot, uint8_t number)
{
    // Queued entries and waiting dump messages of the slot are pinned; a message already framed
    // keeps its number, because Pin ignores it.
    request_.PinSlot(slot, number);
    for (COutgoingMessage& message : dump_)
        if (message.GetSlot() == slot)
            message.Pin(number);
    confirmations_.ForgetSlot(slot);
}

void CMoleculeSender::Pump()
{
    assert(platform::IsMainThread());
    // Live frames need no answer and go first; after them, at most one awaited frame is sent per
    // call.
    while (!live_.empty()) {
        const std::unique_ptr<CSysexFrame> frame = std::move(live_.front());
        live_.pop_front();
        port_.SendFrame(*frame);
    }
    if (!port_.Awaited().IsAwaiting()) {
        if (!dump_.empty()) {
            const uint64_t serial = dump_.front().GetSerial();
            std::unique_ptr<CSysexFrame> frame = dump_.front().TakeFrame(numberNow_);
            // A dump of several frames stays at the head until its last frame leaves, so its
            // frames go one per answer.
            if (dump_.front().IsSent())
                dump_.pop_front();
            // A dump belongs to no slot, so these fields are reset and nothing of an earlier
            // request is left in them.
            inFlightSlot_ = CEditQueue::kNoSlot;
            inFlightEdits_ = 0;
            inFlightSession_ = CEditQueue::kKeeps;
            port_.SendAwaitedFrame(std::move(frame), CAwaitedAnswer::kDump, serial);
        } else {
            // SendNextRequest returns false after sending a batch live without awaiting, and the
            // loop then tries the next entry. It stops once a frame awaits its answer or the queue
            // is empty.
            while (!request_.IsEmpty() && !SendNextRequest()) { }
        }
    }
    // UpdateWaiting redraws the windows only when the waiting state changes.
    UpdateWaiting();
    CheckSlotNumbers();
}

void CMoleculeSender::CheckSlotNumbers() const
{
    for (uint8_t slot = 0; slot < numberLeft_.size(); ++slot)
        assert((!numberLeft_[slot] || IsSessionAsked(slot)) &&
               "a slot whose number the synthesizer left has the request for its new one in its order");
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
        // Otherwise the batch's values are written now as one answered message, which takes the
        // next serial.
        CMoleculeFramer framer;
        for (const CLiveValue& value : head.values)
            framer.Add(value);
        head.message = COutgoingMessage(std::move(framer), head.address, nextSerial_++);
        // A batch of a pinned slot keeps the number it was made for.
        if (head.pinned)
            head.message.Pin(*head.pinned);
        head.values.clear();
    }
    // The flag is set as the patch's first frame is taken, and only then, because IsFramed is
    // false only before it; a slot beyond the array is not tracked.
    if (head.session == CEditQueue::kLeaves && !head.message.IsFramed() && head.slot < numberLeft_.size())
        numberLeft_[head.slot] = true;
    const uint64_t serial = head.message.GetSerial();
    std::unique_ptr<CSysexFrame> frame = head.message.TakeFrame(numberNow_);
    inFlightSlot_ = head.slot;
    inFlightEdits_ = 0;
    inFlightSession_ = head.session;
    // Its last frame gone, the entry's edits count as in flight.
    if (head.message.IsSent()) {
        inFlightEdits_ = head.edits;
        inFlightSinceMs_ = head.queuedMs;
        request_.PopFront();
    }
    // The port holds this frame as the one awaited, together with its serial.
    port_.SendAwaitedFrame(std::move(frame), CAwaitedAnswer::kRequest, serial);
    return true;
}

void CMoleculeSender::SendBatchLive(const CEditQueue::CEntry& batch)
{
    // Still since its newest value was made: the confirmation follows as
    // soon as the gesture would have had it, however long the batch waited.
    // A batch kept for the slot's earlier patch needs no confirming: the
    // synthesizer ignores it.
    CFrameAddress address = batch.address;
    address.number = batch.pinned ? *batch.pinned : AsSentNow(address).number;
    for (const CLiveValue& value : batch.values) {
        // Each frame is sent straight to the port, with no answer awaited.
        port_.SendFrame(*CMoleculeFramer::FrameLive(value, address));
        if (!batch.pinned)
            confirmations_.Note(batch.address, value, batch.editedMs);
    }
}

bool CMoleculeSender::ReceiveReply(std::span<const uint8_t> frame)
{
    // The port has taken the answer for the frame awaited (which it keeps).
    CAwaitedAnswer& awaited = port_.Awaited();
    const CAwaitedAnswer::EAwaited state = awaited.GetAnswered();
    const CSysexFrame* answered = awaited.GetAnsweredFrame();
    bool complete = false;
    // When nothing is awaited or no frame is held, the reply is ignored and false is returned.
    if (state != CAwaitedAnswer::kNothing && answered != nullptr) {
        // Any answer takes the in-flight edits out of the slot's backlog.
        inFlightEdits_ = 0;
        // The answers of one packet gather in the reply packet.
        if (StartsPacket(*answered))
            replyPacket_.Clear();
        DecodePacket(frame, replyPacket_);
        // For example, a request of three frames gets three answers, one per frame sent. The first
        // answer clears the packet, all three decode into it, and only the third returns true.
        complete = EndsPacket(*answered);
        if (complete)
            awaited.MessageAnswered();
        // The answer tells the slot's new number; the caller delivers it
        // before anything else of the slot is framed.
        if (complete && state == CAwaitedAnswer::kRequest && inFlightSession_ == CEditQueue::kAsks &&
            inFlightSlot_ < numberLeft_.size())
            numberLeft_[inFlightSlot_] = false;
    }
    return complete;
}

CMoleculePacket& CMoleculeSender::ReceiveMessage(std::span<const uint8_t> frame)
{
    // The packet is reused: each call overwrites what the previous call returned.
    messagePacket_.Clear();
    DecodePacket(frame, messagePacket_);
    return messagePacket_;
}

void CMoleculeSender::AwaitAgain()
{
    // The waiting state is updated only when the port actually awaits the answer again.
    if (port_.Awaited().AwaitAgain())
        UpdateWaiting();
}

bool CMoleculeSender::IsSlotPending(uint8_t slot) const
{
    return request_.HasSlot(slot) || AwaitsRequestOf(slot);
}

std::optional<CMoleculeSender::CBacklog> CMoleculeSender::GetBacklog(uint8_t slot) const
{
    std::optional<CBacklog> backlog = request_.GetBacklog(slot);
    // For example, two queued edits waiting since 1000 ms, plus one in-flight edit since 800 ms,
    // give three edits since 800 ms.
    if (!AwaitsRequestOf(slot) || inFlightEdits_ == 0)
        return backlog;
    if (!backlog)
        return CBacklog{inFlightEdits_, inFlightSinceMs_};
    backlog->edits += inFlightEdits_;
    backlog->sinceMs = std::min(backlog->sinceMs, inFlightSinceMs_);
    return backlog;
}

void CMoleculeSender::UpdateWaiting()
{
    // Waiting counts queued requests and an awaited request, but not an awaited dump.
    const bool waiting = !request_.IsEmpty() || port_.Awaited().What() == CAwaitedAnswer::kRequest;
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    NSHarrowen::UpdateAllWindows();
}
