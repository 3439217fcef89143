#pragma once

// Patchora on a virtual X server, edited by real X input with seeded random
// edits (knob turns, module moves and copies, deletions, cables, renames,
// Undo and Redo) in the window of slot A of simsynthd on a bad cable
// (--lossy), over the MIDI server the environment names
// (JACK_DEFAULT_SERVER). Once the edits that wait for the synthesizer are
// through, the window's patch and the slot's are compared whole.

#include "tests/desktop/firsthour/ScenarioSession.h"

#include "simulator/SimPatch.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

namespace soak {

// The longest time the queue held edits while contact held, from the
// editor's reports taken on the way.
class QueueWatch {
public:
    using Clock = std::chrono::steady_clock;
    void See(const firsthour::EditorReport& r);
    double Longest() const { return longest_; }
    int Most() const { return most_; }
    int LostContactReports() const { return lostContact_; }

private:
    std::optional<Clock::time_point> since_;
    double longest_ = 0;
    int most_ = 0;
    int lostContact_ = 0;
};

class LiveSoak {
public:
    // `lossy` as simsynthd's --lossy takes it: DROP,SPOIL,SEED.
    LiveSoak(unsigned seed, std::string lossy) : random_(seed), lossy_(std::move(lossy)) { }

    bool Start(std::string& why);
    void Edit(std::chrono::seconds length);
    // Waits until no edit waits; false when they did not get through.
    bool Drain(std::chrono::seconds limit);
    // The window's patch and the slot's: false (with the reason) when
    // either could not be had.
    bool Fetch(sim::SimPatch& window, sim::SimPatch& synth, std::string& why);
    // What was done and seen, for a person to read.
    void PrintSummary(const sim::SimPatch& window) const;
    void Keep(const std::string& folder) const;
    void Stop() { session_.StopSynth(); }
    const firsthour::ScenarioSession& Session() const { return session_; }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    template <class T> T PickOne(const std::vector<T>& from)
    {
        return from[static_cast<size_t>(Pick(static_cast<int>(from.size())))];
    }
    firsthour::EditorReport Look();
    // Looks at the editor's caption every 100 ms beside the edits, so that
    // a short wait of the queue is seen too.
    void Watch(std::stop_token stop);
    void Xdo(const std::string& arguments) { session_.Desktop().Xdo(arguments); }
    void CloseStrayWindows(const std::map<unsigned long, platform::Rect>& before);

    bool TurnKnob(const firsthour::EditorReport& r, int patch);
    bool MoveModule(const firsthour::EditorReport& r, int patch, bool intoOtherArea);
    bool DeleteModule(const firsthour::EditorReport& r, int patch);
    bool DrawCable(const firsthour::EditorReport& r, int patch);
    bool Rename(const firsthour::EditorReport& r, int patch);

    firsthour::ScenarioSession session_;
    std::mt19937 random_;
    std::string lossy_;
    std::string slots_;
    std::string windowFile_;
    std::mutex watchLock_;
    QueueWatch watch_;
    std::map<std::string, int> done_;
    double drainSeconds_ = 0;
};

} // namespace soak
