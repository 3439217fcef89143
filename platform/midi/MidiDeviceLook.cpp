/*
 * Lists the MIDI device names of both directions without blocking the caller, then compares them
 * with the names the device lists last counted. Start gathers the in-process virtual ports at once
 * and asks the host system for its ports through a callback. The callback and the look share one
 * Shared block by shared_ptr, so a listing that ends after the look is destroyed still writes into
 * live memory. TakeChange then picks the result up once.
 */
#include "platform/midi/MidiDeviceLook.h"

#include "platform/midi/MidiSystem.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Names {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

void Append(const std::vector<MidiPortInfo>& ports, std::vector<std::string>& names)
{
    for (const MidiPortInfo& port : ports)
        names.push_back(port.caps.name);
}

} // namespace

// running keeps a second listing from starting; ended holds a finished result until TakeChange
// clears it. Both are guarded by mutex because End may run wherever the host system calls back.
struct MidiDeviceLook::Shared {
    std::mutex mutex;
    bool running = false;
    std::optional<Names> ended;

    void End(Names names)
    {
        const std::lock_guard<std::mutex> guard(mutex);
        ended = std::move(names);
        running = false;
    }
};

MidiDeviceLook::MidiDeviceLook() : shared_(std::make_shared<Shared>()) { }

MidiDeviceLook::~MidiDeviceLook() = default;

void MidiDeviceLook::Start()
{
    {
        const std::lock_guard<std::mutex> guard(shared_->mutex);
        // exchange sets running and reports whether it was already set, so a Start during a
        // listing does nothing.
        if (std::exchange(shared_->running, true))
            return;
    }
    // In the order the device lists number them: the machine's devices,
    // then the virtual ones, which are in this process and never wait.
    MidiSystem& virtualSystem = VirtualMidiSystem();
    Names virtualNames;
    Append(virtualSystem.Ports(MidiDirection::In), virtualNames.inputs);
    Append(virtualSystem.Ports(MidiDirection::Out), virtualNames.outputs);
    MidiSystem* const host = HostMidiSystem();
    if (host == nullptr) {
        // With no host system the listing ends here, from the virtual ports alone.
        shared_->End(std::move(virtualNames));
        return;
    }
    host->PortsLater([shared = shared_, virtualNames = std::move(virtualNames)](std::vector<MidiPortInfo> inputs,
                                                                                std::vector<MidiPortInfo> outputs) {
        Names names;
        Append(inputs, names.inputs);
        Append(outputs, names.outputs);
        // Host names first, then the virtual ones gathered at Start: the same order Refresh
        // numbers devices in.
        names.inputs.insert(names.inputs.end(), virtualNames.inputs.begin(), virtualNames.inputs.end());
        names.outputs.insert(names.outputs.end(), virtualNames.outputs.begin(), virtualNames.outputs.end());
        shared->End(std::move(names));
    });
}

bool MidiDeviceLook::IsUnderWay() const
{
    const std::lock_guard<std::mutex> guard(shared_->mutex);
    return shared_->running;
}

bool MidiDeviceLook::TakeChange()
{
    std::optional<Names> ended;
    {
        const std::lock_guard<std::mutex> guard(shared_->mutex);
        ended = std::exchange(shared_->ended, std::nullopt);
    }
    // False when no listing ended since the last call; a result is consumed even when it matches
    // the counted names.
    return ended &&
        (ended->inputs != CountedMidiDeviceNames(MidiDirection::In) ||
         ended->outputs != CountedMidiDeviceNames(MidiDirection::Out));
}

} // namespace platform
