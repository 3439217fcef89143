/*
 * Implements in-process virtual MIDI devices that appear in one process-wide device system. Each
 * VirtualMidiDevice owns a shared Core that holds its options, fault switches and open state. The
 * VirtualSystem singleton finds cores by name and direction and creates output and input devices
 * that share the same Core, so those devices can outlive their owner. Sends to an output pass
 * through Check and then reach the handler. Instrument-side calls and queries take the core mutex
 * and reach the open input through a raw pointer that the input clears under that same mutex.
 */
#include "platform/midi/virtual/VirtualMidi.h"

#include "platform/midi/MidiSystem.h"
#include "platform/midi/MidiInDevice.h"
#include "platform/midi/MidiOutDevice.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform {

class VirtualInDevice;

// Shared through shared_ptr by the owner, the system list and every opened device; the last of
// them to go frees it.
struct VirtualMidiDevice::Core {
    Options options;
    VirtualMidiHandler* handler = nullptr;

    // These atomics are set by the owner from any thread and read by open devices without taking
    // the mutex; each change applies to the next call that reads it.
    std::atomic<MidiResult> openFailure{midierr::kOk};
    std::atomic<MidiResult> sendFailure{midierr::kOk};
    std::atomic<bool> stallOutput{false};
    std::atomic<bool> stallInput{false};
    std::atomic<uint32_t> completionDelay{0};
    std::atomic<size_t> overlapping{0};
    std::atomic<bool> unplugged{false};
    std::atomic<uint32_t> losses{0};
    std::atomic<uint32_t> lateCycles{0};
    std::atomic<bool> peerGone{false};
    std::atomic<bool> lateCyclesWait{false};

    // Guards the fields below and keeps an open input alive while the owner sends.
    mutable std::mutex mutex;
    // Non-null exactly while an input is open, so a core has at most one. OpenInput sets it and
    // the input's destructor clears it, both under the mutex.
    VirtualInDevice* input = nullptr;
    bool outputOpen = false;

    // Copies the pointer under the lock, so the destructor's clearing is seen. The caller then
    // calls it after the lock is released, so a handler can answer through Send without locking
    // the non-recursive mutex twice.
    VirtualMidiHandler* Handler()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return handler;
    }
};

using Core = VirtualMidiDevice::Core;

class VirtualInDevice final : public MidiInDevice {
public:
    VirtualInDevice(std::shared_ptr<Core> core, MidiInCallback callback, uintptr_t instance)
        : MidiInDevice(callback, instance), core_(std::move(core))
    { }

    // Because the pointer is cleared under the lock, a Send that is running finishes before the
    // input goes away.
    ~VirtualInDevice() override
    {
        std::lock_guard<std::mutex> guard(core_->mutex);
        core_->input = nullptr;
    }

    // While stallInput is set, the base Reset is skipped: only StopKeepingBuffers runs, and
    // success is reported.
    MidiResult Reset() override
    {
        if (core_->stallInput) {
            StopKeepingBuffers();
            return midierr::kOk;
        }
        return MidiInDevice::Reset();
    }

    using MidiInDevice::DeliverLong;
    using MidiInDevice::DeliverLongError;
    using MidiInDevice::DeliverShort;
    using MidiInDevice::IsStarted;
    using MidiInDevice::QueuedBuffers;

private:
    std::shared_ptr<Core> core_;
};

namespace {

class VirtualOutDevice final : public MidiOutDevice {
public:
    explicit VirtualOutDevice(std::shared_ptr<Core> core) : core_(std::move(core)) { }

    ~VirtualOutDevice() override
    {
        std::lock_guard<std::mutex> guard(core_->mutex);
        core_->outputOpen = false;
    }

    // The Check result is returned whether or not a handler exists; the message reaches the
    // handler only on kOk.
    MidiResult ShortMessage(uint32_t message) override
    {
        const MidiResult result = Check();
        if (result == midierr::kOk) {
            if (VirtualMidiHandler* handler = core_->Handler())
                handler->OnShortMessage(message);
        }
        return result;
    }

protected:
    MidiResult SendLong(const uint8_t* bytes, size_t count) override
    {
        const MidiResult result = Check();
        if (result != midierr::kOk)
            return result;
        // Any buffer still in flight means an earlier long message is not done. Such sends are
        // counted for OverlappingSends and are delivered anyway.
        if (BuffersInFlight() > 0)
            ++core_->overlapping;
        if (VirtualMidiHandler* handler = core_->Handler())
            handler->OnLongMessage(bytes, count);
        return midierr::kOk;
    }

    // A stall wins over any delay. For example, with a 5 ms delay and stallOutput set, the result
    // is kNever.
    uint32_t CompletionDelay(size_t) override { return core_->stallOutput ? kNever : core_->completionDelay.load(); }

public:
    // Reports the peer as gone also once the owner has been destroyed; the fourth field is always
    // false.
    MidiPathState PathState() const override
    {
        return {core_->losses.load(), core_->lateCycles.load(), core_->peerGone || core_->unplugged, false,
                core_->lateCyclesWait.load()};
    }

private:
    // Unplugging overrides whatever FailSend set; otherwise the result is that value, which is kOk
    // unless a failure was set.
    MidiResult Check() const
    {
        if (core_->unplugged)
            return midierr::kDisconnected;
        return core_->sendFailure.load();
    }

    std::shared_ptr<Core> core_;
};

class VirtualSystem final : public MidiSystem {
public:
    void Add(const std::shared_ptr<Core>& core)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        cores_.push_back(core);
    }

