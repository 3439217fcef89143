#pragma once

#include "framework/midi/MIDIInputParser.h"
#include "framework/midi/PortRegistry.h"
#include "platform/midi/virtual/VirtualMidi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace miditest {

// The calling thread as the kernel lists it among the process's threads
// (/proc/self/task, `ps -L`).
inline pid_t OwnTaskId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// Whether the process still has the thread of that kernel id.
inline bool HasTask(pid_t task)
{
    return std::filesystem::exists("/proc/self/task/" + std::to_string(task));
}

// How many threads the process has.
inline size_t CountTasks()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

// How many threads the process has once a thread has been started: a
// sanitizer's runtime starts a helper thread of its own with the first one,
// which a count taken before would read as the worker's.
inline size_t CountTasksAtRest()
{
    std::thread([] {}).join();
    return CountTasks();
}

// A receiver that keeps every delivered buffer and the thread it came on.
class RecordingReceiver : public NSHarrowen::CMIDIInputParser {
public:
    RecordingReceiver() { SetAcceptsLongData(true); }

    void OnLongData(NSHarrowen::CMIDIInput* input, uint32_t reserved, const uint8_t* bytes, uint32_t count) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        inputs_.push_back(input);
        EXPECT_EQ(reserved, 0u);
        bytes_.insert(bytes_.end(), bytes, bytes + count);
        counts_.push_back(count);
        tasks_.push_back(OwnTaskId());
        changed_.notify_all();
    }

    // Waits up to two seconds until `count` bytes have arrived.
    bool WaitForBytes(size_t count)
    {
        std::unique_lock<std::mutex> guard(mutex_);
        return changed_.wait_for(guard, std::chrono::seconds(2), [&] { return bytes_.size() >= count; });
    }

    std::vector<uint8_t> Bytes()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return bytes_;
    }
    std::vector<uint32_t> Counts()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return counts_;
    }
    std::vector<NSHarrowen::CMIDIInput*> Inputs()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return inputs_;
    }
    // The kernel ids of the threads the buffers came on.
    std::vector<pid_t> Tasks()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return tasks_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> counts_;
    std::vector<pid_t> tasks_;
    std::vector<NSHarrowen::CMIDIInput*> inputs_;
};

// What a virtual device was sent.
class RecordingHandler : public platform::VirtualMidiHandler {
public:
    void OnShortMessage(uint32_t message) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        shortMessages.push_back(message);
    }
    void OnLongMessage(const uint8_t* bytes, size_t count) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        chunks.emplace_back(bytes, bytes + count);
    }

    std::vector<uint32_t> shortMessages;
    std::vector<std::vector<uint8_t>> chunks;

private:
    std::mutex mutex_;
};

// A System Exclusive message of `size` bytes with a counting body.
inline std::vector<uint8_t> Sysex(size_t size)
{
    std::vector<uint8_t> message(size);
    for (size_t i = 0; i < size; ++i)
        message[i] = static_cast<uint8_t>(i % 0x7F);
    message.front() = 0xF0;
    message.back() = 0xF7;
    return message;
}

// The machine's devices as the program lists them.
struct Registries {
    Registries() { NSHarrowen::RegisterMMEPorts(inputs, outputs); }

    const NSHarrowen::CRegisteredMIDIInput& Input(const std::string& name) const
    {
        uint16_t index = 0;
        if (!inputs.FindByName(name, index))
            throw std::runtime_error("no input " + name);
        return *inputs.GetAt(index);
    }
    const NSHarrowen::CRegisteredMIDIOutput& Output(const std::string& name) const
    {
        uint16_t index = 0;
        if (!outputs.FindByName(name, index))
            throw std::runtime_error("no output " + name);
        return *outputs.GetAt(index);
    }

    NSHarrowen::CInputPortRegistry inputs;
    NSHarrowen::COutputPortRegistry outputs;
};

} // namespace miditest
