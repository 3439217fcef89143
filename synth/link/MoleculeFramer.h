#pragma once

#include "synth/protocol/SysexFrame.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

class CLiveValue;
class CMoleculePacket;

using SysexFrames = std::deque<std::unique_ptr<CSysexFrame>>;

// Where a message goes: its slot (0-3) and session number, or none (the
// number byte then counts molecules).
struct CFrameAddress {
    uint8_t slot = 0;
    uint8_t number = 0;
    bool noNumber = true;

    static CFrameAddress Of(const CMoleculePacket& packet);
    bool operator==(const CFrameAddress&) const = default;
};

// Molecules written end to end for the queued path: cut into answered
// frames of at most 166 payload bytes, every frame packed when any
// molecule asks for it.
class CMoleculeFramer {
public:
    // Each throws XMStreamOverflow when the message outgrows its buffer.
    void Add(const CMoleculePacket& packet);
    void Add(const CLiveValue& value);
    bool IsEmpty() const { return ends_.empty(); }
    SysexFrames Frame(const CFrameAddress& address) const;

    // The live path: one unanswered frame, without checksum, for one value.
    static std::unique_ptr<CSysexFrame> FrameLive(const CLiveValue& value, const CFrameAddress& address);

private:
    void Append(std::span<const uint8_t> bytes, bool packed, bool request);

    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> ends_;
    bool packed_ = false;
    bool expectsAnswer_ = false;
};
