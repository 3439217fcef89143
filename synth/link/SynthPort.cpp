#include "synth/link/SynthPort.h"
#include "synth/protocol/PatchNames.h"

#include "framework/windows/ABCWindow.h"
#include "framework/midi/MIDIInput.h"
#include "framework/midi/MIDIOutput.h"
#include "framework/midi/PortRegistry.h"
#include "framework/base/Exceptions.h"
#include "platform/base/MainThread.h"
#include "platform/midi/MidiArrival.h"
#include "platform/system/Clock.h"
#include "synth/protocol/ProtocolErrors.h"
#include "synth/protocol/RawSysex.h"
#include "synth/protocol/SysexFrame.h"
#include "synth/protocol/ValueFrame.h"
#include "synth/link/Kandrel.h"
#include "synth/link/KandrelRack.h"
#include "synth/link/LinkApplicationInterface.h"
#include "synth/link/Pebix.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <new>
#include <utility>

namespace {

constexpr uint32_t kShortReplyLength = 11;
constexpr uint32_t kLongReplyLength = 12;
constexpr uint8_t kUpdateModeMark = 0x7F;

constexpr std::array<const char*, 4> kModelNames{"Kandrel", "Kandrel R", "Pebix", "Unknown"};

struct CStatusText {
    int32_t status;
    const char* text;
};
constexpr std::array<CStatusText, 10> kStatusTexts{{
    {CSynthPort::kLooking, "Looking..."},
    {CSynthPort::kStillLooking, "Still looking..."},
    {CSynthPort::kUnsupportedModel, "Unsupported model"},
    {CSynthPort::kNewFound, "New found"},
    {CSynthPort::kVersionCorrupted, "Version courrupted"},
    {CSynthPort::kLostContact, "Lost contact"},
    {CSynthPort::kUpdateMode, "Update mode"},
    {CSynthPort::kOutOfMemory, "Out of memory"},
    {CSynthPort::kUplinkChecksumError, "Uplink chk sum error"},
    {CSynthPort::kSynthException, "Synth exception"},
}};
constexpr const char* kStatusErrorText = "Status error";

std::string ModelName(int32_t model)
{
    return model >= CSynthPort::kModelKandrel && model <= CSynthPort::kModelPebix ? kModelNames[model - 1]
                                                                                  : kModelNames[3];
}

// "V3.03": the minor number at least two digits wide.
std::string VersionText(std::span<const uint8_t, 5> version)
{
    char text[16];
    std::snprintf(text, sizeof text, "V%u.%02u", unsigned{version[0]}, unsigned{version[1]});
    return text;
}

} // namespace

CSynthPort::CSynthPort(CPortManager& manager, uint8_t portIndex, uint16_t inputIndex, uint16_t outputIndex)
    : manager_(manager), portIndex_(portIndex > 3 ? 3 : portIndex)
{
    const auto& inputs = manager.GetInputRegistry();
    const auto& outputs = manager.GetOutputRegistry();
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0 || inputs.GetAt(inputIndex) == nullptr ||
        outputs.GetAt(outputIndex) == nullptr)
        throw XNoMidiPorts();
    input_ = inputs.GetAt(inputIndex)->CreatePort(*this);
    output_ = outputs.GetAt(outputIndex)->CreatePort();
    statusText_ = MakeStatusText(status_, model_, version_);
    SetAcceptsLongData(true);
}

CSynthPort::~CSynthPort()
{
    DeleteSynth();
    ClosePorts();
}

void CSynthPort::ClosePorts()
{
    // The input first: once it is closed the worker no longer reaches this
    // object.
    input_.reset();
    output_.reset();
}

std::string CSynthPort::GetModelName() const
{
    return ModelName(model_);
}

std::string CSynthPort::GetDisplayName() const
{
    if (synth_ != nullptr && synth_->HasSettings()) {
        // Shown in lists and titles: cleaned as names from files are.
        std::string name = synth_->GetSynthName();
        RemoveInvalidPatchNameChars(name);
        return name;
    }
    return statusText_;
}

bool CSynthPort::IsFailed() const
{
    switch (status_) {
    case kLooking:
    case kStillLooking:
    case kUnsupportedModel:
    case kVersionError:
    case kUpdateMode:
    case kConnected:
        return false;
    default:
        return true;
    }
}

std::string CSynthPort::MakeStatusText(int32_t status, int32_t model, std::span<const uint8_t, 5> version)
{
    if (status == kVersionError)
        return "Ver err " + VersionText(version);
    if (status == kConnected)
        return ModelName(model) + " " + VersionText(version);
    for (const CStatusText& entry : kStatusTexts) {
        if (entry.status == status)
            return entry.text;
    }
    return kStatusErrorText;
}

