#pragma once

#include <array>
#include <cstdint>

// The slot the editor works on (port 0-3, slot 0-3; 4 = none), with a mark
// per port: that port's synthesizer misses the editor's choice (it changed
// since the synthesizer was last told).
class CCurrentSlot {
public:
    static constexpr uint8_t kNone = 4;
    static constexpr uint8_t kPortCount = 4;

    // Moves the pair; a port that loses it is marked missing it.
    void Set(uint8_t port, uint8_t slot);
    // Set, and marks the new port missing it, when the pair differs.
    void Select(uint8_t port, uint8_t slot);
    // No port; every port marked missing it (the slot stays).
    void Reset();

    uint8_t GetPort() const { return port_; }
    uint8_t GetSlot() const { return slot_; }
    bool IsMissing(uint8_t port) const { return port < kPortCount && missing_[port]; }
    void SetMissing(uint8_t port, bool missing)
    {
        if (port < kPortCount)
            missing_[port] = missing;
    }

private:
    uint8_t slot_ = 0;
    uint8_t port_ = kNone;
    std::array<bool, kPortCount> missing_{true, true, true, true};
};
