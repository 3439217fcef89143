#include "platform/midi/rtmidi/MidiSystemCalls.h"
#include "platform/system/SignalsHeld.h"
#include "platform/system/Thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace platform {

namespace {

// How long the program's end waits for the closes still queued, which send
// what was written last. With the editor's second for the link before it
// and the teardown around it, the program ends within 5 s of a quit
// whatever the server does.
constexpr std::chrono::seconds kEndBound{3};

} // namespace

// Shared with the thread, which may outlive the object when a call never
// returns.
struct MidiSystemCalls::Shared {
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::deque<Call> queue;
    // When the running call began; none while the thread waits.
    std::optional<Clock::time_point> runningSince;
    // A caller gave up waiting since the last call ended: until the next
    // ends, none waits (one that just missed the bound would wait it again).
    bool heldUp = false;
    bool stopping = false;
    bool ended = false;

    void Post(Call call)
    {
        {
            const std::lock_guard<std::mutex> guard(mutex);
            if (!ended) {
                queue.push_back(std::move(call));
                wake.notify_all();
                return;
            }
        }
        call();
    }

    void Loop()
    {
        std::unique_lock<std::mutex> guard(mutex);
        for (;;) {
            wake.wait(guard, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) {
                ended = true;
                break;
            }
            Call call = std::move(queue.front());
            queue.pop_front();
            runningSince = Clock::now();
            guard.unlock();
            call();
            call = nullptr; // what it held goes here, on this thread
            guard.lock();
            runningSince.reset();
            heldUp = false;
            if (queue.empty())
                drained.notify_all();
        }
        drained.notify_all();
    }

    // Called with the mutex held.
    bool StuckFor(std::chrono::milliseconds bound) const
    {
        return heldUp || (runningSince && Clock::now() - *runningSince > bound);
    }

    // Called with the mutex held: a caller waited `bound` for `done` in
    // vain (or not at all, the thread being stuck).
    template <class Done> bool WaitFor(std::unique_lock<std::mutex>& guard, std::chrono::milliseconds bound, Done done)
    {
        if (!StuckFor(bound) && drained.wait_for(guard, bound, done))
            return true;
        heldUp = true;
        return false;
    }
};

MidiSystemCalls::MidiSystemCalls() : shared_(std::make_shared<Shared>())
{
    // Detached on purpose: a call the server never answers holds the thread
    // for good, and neither the object's end nor the process's may wait for
    // it (the process ends with the thread still in the call).
    StartThread("midi-calls", [shared = shared_] {
        // The clients opened here start their threads here: none of them,
        // nor this one, takes the program's signals.
        const SignalsHeld held;
        shared->Loop();
    }).Detach();
}

MidiSystemCalls::~MidiSystemCalls()
{
    std::unique_lock<std::mutex> guard(shared_->mutex);
    shared_->stopping = true;
    shared_->wake.notify_all();
    // A caller already gave up on the running call: the server holds the
    // thread, and the closes queued behind that call would not run in time
    // either. The end waits only where one bound has not been spent yet.
    if (shared_->heldUp)
        return;
    shared_->drained.wait_for(guard, kEndBound, [this] { return shared_->queue.empty() && !shared_->runningSince; });
}

bool MidiSystemCalls::Run(std::function<Call()> call, std::chrono::milliseconds bound)
{
    struct Answer {
        bool done = false;
        bool abandoned = false;
    };
    auto answer = std::make_shared<Answer>();
    std::unique_lock<std::mutex> guard(shared_->mutex);
    if (shared_->StuckFor(bound))
        return false;
    shared_->queue.push_back([shared = shared_.get(), answer, call = std::move(call)] {
        Call undo = call();
        {
            const std::lock_guard<std::mutex> held(shared->mutex);
            if (!answer->abandoned) {
                answer->done = true;
                shared->drained.notify_all();
                return;
            }
        }
        if (undo)
            undo();
    });
    shared_->wake.notify_all();
    if (shared_->WaitFor(guard, bound, [&] { return answer->done; }))
        return true;
    answer->abandoned = true;
    return false;
}

bool MidiSystemCalls::Await(Call call, std::chrono::milliseconds bound)
{
    auto done = std::make_shared<bool>(false);
    std::unique_lock<std::mutex> guard(shared_->mutex);
    shared_->queue.push_back([shared = shared_.get(), done, call = std::move(call)] {
        call();
        const std::lock_guard<std::mutex> held(shared->mutex);
        *done = true;
        shared->drained.notify_all();
    });
    shared_->wake.notify_all();
    return shared_->WaitFor(guard, bound, [&] { return *done; });
}

void MidiSystemCalls::Post(Call call)
{
    shared_->Post(std::move(call));
}

MidiSystemCalls::Poster MidiSystemCalls::GetPoster() const
{
    return [shared = shared_](Call call) { shared->Post(std::move(call)); };
}

} // namespace platform
