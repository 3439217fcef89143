#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

// The thread on which the calls into the machine's MIDI system that wait
// for its server (opening, listing and closing ports) run, one after the
// other, so that a stuck server holds that thread and never the caller's.
// A JACK server that waits for a client that stopped answers no client
// until it goes on.
class MidiSystemCalls {
public:
    using Call = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    // How long a caller waits for its call: far longer than a server that
    // answers takes to open a port.
    static constexpr std::chrono::milliseconds kAnswerBound{3000};

    MidiSystemCalls();
    // Gives the calls queued (the last closes) a few seconds to end, none
    // once a caller gave up on the running call; a server that does not
    // answer keeps the thread, which the process's end takes with it.
    ~MidiSystemCalls();
    MidiSystemCalls(const MidiSystemCalls&) = delete;
    MidiSystemCalls& operator=(const MidiSystemCalls&) = delete;

    // Runs `call` on the thread and waits for it at most `bound`: true when
    // it ended in time. Otherwise it still runs (or is dropped unrun, with
    // no wait at all, when the thread is stuck in an earlier call for
    // longer than the bound already), and what it returns, which undoes its
    // work (closes what it opened), runs after it on the thread. What the
    // call tells its caller it keeps where both hold a share.
    bool Run(std::function<Call()> call, std::chrono::milliseconds bound = kAnswerBound);
    // Queues `call` and waits for it at most `bound` (not at all while the
    // thread is stuck in an earlier call for longer than the bound
    // already): true when it ended in time. A call not waited for still
    // runs once the server answers, and keeps what it did where its caller
    // finds it later (an opening that is late, not lost).
    bool Await(Call call, std::chrono::milliseconds bound = kAnswerBound);
    // Queues `call` without waiting (a close).
    void Post(Call call);
    // What queues a call as Post does, for the devices to close themselves
    // with; it outlives this object (a call posted once the thread ended
    // runs at once).
    using Poster = std::function<void(Call)>;
    Poster GetPoster() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace platform
