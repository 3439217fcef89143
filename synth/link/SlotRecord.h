#pragma once

#include <cstdint>

class CSlotPatchInterface;

// What a synthesizer object knows of one of its slots: the document bound
// to it, whether the document's whole patch must still be sent, and the
// slot's session number (stamped on outgoing edits, compared with incoming
// ones).
class CSlotRecord {
public:
    // kFresh: the document's whole patch is to be sent to the slot;
    // kNothingToSend: it is in the link's order, sent, or the slot's own.
    enum EState : uint32_t { kFresh = 0, kNothingToSend = 1 };

    // Stores the number: it is no longer missing.
    void SetNumber(uint8_t number)
    {
        number_ = number;
        numberKnown_ = true;
        numberMissing_ = false;
    }
    uint8_t GetNumber() const { return number_; }
    bool IsNumberKnown() const { return numberKnown_; }
    // The number is stale or not known yet, and must be asked for.
    bool IsNumberMissing() const { return numberMissing_; }
    void MarkNumberMissing() { numberMissing_ = true; }

    CSlotPatchInterface* GetPatch() const { return patch_; }
    void SetPatch(CSlotPatchInterface* patch) { patch_ = patch; }
    EState GetState() const { return state_; }
    void SetState(EState state) { state_ = state; }

private:
    CSlotPatchInterface* patch_ = nullptr;
    EState state_ = kNothingToSend;
    uint8_t number_ = 0;
    bool numberKnown_ = false;
    bool numberMissing_ = false;
};