// ---- worker thread ----

void CSynthPort::OnLongData(NSHarrowen::CMIDIInput*, uint32_t, const uint8_t* bytes, uint32_t count)
{
    AddData(bytes, count);
}

bool CSynthPort::Accept(const uint8_t* bytes, uint32_t length)
{
    const std::span<const uint8_t> message(bytes, length);
    if (!IsEditorFrame(message))
        return IsIdentifyReply(message);
    if (!IsValueFrame(message))
        return true;
    if (HasValidChecksum(message))
        StoreValueFrame(message);
    return false;
}

void CSynthPort::StoreValueFrame(std::span<const uint8_t> frame)
{
    const uint8_t slot = frame[2] & SysexFrame::kSlotMask;
    if (slot < synthSlotCount_.load(std::memory_order_acquire))
        ::StoreValueFrame(frame, valueBlocks_[slot]);
}

// ---- main thread ----

template <class Work> void CSynthPort::Guarded(const Work& work)
{
    try {
        work();
    } catch (const XMHostMidi& error) {
        // The synthesizer's own report; a code without a text gives none.
        Fail(kSynthException, error.GetErrorText());
    } catch (const NSHarrowen::XMIDI& error) {
        // The MIDI device refused or went away: the synthesizer is out of
        // reach, and the system's reason says why.
        Fail(kLostContact, error.GetText());
    } catch (const std::bad_alloc&) {
        Fail(kOutOfMemory, {});
    } catch (...) {
        // What the editor could not take (a frame it cannot decode,
        // anything else that went wrong on the way in), named for what it
        // is.
        Fail(kSynthException, CurrentErrorText());
    }
}

void CSynthPort::WantStep()
{
    stepWanted_ = true;
    platform::SignalMidiArrival();
}

void CSynthPort::Idle(bool onArrival)
{
    assert(platform::IsMainThread());
    stepWanted_ = false;
    if (outOfMemory_) {
        outOfMemory_ = false;
        Fail(kOutOfMemory, {});
        return;
    }
    if (failureDue_) {
        Fail(kSynthException, *std::exchange(failureDue_, std::nullopt));
        return;
    }
    ProcessInput();
    if (IsFailed())
        return;
    switch (awaited_.CheckContact(LinkState(), onArrival)) {
    case CAwaitedAnswer::kContactDue:
        Service();
        break;
    case CAwaitedAnswer::kContactSilent:
        if (manager_.GetApplication().IsActive())
            Guarded([this] { Ping(); });
        break;
    case CAwaitedAnswer::kContactOverdue:
        OnAnswerOverdue();
        break;
    case CAwaitedAnswer::kContactRepeat:
        OnAnswerLate();
        break;
    case CAwaitedAnswer::kContactQuiet:
        break;
    }
}

void CSynthPort::Service()
{
    Guarded([this] {
        if (needsIdentify_)
            Ping();
        else if (synth_ != nullptr)
            synth_->Poll();
    });
}

CAwaitedAnswer::ELink CSynthPort::LinkState() const
{
    if (status_ == kConnected)
        return CAwaitedAnswer::kLinked;
    return status_ == kStillLooking ? CAwaitedAnswer::kStillLooking : CAwaitedAnswer::kLooking;
}

bool CSynthPort::IsContactPingInBackground() const
{
    return status_ == kConnected && awaited_.What() == CAwaitedAnswer::kPing && !manager_.GetApplication().IsActive();
}

void CSynthPort::OnAnswerOverdue()
{
    if (status_ == kLooking || status_ == kStillLooking) {
        Disconnect(kStillLooking);
    } else if (status_ == kConnected) {
        if (IsContactPingInBackground()) {
            awaited_.Clear();
            return;
        }
        Fail(kLostContact, {});
    } else {
        Disconnect(kLostContact);
    }
}

void CSynthPort::OnAnswerLate()
{
    if (IsContactPingInBackground()) {
        // No pings in the background, and silence alone loses nothing: the
        // contact is checked again once the editor is in front.
        awaited_.Clear();
        return;
    }
    awaited_.Backoff();
    if (!RepeatAwaited())
        Fail(kLostContact, {});
}

bool CSynthPort::RepeatAwaited()
{
    if (awaited_.AwaitsFrame())
        return ResendRequest();
    // A lost or spoilt reply to a ping (the same ping again), or a spoilt
    // message with nothing awaited (the contact asked for).
    const bool again = awaited_.IsAwaiting();
    const bool fence = awaited_.What() == CAwaitedAnswer::kFence;
    Guarded([this, again, fence] { SendPing(again, fence); });
    return !IsFailed();
}

