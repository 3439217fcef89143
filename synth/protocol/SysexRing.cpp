/*
 * A lock-free byte ring with one writer and one reader. Push copies a message in, splitting it at
 * the end of the array when needed, and publishes it by advancing totalWritten_. Take finds the
 * next F7 from readPosition_, copies that message out and advances totalRead_. The held count is
 * the difference of the two running totals, which stays right across uint32_t wraparound because
 * Push keeps it at or below kSize.
 */
#include "synth/protocol/SysexRing.h"

#include "synth/protocol/RawSysex.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t kEnd = 0xF7;
}

uint32_t CSysexRing::GetHeldBytes() const
{
    return totalWritten_.load(std::memory_order_acquire) - totalRead_.load(std::memory_order_acquire);
}

bool CSysexRing::Push(std::span<const uint8_t> message)
{
    if (overflow_.load(std::memory_order_acquire))
        return false;
    const auto length = static_cast<uint32_t>(message.size());
    // Relaxed suffices for the writer's own total; acquire on the reader's total makes sure the
    // reader has finished copying out bytes before they are overwritten.
    const uint32_t held = totalWritten_.load(std::memory_order_relaxed) - totalRead_.load(std::memory_order_acquire);
    // Widened so the sum cannot wrap: held 65000 plus length 600 gives 65600 > 65536, which
    // latches overflow.
    if (uint64_t{held} + length > kSize) {
        overflow_.store(true, std::memory_order_release);
        return false;
    }
    // For writePosition_ 65530 and length 10, six bytes go to the end and four to the start,
    // leaving writePosition_ at 4; when the message fits, the second copy is of zero bytes.
    const uint32_t first = std::min(length, kSize - writePosition_);
    std::memcpy(data_.data() + writePosition_, message.data(), first);
    std::memcpy(data_.data(), message.data() + first, length - first);
    writePosition_ = (writePosition_ + length) % kSize;
    // Release after the copies, so a reader that sees the new total also sees the bytes.
    totalWritten_.fetch_add(length, std::memory_order_release);
    return true;
}

bool CSysexRing::HasMessage() const
{
    return GetHeldBytes() > 0;
}

void CSysexRing::EndDrainedOverflow()
{
    if (IsOverflowed() && GetHeldBytes() == 0)
        overflow_.store(false, std::memory_order_release);
}

std::unique_ptr<CRawSysex> CSysexRing::Take()
{
    // Ends a drained overflow before checking for data, so an empty ring in overflow accepts
    // pushes again.
    EndDrainedOverflow();
    if (!HasMessage())
        return nullptr;
    const uint32_t held = GetHeldBytes();
    uint32_t length = 0;
    // The scan is bounded by held, so it never reads bytes the writer has not published.
    while (length < held && data_[(readPosition_ + length) % kSize] != kEnd)
        ++length;
    // With no F7 among the held bytes, every held byte is taken as one message.
    length = std::min(length + 1, held); // the F7 belongs to the message

    auto message = std::make_unique<CRawSysex>(length);
    const uint32_t first = std::min(length, kSize - readPosition_);
    std::memcpy(message->GetBuffer(), data_.data() + readPosition_, first);
    std::memcpy(message->GetBuffer() + first, data_.data(), length - first);
    message->SetLength(length);
    readPosition_ = (readPosition_ + length) % kSize;
    totalRead_.fetch_add(length, std::memory_order_release);
    // Checked again so the overflow ends as soon as the last held message is taken, without
    // waiting for the next call.
    EndDrainedOverflow();
    return message;
}

void CSysexRing::Drain()
{
    const uint32_t held = GetHeldBytes();
    // Only the bytes counted in this snapshot are dropped; anything pushed afterwards stays
    // queued.
    readPosition_ = (readPosition_ + held) % kSize;
    totalRead_.fetch_add(held, std::memory_order_release);
    EndDrainedOverflow();
}
