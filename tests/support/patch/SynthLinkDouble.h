/*
 * Stands in for the synthesizer link in document tests. Record keeps each packet sent on the edit,
 * live or dump path in `sent`, and ReleaseSlot appends to `released`. Every question the document
 * asks is answered from a public field that the test sets beforehand. The slot-state queries
 * ignore their slot argument and read one shared field each. Only the value blocks and the current
 * slot differ per slot.
 */
#pragma once

#include "synth/link/SynthLinkInterface.h"
#include "synth/protocol/ParamValueBlock.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CMoleculePacket;

namespace testsupport {

// A synthesizer link that records what a document sends, by path, as the
// molecule ids of each packet, and answers the document's questions from
// settable fields.
class CSynthLinkDouble final : public CSynthLinkInterface {
public:
    // Names the send method that produced a recorded packet: Edit for SendPatchEdit, Live for
    // SendLiveEdit and Dump for SendEditDump.
    enum class Path { Edit, Live, Dump };
    struct Sent {
        Path path;
        uint8_t slot;
        std::vector<uint8_t> ids;
    };

    void RegisterSlotPatch(uint8_t slot, CSlotPatchInterface& patch, bool select) override;
    void ReleaseSlot(uint8_t slot) override { released.push_back(slot); }
    void SendPatchEdit(CMoleculePacket& packet) override { Record(Path::Edit, packet); }
    void SendLiveEdit(CMoleculePacket& packet) override { Record(Path::Live, packet); }
    void SendEditDump(CMoleculePacket& packet) override { Record(Path::Dump, packet); }
    bool IsSlotBusy(uint8_t) const override { return busy; }
    // Reads the same `busy` field as IsSlotBusy, so a test cannot make a slot busy without it also
    // counting as in an exchange.
    bool IsSlotInExchange(uint8_t) const override { return busy; }
    bool IsSlotLoading(uint8_t) const override { return loading; }
    // Both the count and its start time come from fields, so every slot reports the same waiting
    // edits.
    uint32_t GetWaitingEdits(uint8_t, uint64_t& sinceMs) const override
    {
        sinceMs = waitingSinceMs;
        return waiting;
    }
    bool IsSlotSelected(uint8_t) const override { return selected; }
    bool GetSlotVoiceCount(uint8_t, uint8_t& count) const override;
    bool GetSynthName(std::string& name) const override;
    uint8_t GetPortIndex() const override { return port; }
    // Unlike the other slot queries this one uses its slot: `at` throws std::out_of_range for slot
    // 4 or above.
    CParamValueBlock& GetValueBlock(uint8_t slot) override { return blocks.at(slot); }
    bool IsCurrentSlot(uint8_t slot) const override { return current == slot; }
    void MakeCurrentSlot(uint8_t slot) override { current = slot; }

    // The next send on the request or live path throws "Stream too long".
    bool overflowNext = false;
    bool busy = false;
    bool loading = false;
    uint32_t waiting = 0;
    uint64_t waitingSinceMs = 0;
    bool selected = false;
    uint8_t port = 0;
    // Starts at 4, which matches no index of `blocks`, so IsCurrentSlot is false for slots 0 to 3
    // until MakeCurrentSlot is called.
    uint8_t current = 4;
    std::string synthName;
    int voices = -1;
    std::array<CParamValueBlock, 4> blocks;
    std::vector<Sent> sent;
    std::vector<uint8_t> released;
    CSlotPatchInterface* registered = nullptr;

private:
    void Record(Path path, CMoleculePacket& packet);
};

} // namespace testsupport
