#include "framework/midi/MIDIWorker.h"

#include "framework/base/Exceptions.h"
#include "framework/midi/MIDIWait.h"
#include "framework/midi/MMEMIDIInput.h"
#include "platform/system/Thread.h"
#include "platform/system/ThreadMessageQueue.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>

namespace NSHarrowen {

namespace {

// Why an input did not open when its worker could not start, for the user.
constexpr const char* kWorkerNotStarted = "The thread that receives MIDI could not start.";

// Kept for the life of the process (never destroyed), so that an input
// left open at exit cannot make the exit wait for the worker.
struct WorkerState {
    std::mutex control; // orders starts and stops
    // The worker's messages; made with the worker, kept until it has ended.
    std::unique_ptr<platform::ThreadMessageQueue> queue;
    platform::CThread thread;
    std::atomic<platform::ThreadMessageQueue*> current{nullptr};
    std::atomic<bool> running{false};
    std::atomic<uint32_t> users{0};
};

WorkerState& State()
{
    static WorkerState* state = new WorkerState;
    return *state;
}

void MidiInputThread(platform::ThreadMessageQueue& queue)
{
    State().running = true;
    for (;;) {
        queue.Wait();
        platform::ThreadMessage message;
        while (queue.Peek(message)) {
            if (message.message == kStopMIDIWorker) {
                State().running = false;
                return;
            }
            CMMEMIDIInput::OnWorkerMessage(message.message, message.param1, message.param2);
        }
    }
}

// Ends the worker and waits for it; it ends at once on the stop message.
void StopWorker(WorkerState& state)
{
    state.current = nullptr;
    state.queue->Post({kStopMIDIWorker});
    state.thread.Join();
    state.queue.reset();
}

} // namespace

platform::Lock& GetMIDILock()
{
    static platform::Lock* lock = new platform::Lock;
    return *lock;
}

void StartMidiInputThread()
{
    WorkerState& state = State();
    std::lock_guard<std::mutex> guard(state.control);
    if (state.queue) {
        ++state.users;
        return;
    }
    state.running = false;
    try {
        state.queue = std::make_unique<platform::ThreadMessageQueue>();
        state.thread = platform::StartThread(
            "midi-input", [queue = state.queue.get()] { MidiInputThread(*queue); },
            platform::ThreadPriority::AboveNormal);
    } catch (const std::system_error&) {
        state.queue.reset();
        throw XFailedOpeningMIDIPort(kWorkerNotStarted);
    }
    if (!WaitForMIDI([&state] { return state.running.load(); }, 1000)) {
        StopWorker(state);
        throw XFailedOpeningMIDIPort(kWorkerNotStarted);
    }
    state.current = state.queue.get();
    ++state.users;
}

void ReleaseMidiInputThread()
{
    WorkerState& state = State();
    std::lock_guard<std::mutex> guard(state.control);
    if (state.users == 0)
        return;
    if (--state.users == 0 && state.queue)
        StopWorker(state);
}

void PostToMidiInputThread(uint32_t message, uintptr_t param1, uintptr_t param2)
{
    if (platform::ThreadMessageQueue* queue = State().current.load())
        queue->Post({message, param1, param2});
}

} // namespace NSHarrowen