    void Remove(const std::shared_ptr<Core>& core)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        cores_.erase(std::remove(cores_.begin(), cores_.end(), core), cores_.end());
    }

    std::vector<MidiPortInfo> Ports(MidiDirection direction) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<MidiPortInfo> ports;
        for (const auto& core : cores_) {
            // A core is listed for a direction only if its options enable that side; both sides
            // share the same name.
            if (direction == MidiDirection::In ? core->options.input : core->options.output)
                ports.push_back({core->options.name, {core->options.name, core->options.technology}});
        }
        return ports;
    }

    // At most one output per core: a second open gets kAllocated until the first device is
    // destroyed.
    MidiResult OpenOutput(const std::string& key, std::unique_ptr<MidiOutDevice>& device) override
    {
        return Open(key, MidiDirection::Out, [&](const std::shared_ptr<Core>& core) {
            if (core->outputOpen)
                return midierr::kAllocated;
            device = std::make_unique<VirtualOutDevice>(core);
            core->outputOpen = true;
            return midierr::kOk;
        });
    }

    MidiResult OpenInput(const std::string& key, MidiInCallback callback, uintptr_t instance,
                         std::unique_ptr<MidiInDevice>& device) override
    {
        return Open(key, MidiDirection::In, [&](const std::shared_ptr<Core>& core) {
            if (core->input)
                return midierr::kAllocated;
            // The pointer is registered before ownership passes to the caller. Open holds the core
            // mutex, so Send never sees it half set.
            auto input = std::make_unique<VirtualInDevice>(core, callback, instance);
            core->input = input.get();
            device = std::move(input);
            return midierr::kOk;
        });
    }

private:
    // Finds the device and, unless it is to fail, opens it with `open`
    // inside the device's lock.
    template <class OpenSide> MidiResult Open(const std::string& key, MidiDirection direction, OpenSide open)
    {
        // When several cores share a name, the first match wins. The system lock is released
        // inside Find, before the core lock is taken, so the two are never held together.
        const std::shared_ptr<Core> core = Find(key, direction);
        if (!core)
            return midierr::kNoDevice;
        // A configured failure returns before anything is created, and the open state stays
        // unchanged.
        if (const MidiResult failure = core->openFailure.load())
            return failure;
        std::lock_guard<std::mutex> guard(core->mutex);
        return open(core);
    }

    std::shared_ptr<Core> Find(const std::string& key, MidiDirection direction)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const auto& core : cores_) {
            const bool side = direction == MidiDirection::In ? core->options.input : core->options.output;
            if (side && core->options.name == key)
                return core;
        }
        return nullptr;
    }

    std::mutex mutex_;
    std::vector<std::shared_ptr<Core>> cores_;
};

VirtualSystem& TheVirtualSystem()
{
    // A function-local static, created on first use; the language makes that creation thread-safe.
    static VirtualSystem system;
    return system;
}

} // namespace

MidiSystem& VirtualMidiSystem()
{
    return TheVirtualSystem();
}

VirtualMidiDevice::VirtualMidiDevice(Options options, VirtualMidiHandler* handler) : core_(std::make_shared<Core>())
{
    core_->options = std::move(options);
    core_->handler = handler;
    // Registered only after the options are filled in, so Ports and Find never see an incomplete
    // core.
    TheVirtualSystem().Add(core_);
}

VirtualMidiDevice::~VirtualMidiDevice()
{
    // Removed from the list first, so no new open can find the core. Setting unplugged then makes
    // devices still open fail with kDisconnected.
    TheVirtualSystem().Remove(core_);
    core_->unplugged = true;
    std::lock_guard<std::mutex> guard(core_->mutex);
    core_->handler = nullptr;
}

size_t VirtualMidiDevice::Send(const uint8_t* bytes, size_t count, size_t perBuffer)
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    // Returns 0 when no input is open. Delivery runs under the core mutex, so the input cannot be
    // destroyed midway.
    return core_->input ? core_->input->DeliverLong(bytes, count, perBuffer) : 0;
}

size_t VirtualMidiDevice::Send(const std::vector<uint8_t>& bytes, size_t perBuffer)
{
    return Send(bytes.data(), bytes.size(), perBuffer);
}

bool VirtualMidiDevice::SendLongError()
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    // False when no input is open or when delivery reports failure.
    return core_->input && core_->input->DeliverLongError();
}

bool VirtualMidiDevice::IsInputOpen() const
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    return core_->input != nullptr;
}

bool VirtualMidiDevice::IsInputStarted() const
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    return core_->input && core_->input->IsStarted();
}

size_t VirtualMidiDevice::InputBuffersQueued() const
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    return core_->input ? core_->input->QueuedBuffers() : 0;
}

bool VirtualMidiDevice::IsOutputOpen() const
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    return core_->outputOpen;
}

void VirtualMidiDevice::FailOpen(MidiResult result)
{
    // These setters store atomically without locking; a call already past its check keeps the old
    // value.
    core_->openFailure = result;
}
void VirtualMidiDevice::FailSend(MidiResult result)
{
    core_->sendFailure = result;
}
void VirtualMidiDevice::StallOutput(bool stall)
{
    core_->stallOutput = stall;
}
void VirtualMidiDevice::StallInput(bool stall)
{
    core_->stallInput = stall;
}
void VirtualMidiDevice::SetCompletionDelay(uint32_t ms)
{
    core_->completionDelay = ms;
}
void VirtualMidiDevice::ReportLoss()
{
    ++core_->losses;
}
void VirtualMidiDevice::ReportLateCycle()
{
    ++core_->lateCycles;
}
void VirtualMidiDevice::ReportPeerGone(bool gone)
{
    core_->peerGone = gone;
}
void VirtualMidiDevice::ReportLateCyclesWait(bool wait)
{
    core_->lateCyclesWait = wait;
}
size_t VirtualMidiDevice::OverlappingSends() const
{
    // The count only grows; nothing in this code resets it.
    return core_->overlapping;
}

} // namespace platform
