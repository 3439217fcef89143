#pragma once

#include "framework/midi/MIDIInputParser.h"
#include "synth/link/AwaitedAnswer.h"
#include "synth/protocol/ParamValueBlock.h"
#include "synth/protocol/SysexMIDIInput.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace NSHarrowen {
class CMIDIInput;
class CMIDIOutput;
} // namespace NSHarrowen
class CPortManager;
class CRawSysex;
class CSynth;
class CSysexFrame;

// The link to one synthesizer over one pair of MIDI devices: receives its
// messages (assembled and value frames stored on the MIDI input worker, the
// rest handled on the main thread), finds out which synthesizer answers,
// watches the contact, keeps a status for the user and owns the synthesizer
// object of the recognised model while connected.
class CSynthPort : public NSHarrowen::CMIDIInputParser, public CSysexMIDIInput {
public:
    enum EStatus : int32_t {
        kLooking = 1,
        kStillLooking = 2,
        kUnsupportedModel = 3,
        kVersionError = 4,
        kNewFound = 5,
        kVersionCorrupted = 6,
        kLostContact = 7,
        kUpdateMode = 8,
        kOutOfMemory = 9,
        kUplinkChecksumError = 10,
        kSynthException = 11,
        kConnected = 12,
    };
    enum EModel : int32_t { kModelUnknown = 0, kModelKandrel = 1, kModelKandrelRack = 2, kModelPebix = 3 };
    // Contact (CAwaitedAnswer): a ping after this much silence; while
    // looking for a synthesizer, its answer overdue after kAnswerTimeoutMs;
    // connected, the contact lost after kContactLostMs without an answer.
    static constexpr int32_t kPingAfterMs = CAwaitedAnswer::kPingAfterMs;
    static constexpr int32_t kAnswerTimeoutMs = CAwaitedAnswer::kAnswerTimeoutMs;
    static constexpr int32_t kContactLostMs = CAwaitedAnswer::kContactLostMs;
    static constexpr uint8_t kSlotCount = 4;

    // Opens the devices of the manager's registries at these indices; throws
    // XNoMidiPorts when a registry is empty, and the devices' XMIDI errors.
    CSynthPort(CPortManager& manager, uint8_t portIndex, uint16_t inputIndex, uint16_t outputIndex);
    ~CSynthPort() override;

    // Main thread. The step of an idle tick, or (onArrival) the one run
    // when a message arrived, which sends the next request at once.
    void Idle(bool onArrival = false);
    // Asks for a step on the wake-up an arriving message causes, as soon as
    // the main thread is free; taken by the next step of either kind.
    void WantStep();
    bool IsStepWanted() const { return stepWanted_; }
    void ProcessInput();
    // The sender's plain and awaited sends: an awaited frame's answer is
    // awaited (`what`, the frame's message numbered `serial`).
    void SendFrame(const CSysexFrame& frame);
    void SendAwaitedFrame(std::unique_ptr<CSysexFrame> frame, CAwaitedAnswer::EAwaited what, uint64_t serial);
    // What the link awaits.
    CAwaitedAnswer& Awaited() { return awaited_; }
    const CAwaitedAnswer& Awaited() const { return awaited_; }

    CSynth* GetSynth() const { return synth_.get(); }
    bool HasSynth() const { return synth_ != nullptr; }
    uint8_t GetPortIndex() const { return portIndex_; }
    CPortManager& GetManager() const { return manager_; }
    CParamValueBlock& GetSlotParamBlock(uint8_t slot) { return valueBlocks_[slot > 3 ? 3 : slot]; }
    std::string GetModelName() const;
    // The synthesizer's own name once its settings arrived, else the status
    // text.
    std::string GetDisplayName() const;
    bool IsFailed() const;
    void SetOutOfMemory() { outOfMemory_ = true; }
    // Something failed where the port cannot fail at once (a send from a
    // document or a dialog): the next step fails it with this text.
    void FailAtNextStep(std::string text) { failureDue_ = std::move(text); }
    int32_t GetStatus() const { return status_; }
    const std::string& GetFailureText() const { return failureText_; }
    // The link ended with slot windows that now keep its edits as local
    // patches.
    bool HasKeptEdits() const { return editsKept_; }

    void SetStatus(int32_t status);
    void Disconnect(int32_t status);
    void Fail(int32_t status, const std::string& text);

    // The status text of a status, for an identity's version bytes.
    static std::string MakeStatusText(int32_t status, int32_t model, std::span<const uint8_t, 5> version);

protected:
    // Worker thread.
    void OnLongData(NSHarrowen::CMIDIInput* input, uint32_t reserved, const uint8_t* bytes, uint32_t count) override;
    bool Accept(const uint8_t* bytes, uint32_t length) override;

private:
    void StoreValueFrame(std::span<const uint8_t> frame);
    void HandleMessage(const CRawSysex& message);
    void HandleFrame(std::span<const uint8_t> frame);
    // A reply of a reply's length; one of another length was spoilt.
    static bool IsWellShapedReply(std::span<const uint8_t> reply);
    void OnMisshapenReply();
    void OnIdentifyReply(std::span<const uint8_t> reply);
    // A well-shaped reply.
    void EvaluateIdentity(std::span<const uint8_t> reply);
    // The reply's version is the editor's and not the update state's.
    static bool Connects(std::span<const uint8_t> reply);
    // A reply that says otherwise than the one before is asked again.
    void AskIdentityAgain();
    void OnModelFound();
    void CreateModel();
    void DeleteSynth();
    // Runs work of the link; what it throws fails the port with its text
    // (the synthesizer's error report: status 11; anything else: 9).
    template <class Work> void Guarded(const Work& work);
    void Service();
    CAwaitedAnswer::ELink LinkState() const;
    void OnAnswerOverdue();
    // The wait for the answer ran out: what is awaited goes again.
    void OnAnswerLate();
    bool IsContactPingInBackground() const;
    void Ping();
    // Sends again what is awaited: the frame in flight, else a ping. False
    // when nothing could be sent.
    bool RepeatAwaited();
    bool ResendRequest();
    // The identify frame: a ping `again` (what is awaited stays the same
    // ping), or a fence after the answer to a repeated frame.
    void SendPing(bool again, bool fence);
    void WriteSysex(const uint8_t* bytes, uint32_t length);
    void ClosePorts();

    CPortManager& manager_;
    bool outOfMemory_ = false;
    std::optional<std::string> failureDue_;
    bool stepWanted_ = false;
    bool editsKept_ = false;
    std::array<CParamValueBlock, kSlotCount> valueBlocks_;
    std::string failureText_;
    int32_t status_ = kLooking;
    std::unique_ptr<CSynth> synth_;
    // What the input worker may read of the synthesizer object: its slot
    // count, 0 while there is none. Cleared before the object is deleted.
    std::atomic<uint8_t> synthSlotCount_{0};
    uint8_t portIndex_;
    CAwaitedAnswer awaited_;
    std::array<uint8_t, 5> version_{};
    // The last identify reply, byte for byte. A reply carries no checksum:
    // one spoilt on the cable reads as another version or model, so only
    // what two replies in a row say is taken.
    std::vector<uint8_t> lastReply_;
    // The identity the link was made on was said by two replies in a row.
    bool identityConfirmed_ = false;
    int32_t model_ = kModelUnknown;
    bool needsIdentify_ = true;
    std::string statusText_;
    std::unique_ptr<NSHarrowen::CMIDIInput> input_;
    std::unique_ptr<NSHarrowen::CMIDIOutput> output_;
};