bool CSynthPort::ResendRequest()
{
    const CSysexFrame* frame = awaited_.GetAwaitedFrame();
    if (synth_ == nullptr || frame == nullptr)
        return false;
    try {
        // The synthesizer answers a frame it already took again, without
        // doing its work twice.
        WriteSysex(frame->GetBytes(), frame->GetLength());
        awaited_.FrameRepeated();
        return true;
    } catch (const std::bad_alloc&) {
        outOfMemory_ = true;
    } catch (...) {
        FailAtNextStep(CurrentErrorText());
    }
    return false;
}

void CSynthPort::ProcessInput()
{
    // A failed port is closed at the manager's next look; what arrives in
    // between (an identify reply could connect it again) is not handled.
    while (!IsFailed()) {
        const std::unique_ptr<CRawSysex> message = TakeMessage();
        if (message == nullptr)
            break;
        Guarded([&] { HandleMessage(*message); });
    }
}

void CSynthPort::HandleMessage(const CRawSysex& message)
{
    const std::span<const uint8_t> bytes = message.View();
    if (IsIdentifyReply(bytes)) {
        if (!IsWellShapedReply(bytes)) {
            OnMisshapenReply();
            return;
        }
        // Only the answer a ping awaits: a late one to an earlier ping
        // leaves a frame awaited.
        if (awaited_.AwaitsPing())
            awaited_.TakePingReply();
        awaited_.Heard();
        OnIdentifyReply(bytes);
        if (synth_ != nullptr)
            synth_->PumpSender();
        return;
    }
    if (synth_ == nullptr)
        return;
    if (!HasValidChecksum(bytes)) {
        // A spoilt message of the synthesizer's own while a frame is
        // awaited is lost: repeating the frame would draw a second answer.
        // A spoilt answer while the fence is awaited is a repeat's.
        const bool answer = (bytes[2] & SysexFrame::kFlagLast) != 0;
        if ((!answer && awaited_.AwaitsFrame()) || (answer && awaited_.What() == CAwaitedAnswer::kFence))
            return;
        if (!RepeatAwaited())
            Fail(kLostContact, {});
        return;
    }
    HandleFrame(bytes);
}

void CSynthPort::HandleFrame(std::span<const uint8_t> frame)
{
    if ((frame[2] & SysexFrame::kFlagLast) == 0) {
        synth_->OnSynthFrame(frame);
        return;
    }
    // An answer while no frame is awaited: one to a frame sent twice,
    // arriving after the first.
    if (!awaited_.AwaitsFrame()) {
        awaited_.Heard();
        return;
    }
    // A frame sent more than once may draw an answer for each sending, and
    // answers carry no mark of the frame they answer: a ping, whose reply
    // comes after them all, goes before the next frame may.
    if (awaited_.TakeFrameAnswer())
        SendPing(false, true);
    synth_->OnReplyFrame(frame);
}

bool CSynthPort::IsWellShapedReply(std::span<const uint8_t> reply)
{
    return reply.size() == kShortReplyLength || reply.size() == kLongReplyLength;
}

void CSynthPort::OnMisshapenReply()
{
    // Spoilt on the cable: no answer, so nothing was heard. The ping it
    // answered is asked again as the same ping, and only silence (no good
    // answer within the usual time) ends the attempt.
    if (!awaited_.AwaitsPing())
        return;
    if (!RepeatAwaited())
        Fail(kLostContact, {});
}

void CSynthPort::OnIdentifyReply(std::span<const uint8_t> reply)
{
    Guarded([&] { EvaluateIdentity(reply); });
}

