// The thread on which the calls that wait for the MIDI system's server run:
// a call the server holds holds no caller.
#include <gtest/gtest.h>

#include "platform/midi/rtmidi/MidiSystemCalls.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using platform::MidiSystemCalls;
using namespace std::chrono_literals;

// Waits, at most 10 s, until `done` holds.
template <class Done> bool Eventually(Done done)
{
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    return done();
}

TEST(MidiSystemCalls, ACallTheServerHoldsHoldsNoCaller)
{
    MidiSystemCalls calls;
    // A call that answers: its caller has what it told.
    auto told = std::make_shared<int>(0);
    EXPECT_TRUE(calls.Run([told] {
        *told = 7;
        return MidiSystemCalls::Call();
    }));
    EXPECT_EQ(*told, 7);

    // An opening the server holds: its caller gives up, and what it opened
    // once the server lets it go is closed there.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto opened = std::make_shared<std::atomic<bool>>(false);
    auto closed = std::make_shared<std::atomic<bool>>(false);
    EXPECT_FALSE(calls.Run(
        [released, opened, closed] {
            released.wait();
            *opened = true;
            return [closed] { *closed = true; };
        },
        50ms));
    EXPECT_FALSE(*opened);

    // Once it is held beyond the bound, another call does not even queue.
    std::this_thread::sleep_for(60ms);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    EXPECT_FALSE(calls.Run(
        [ran] {
            *ran = true;
            return MidiSystemCalls::Call();
        },
        50ms));
    // A close queues without waiting, and runs after the call before it.
    auto closedAfter = std::make_shared<std::atomic<bool>>(false);
    auto posted = std::make_shared<std::atomic<bool>>(false);
    calls.Post([closed, closedAfter, posted] {
        *closedAfter = closed->load();
        *posted = true;
    });
    EXPECT_FALSE(*posted) << "it waits behind the held call";

    release.set_value();
    EXPECT_TRUE(Eventually([&] { return posted->load(); }));
    EXPECT_TRUE(*opened);
    EXPECT_TRUE(*closed);
    EXPECT_TRUE(*closedAfter);
    EXPECT_FALSE(*ran);
}

// An opening awaited in vain is late, not lost: it goes on and keeps what
// it opened for its caller. Once a caller has given up, the calls after it
// wait for none of the bound until the held call has ended (one that just
// missed the bound would cost each caller the bound again), yet still run.
TEST(MidiSystemCalls, ACallAwaitedInVainGoesOnAndTheNextWaitNoMore)
{
    MidiSystemCalls calls;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto opened = std::make_shared<std::atomic<bool>>(false);
    EXPECT_FALSE(calls.Await(
        [released, opened] {
            released.wait();
            *opened = true;
        },
        50ms));

    auto listed = std::make_shared<std::atomic<bool>>(false);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(calls.Await([listed] { *listed = true; }, 60s));
    EXPECT_FALSE(calls.Run([] { return MidiSystemCalls::Call(); }, 60s));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 30s) << "a caller waited for the held call";

    release.set_value();
    EXPECT_TRUE(Eventually([&] { return listed->load(); }));
    EXPECT_TRUE(*opened) << "the opening was not kept";
    // The held call has ended: a call is waited for again.
    EXPECT_TRUE(calls.Await([] {}, 60s));
}

TEST(MidiSystemCalls, AClosePostedAfterTheThreadEndedRunsAtOnce)
{
    MidiSystemCalls::Poster poster;
    auto closes = std::make_shared<std::atomic<int>>(0);
    {
        MidiSystemCalls calls;
        poster = calls.GetPoster();
        poster([closes] { ++*closes; });
    }
    // The end waited for the queued close.
    EXPECT_EQ(*closes, 1);
    EXPECT_TRUE(Eventually([&] {
        poster([closes] { ++*closes; });
        return *closes >= 2;
    }));
}

// The end gives the queued closes a while, but none once a caller gave up
// on the running call: the server holds the thread, and the program's end
// would otherwise add that while to the bound its caller already spent.
TEST(MidiSystemCalls, TheEndWaitsForNoCloseQueuedBehindACallGivenUpOn)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto closed = std::make_shared<std::atomic<bool>>(false);
    std::thread releaser;
    {
        MidiSystemCalls calls;
        EXPECT_FALSE(calls.Run(
            [released] {
                released.wait();
                return MidiSystemCalls::Call();
            },
            50ms));
        calls.GetPoster()([closed] { *closed = true; });
        // Let go while an end that waits would still be waiting.
        releaser = std::thread([&release] {
            std::this_thread::sleep_for(1500ms);
            release.set_value();
        });
    }
    EXPECT_FALSE(*closed) << "the end waited for the held call";
    releaser.join();
    EXPECT_TRUE(Eventually([&] { return closed->load(); })) << "the close was dropped";
}

} // namespace
