#pragma once

#include "synth/protocol/ParamAddress.h"

#include <cstdint>
#include <span>
#include <typeindex>
#include <vector>

class CMolecule;

// What a live molecule sets: a parameter's value or morph amount, or (for
// the focus) one thing per slot. A later live molecule of the same key
// overrides an earlier one.
struct CLiveKey {
    std::type_index type;
    ParamAddress address;
    bool operator==(const CLiveKey&) const = default;
};

// A live molecule as it goes on the wire, kept to be sent later (after the
// edits queued before it, or once more as an answered frame).
class CLiveValue {
public:
    // Writes the molecule; XMStreamOverflow when it does not fit a frame.
    static CLiveValue Of(const CMolecule& molecule);

    const CLiveKey& GetKey() const { return key_; }
    std::span<const uint8_t> GetBytes() const { return bytes_; }
    // Its header asks for the frame to be packed.
    bool NeedsPacking() const { return packed_; }

private:
    CLiveValue(CLiveKey key, std::vector<uint8_t> bytes, bool packed)
        : key_(key), bytes_(std::move(bytes)), packed_(packed)
    { }

    CLiveKey key_;
    std::vector<uint8_t> bytes_;
    bool packed_;
};