void CSynthPort::EvaluateIdentity(std::span<const uint8_t> reply)
{
    std::array<uint8_t, 5> version{};
    std::copy(reply.begin() + 5, reply.begin() + 10, version.begin());
    int32_t model = kModelKandrel;
    if (reply.size() == kLongReplyLength)
        model = reply[10] <= 2 ? reply[10] + 1 : kModelUnknown;
    const bool repeated = std::equal(reply.begin(), reply.end(), lastReply_.begin(), lastReply_.end());
    lastReply_.assign(reply.begin(), reply.end());

    if (!needsIdentify_ && status_ == kConnected) {
        // The answer to a contact ping while connected.
        if (version == version_ && model == model_) {
            identityConfirmed_ = true;
            return;
        }
        // A reply carries no checksum: one spoilt on the cable reads as
        // another identity. It is asked again at once, and only what two
        // replies in a row say is taken.
        if (!repeated) {
            AskIdentityAgain();
            return;
        }
        if (identityConfirmed_) {
            version_ = version;
            model_ = model;
            Disconnect(kNewFound);
            return;
        }
        // The link was made on a reply said once, which two now gainsay: the
        // first one was spoilt.
        if (model == model_ && Connects(reply)) {
            version_ = version;
            identityConfirmed_ = true;
            statusText_ = MakeStatusText(status_, model_, version_);
            NSHarrowen::UpdateAllWindows();
            return;
        }
        Disconnect(kLooking);
    }
    // Looking for a synthesizer: a reply that would end the attempt (another
    // model, another version, the update state) may be one spoilt on the
    // cable, so it is taken only when the reply before it said the same;
    // until then the synthesizer is asked again, and only silence ends the
    // attempt.
    if (!repeated && !(model != kModelUnknown && Connects(reply))) {
        AskIdentityAgain();
        return;
    }
    version_ = version;
    model_ = model;
    needsIdentify_ = false;
    identityConfirmed_ = repeated;
    if (model == kModelUnknown)
        Disconnect(kUnsupportedModel);
    else if (reply[7] == kUpdateModeMark)
        Disconnect(kUpdateMode);
    else if (Connects(reply))
        OnModelFound();
    else
        Disconnect(kVersionError);
}

bool CSynthPort::Connects(std::span<const uint8_t> reply)
{
    return reply[7] != kUpdateModeMark && reply[5] == kEditorVersion.major && reply[6] / 10 == kEditorVersion.minor;
}

void CSynthPort::AskIdentityAgain()
{
    // A late reply while a frame awaits its answer asks nothing: the next
    // contact ping will.
    if (!awaited_.IsAwaiting())
        SendPing(false, false);
}

void CSynthPort::OnModelFound()
{
    if (synth_ != nullptr)
        return;
    for (CParamValueBlock& block : valueBlocks_)
        block.Clear();
    CreateModel();
    SetStatus(kConnected);
}

void CSynthPort::CreateModel()
{
    switch (model_) {
    case kModelKandrel:
        synth_ = std::make_unique<CKandrel>(*this);
        break;
    case kModelKandrelRack:
        synth_ = std::make_unique<CKandrelRack>(*this);
        break;
    case kModelPebix:
        synth_ = std::make_unique<CPebix>(*this);
        break;
    default:
        return;
    }
    synthSlotCount_.store(synth_->GetSlotCount(), std::memory_order_release);
}

void CSynthPort::DeleteSynth()
{
    if (synth_ == nullptr)
        return;
    // The slots' windows become local patches while the object they were
    // linked to still exists.
    synth_->MakeSlotsLocal();
    // The worker stops storing values for the object before it goes.
    synthSlotCount_.store(0, std::memory_order_release);
    synth_.reset();
    manager_.OnPortLost(portIndex_);
}

void CSynthPort::SetStatus(int32_t status)
{
    if (status == status_)
        return;
    status_ = status;
    statusText_ = MakeStatusText(status_, model_, version_);
    NSHarrowen::UpdateAllWindows();
}

void CSynthPort::Disconnect(int32_t status)
{
    // A bank transfer under way ends with what ended the link; the slots'
    // windows keep every edit.
    if (synth_ != nullptr) {
        synth_->OnLinkLost(MakeStatusText(status, model_, version_));
        editsKept_ = synth_->KeepSlotEdits() || editsKept_;
    }
    DeleteSynth();
    SetStatus(status);
    // From the reader's side: the input stays open and may be writing.
    DrainRing();
    awaited_.Clear();
}

void CSynthPort::Fail(int32_t status, const std::string& text)
{
    needsIdentify_ = true;
    failureText_ = text;
    if (synth_ != nullptr && !text.empty())
        synth_->OnLinkLost(MakeStatusText(status, model_, version_) + ": " + text);
    Disconnect(status);
}

void CSynthPort::WriteSysex(const uint8_t* bytes, uint32_t length)
{
    output_->WriteSysex(bytes, static_cast<int32_t>(length));
}

void CSynthPort::SendFrame(const CSysexFrame& frame)
{
    WriteSysex(frame.GetBytes(), frame.GetLength());
}

void CSynthPort::SendAwaitedFrame(std::unique_ptr<CSysexFrame> frame, CAwaitedAnswer::EAwaited what, uint64_t serial)
{
    WriteSysex(frame->GetBytes(), frame->GetLength());
    awaited_.FrameSent(std::move(frame), what, serial);
}

void CSynthPort::Ping()
{
    SendPing(false, false);
}

void CSynthPort::SendPing(bool again, bool fence)
{
    const auto frame = MakeIdentifyFrame();
    WriteSysex(frame.data(), static_cast<uint32_t>(frame.size()));
    awaited_.PingSent(again, fence);
}
