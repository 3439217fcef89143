/*
 * Sends long messages through a subclass's SendLong and later sets their buffers done through the
 * Completer. LongMessage marks the buffer queued, sends it, then hands it to the Completer with
 * the subclass's delay and whether it must also wait for Sent(). The Completer sets a buffer done
 * at once when neither applies, and otherwise on its own thread, strictly in the order buffers
 * were added. Reset sets every pending buffer done at once.
 */
#include "platform/midi/MidiOutDevice.h"

#include "platform/midi/MidiInDevice.h"
#include "platform/midi/MidiSystem.h"
#include "platform/midi/detail/MidiBufferFlags.h"
#include "platform/system/Thread.h"

#include <errno.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <utility>

namespace platform {

using detail::MarkDone;
using detail::PrepareBuffer;
using detail::QueueBuffer;
using detail::UnprepareBuffer;

// Sets sent buffers done when their time has come, on a thread of its own
// that starts with the first buffer that has to wait.
class MidiOutDevice::Completer {
public:
    ~Completer()
    {
        {
            // stopping_ is set under the lock, so Run sees it as soon as it wakes; pending buffers
            // are dropped here without being set done.
            std::lock_guard<std::mutex> guard(mutex_);
            stopping_ = true;
            pending_.clear();
        }
        wake_.notify_all();
        thread_.Join();
    }

    void Add(MidiBuffer& buffer, uint32_t delayMs, bool awaitsSent)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (stopping_)
            return;
        // A Sent() that arrived before this buffer was added (counted in sentAhead_) is spent on
        // it, so the buffer does not wait for a call that already came.
        if (awaitsSent && sentAhead_ > 0) {
            --sentAhead_;
            awaitsSent = false;
        }
        if (delayMs == 0 && !awaitsSent) {
            MarkDone(buffer);
            return;
        }
        // kNever gives a due time of max, so Run waits for a notify rather than a time, and only
        // CompleteAll releases the buffer.
        Clock::time_point due = Clock::time_point::max();
        if (delayMs != kNever) {
            // One cable: a buffer starts going out when the one before is done.
            const Clock::time_point start = std::max(Clock::now(), lastDue_);
            due = start + std::chrono::milliseconds(delayMs);
            lastDue_ = due;
        }
        pending_.push_back({&buffer, due, awaitsSent});
        // The thread starts only when the first buffer has to wait.
        if (!thread_.IsRunning())
            thread_ = StartThread("midi-out-done", [this] { Run(); });
        wake_.notify_all();
    }

    void Sent()
    {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // A Sent() belongs to the oldest buffer still waiting for it.
            const auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                              [](const Pending& pending) { return pending.awaitsSent; });
            if (waiting == pending_.end()) {
                ++sentAhead_;
                return;
            }
            waiting->awaitsSent = false;
        }
        wake_.notify_all();
    }

    void CompleteAll()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const Pending& pending : pending_)
            MarkDone(*pending.buffer);
        pending_.clear();
        // With nothing pending, the next buffer's delay counts from its own adding, not from a
        // past due time.
        lastDue_ = {};
    }

    size_t InFlight()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return pending_.size();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        MidiBuffer* buffer;
        Clock::time_point due;
        bool awaitsSent; // until the device calls Sent()
    };

    void Run()
    {
        std::unique_lock<std::mutex> guard(mutex_);
        while (!stopping_) {
            if (pending_.empty()) {
                wake_.wait(guard);
                continue;
            }
            // Only the front buffer is checked, so a later buffer with an earlier due time waits
            // behind it. It is copied because waiting releases the lock.
            const Pending next = pending_.front();
            if (next.awaitsSent || Clock::now() < next.due) {
                if (next.awaitsSent || next.due == Clock::time_point::max())
                    wake_.wait(guard);
                else
                    wake_.wait_until(guard, next.due);
                continue;
            }
            MarkDone(*next.buffer);
            pending_.erase(pending_.begin());
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Pending> pending_;
    Clock::time_point lastDue_{};
    // Calls of Sent() that came before their buffer was added.
    size_t sentAhead_ = 0;
    bool stopping_ = false;
    CThread thread_;
};

MidiOutDevice::MidiOutDevice() : completer_(std::make_unique<Completer>()) { }

MidiOutDevice::~MidiOutDevice() = default;

MidiResult MidiOutDevice::Prepare(MidiBuffer& buffer)
{
    return PrepareBuffer(buffer);
}
MidiResult MidiOutDevice::Unprepare(MidiBuffer& buffer)
{
    return UnprepareBuffer(buffer);
}

MidiResult MidiOutDevice::LongMessage(MidiBuffer& buffer)
{
    MidiResult result = QueueBuffer(buffer);
    if (result != midierr::kOk)
        return result;
    result = SendLong(buffer.data, buffer.length);
    if (result != midierr::kOk) {
        // A failed send leaves the buffer prepared but no longer queued, so its owner can send or
        // unprepare it again.
        buffer.flags.store(kMidiBufferPrepared, std::memory_order_release);
        return result;
    }
    // Add runs after SendLong, so a device's Sent() may come first; sentAhead_ keeps that call for
    // this buffer.
    completer_->Add(buffer, CompletionDelay(buffer.length), TellsWhenSent());
    return midierr::kOk;
}

void MidiOutDevice::Sent()
{
    completer_->Sent();
}

MidiResult MidiOutDevice::Reset()
{
    completer_->CompleteAll();
    return midierr::kOk;
}

size_t MidiOutDevice::BuffersInFlight()
{
    return completer_->InFlight();
}

} // namespace platform
