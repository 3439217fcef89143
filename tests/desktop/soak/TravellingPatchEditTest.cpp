// Edits made while a patch travels to a slot, on real JACK as an owner's
// machine runs it (the server in its default asynchronous mode, simsynthd
// at the MIDI wire's pace and slow to answer, the patch a large one):
// Patch > Download To Slot, slot B and OK in the real dialog, then the
// toolbar's morph knob dragged with real X input at a spread of times after
// OK while the patch's frames and the request for the slot's new session
// number travel; once more with a value key in the patch window. After
// each, once nothing waits, slot B at the synthesizer holds the window's
// whole patch, the window the value the hand left, no frame of slot B
// carried a session number the synthesizer had left, and the edit did not
// reach slot B's old patch before the window's.

#include "tests/desktop/firsthour/ScenarioPatch.h"
#include "tests/desktop/soak/AsynchronousJack.h"
#include "tests/desktop/soak/LinkedSession.h"
#include "tests/integration/soak/PatchDifferences.h"
#include "tests/support/RequiredTools.h"

#include "simulator/SimPatch.h"
#include "simulator/SimPatchFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using desktoptest::Center;
using desktoptest::MoveTo;
using firsthour::EditorReport;
using platform::Point;
using platform::Rect;
using Clock = std::chrono::steady_clock;

constexpr int kSlotB = 1;
constexpr int kPatchMenu = 2; // File, Edit, Patch, ...
constexpr int kGroup = 1;     // the toolbar's second morph group
// The toolbar's morph knobs: 39 pixels apart from 440 across, 24 down; a
// knob's body is 21 pixels wide and 16 high, 9 pixels into its column.
constexpr int kMoreModules = 30;
constexpr double kTolerance = 30; // ms between the press asked for and the press made
constexpr int kMorphLeft = 440, kMorphTop = 24, kMorphColumn = 39;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

const EditorReport::Window* SlotDialog(const EditorReport& r)
{
    for (const EditorReport::Window& w : r.windows)
        if (w.visible && w.title.rfind("Slot Selection", 0) == 0)
            return &w;
    return nullptr;
}

// Where the hand's edit fell in the patch's travel, from the synthesizer's
// log after `from` bytes (its times count from when it announced its ports;
// OK came `okMs` after that): the patch's first frame, its whole packet and
// the request for the slot's new session number arriving, and the edit's
// first value, each in ms after OK.
struct Trail {
    std::optional<double> firstFrame, whole, asked, edit;
    bool stale = false;
    bool early = false; // the edit reached slot B's old patch, before the patch

    Trail(const std::string& log, size_t from, const std::string& editMark, double okMs)
    {
        std::istringstream lines(log.size() > from ? log.substr(from) : std::string());
        for (std::string line; std::getline(lines, line);) {
            const double ms = static_cast<double>(std::atol(line.c_str())) - okMs;
            const bool slotB = line.find("slot B") != std::string::npos;
            stale = stale || (slotB && line.find("(stale)") != std::string::npos);
            if (!whole && !firstFrame && line.find("part of a packet") != std::string::npos)
                firstFrame = ms;
            if (!whole && slotB && line.find("PatchHeaderDump") != std::string::npos)
                whole = ms;
            if (!asked && slotB && line.find("SessionNumberRequest") != std::string::npos)
                asked = ms;
            if (!edit && slotB && line.find(editMark) != std::string::npos) {
                edit = ms;
                early = !whole;
            }
        }
        if (whole && !firstFrame)
            firstFrame = whole;
    }

    // While the patch's frames or its session request travelled.
    bool During(double pressedMs) const
    {
        return firstFrame && asked && pressedMs >= *firstFrame && pressedMs <= *asked;
    }

    std::string Describe(double pressedMs) const
    {
        if (!whole)
            return "the patch never reached slot B";
        std::ostringstream text;
        text.setf(std::ios::fixed);
        text.precision(0);
        text << "the patch's frames came " << *firstFrame << ".." << *whole << " ms after OK, its new number asked at "
             << asked.value_or(-1) << "; the hand " << pressedMs << " ms: "
             << (pressedMs < *firstFrame ? "before the patch left"
                     : During(pressedMs) ? "DURING the travel"
                                         : "after it")
             << "; its first value reached slot B at " << edit.value_or(-1) << " ms";
        if (stale)
            text << "; a frame of slot B carried a number the synthesizer had left";
        if (early)
            text << "; the edit reached slot B's old patch";
        return text.str();
    }
};

// The first hour's patch grown to a few dozen modules, as an owner's
// patches are: its whole dump takes a while to travel.
sim::SimPatch OwnersPatch()
{
    sim::SimPatch patch = firsthour::MakeSlotPatch();
    sim::SimArea& poly = patch.areas[1];
    const sim::SimModule envelope = poly.modules.at(3);
    for (int i = 0; i < kMoreModules; ++i) {
        sim::SimModule m = envelope;
        m.column = 2 + i % 6;
        m.row = i / 6 * 10;
        m.name = "Env" + std::to_string(i + 2);
        poly.modules[5 + i] = m;
    }
    patch.morph.values[kGroup] = 64; // room to turn either way
    return patch;
}

// What one timing did and found, for a person to read.
struct Outcome {
    std::string edit;
    int askedMs = 0;
    double achievedMs = 0; // from the end of the OK click to the end of the edit's press or key
    int before = 0, made = 0, kept = 0, held = 0;
    bool during = false; // the hand's press came while the patch travelled
    bool stale = false;  // a frame of slot B carried a number the synthesizer had left
    bool early = false;  // the edit reached slot B before the patch
    std::string differences;
    std::string trail;
};

// The parameter an edit changes, read from a patch.
using Reading = std::function<int(const sim::SimPatch&)>;

class Traveller {
public:
    explicit Traveller(firsthour::ScenarioSession& session) : session_(session) { }

    bool Start(std::string& why)
    {
        slots_ = session_.Folder().File("slots");
        // A synthesizer on the MIDI wire's pace that takes a moment to
        // answer: the patch takes a while to travel.
        if (!soak::StartLinked(session_, OwnersPatch(), slots_, {"--pace", "--latency", "250"}, why))
            return false;
        // The editor reads the other slots after slot A: the patch would
        // wait behind them. The timings begin once the link is still.
        const auto end = Clock::now() + 60s;
        size_t size = session_.SynthLog().size();
        for (auto still = Clock::now(); Clock::now() - still < 1500ms;) {
            if (Clock::now() > end) {
                why = "the link was never still";
                return false;
            }
            std::this_thread::sleep_for(100ms);
            if (const size_t now = session_.SynthLog().size(); now != size)
                size = now, still = Clock::now();
        }
        return true;
    }

    // The window's copy of its patch as the editor has it now; the shown
    // patch of slot `slot` must be there.
    std::optional<sim::SimPatch> WindowPatch(int slot)
    {
        const EditorReport r = session_.Report();
        const EditorReport::Patch* shown = soak::ShownSlot(r, slot);
        if (!shown || shown->file.empty())
            return std::nullopt;
        return sim::ReadPatchFile(shown->file);
    }

    // The toolbar's morph knob pressed, then the rest of the drag: `dx`
    // pixels across in four moves (a knob turns with the pointer's way
    // across).
    std::string KnobPress(const EditorReport& r)
    {
        const EditorReport::Window* toolbar = r.FindToolbar();
        if (!toolbar)
            return {};
        knob_ = {toolbar->rect.left + kMorphLeft + kMorphColumn * kGroup + 9 + 10,
                 toolbar->rect.top + kMorphTop + 1 + 8};
        return MoveTo(knob_) + " mousedown 1";
    }
    std::string KnobDrag(int dx) const
    {
        std::string script = "sleep 0.05";
        for (int move = 1; move <= 4; ++move)
            script += " " + MoveTo({knob_.x + dx * move / 4, knob_.y}) + " sleep 0.03";
        return script + " mouseup 1";
    }

    // Patch > Download To Slot on the window in front of slot `from`, slot
    // B and OK in the dialog; `delay` after OK the edit's `press` (xdotool
    // commands), then its `rest`; once nothing waits, what the window and
    // slot B hold of the value `reading` reads, and all that differs. An
    // edit of a known `step` makes that change.
    Outcome Travel(const std::string& edit, int delayMs, const std::string& press, const std::string& rest,
                   const Reading& reading, const std::string& editMark, int from, std::optional<int> step = {})
    {
        Outcome o;
        o.edit = edit;
        o.askedMs = delayMs;
        const std::optional<sim::SimPatch> start = WindowPatch(from);
        if (!start) {
            o.differences = "no window of the slot before the download";
            return o;
        }
        o.before = reading(*start);
        const EditorReport r = session_.Report();
        if (r.menuTitles.size() <= kPatchMenu) {
            o.differences = "no Patch menu";
            return o;
        }
        const auto shown = session_.Desktop().ShownWindows();
        session_.Click(Center(r.menuTitles[kPatchMenu]));
        if (!session_.Desktop().WaitForNewWindow(shown)) {
            o.differences = "the Patch menu did not open";
            return o;
        }
        session_.Desktop().Xdo("key d"); // Download To Slot...
        EditorReport dialog = session_.WaitFor([](const EditorReport& e) { return SlotDialog(e) != nullptr; }, 10s);
        const EditorReport::Window* slots = SlotDialog(dialog);
        if (!slots) {
            o.differences = "Download To Slot showed no slot dialog";
            return o;
        }
        const std::string title = slots->title;
        const EditorReport::View* slotB = dialog.FindView(title, "radio", "Slot B");
        const EditorReport::View* ok = dialog.FindView(title, "button", "OK");
        if (!slotB || !ok) {
            o.differences = "the slot dialog has no Slot B or no OK";
            return o;
        }
        session_.Click(Center(slotB->rect));
        // A moment for the choice to show, as a hand takes one.
        std::this_thread::sleep_for(150ms);
        const size_t logFrom = session_.SynthLog().size();
        session_.Click(Center(ok->rect));
        const auto okAt = Clock::now();
        // The press is timed by its own call's end, as the OK click is; its
        // call's start leads it by what the quickest call took (a slow one
        // is the machine's hiccup, not its pace).
        std::this_thread::sleep_until(okAt + std::chrono::milliseconds(delayMs) - lead_);
        const auto pressStart = Clock::now();
        session_.Desktop().Xdo(press);
        const auto pressed = Clock::now();
        lead_ = std::min(lead_, std::chrono::duration_cast<std::chrono::milliseconds>(pressed - pressStart));
        o.achievedMs = Ms(pressed - okAt);
        if (!rest.empty())
            session_.Desktop().Xdo(rest);
        const auto done = Clock::now();

        // A window holds its keys while its slot loads: what a key makes
        // shows later.
        const std::optional<sim::SimPatch> left = WindowPatch(kSlotB);
        o.made = step ? o.before + *step : left ? reading(*left) : -1;
        // Once nothing waits (a caption names a backlog only once it is a
        // second old, and a knob's last value is confirmed after half a
        // second of rest).
        EditorReport settled =
            session_.WaitFor([&](const EditorReport& e) { return soak::Settled(e) && Clock::now() - done > 2s; }, 60s);
        if (!soak::Settled(settled)) {
            o.differences = "edits still waited a minute after the edit";
            return o;
        }
        if (!soak::Connected(settled)) {
            o.differences = "the link was lost";
            return o;
        }
        sim::SimPatch window, synth;
        std::string windowFile, why;
        if (!soak::FetchSlot(session_, slots_, kSlotB, window, synth, windowFile, why)) {
            o.differences = why;
            return o;
        }
        o.kept = reading(window);
        o.held = reading(synth);
        o.differences = soak::Listed(soak::PatchDifferences(window, synth));
        const Trail trail(session_.SynthLog(), logFrom, editMark, Ms(okAt - session_.SynthAnnounced()));
        o.during = trail.During(o.achievedMs);
        o.stale = trail.stale;
        o.early = trail.early;
        o.trail = trail.Describe(o.achievedMs);
        return o;
    }

private:
    firsthour::ScenarioSession& session_;
    std::string slots_;
    Point knob_;
    std::chrono::milliseconds lead_{20};
};

void Print(const Outcome& o)
{
    std::printf("%-18s asked %4d ms, pressed %6.1f ms after OK: before %3d, the hand left %3d, window %3d, slot B "
                "%3d: %s\n    %s\n",
                o.edit.c_str(), o.askedMs, o.achievedMs, o.before, o.made, o.kept, o.held,
                o.differences.empty() ? "equal" : "DIFFERENT", o.trail.c_str());
}

void Check(const Outcome& o)
{
    const std::string at = o.edit + " " + std::to_string(o.askedMs) + " ms after OK";
    EXPECT_EQ(o.differences, "") << at;
    EXPECT_NE(o.made, o.before) << at << ": the edit changed nothing, so the timing tried nothing";
    EXPECT_EQ(o.kept, o.made) << at << ": the window lost the hand's value";
    EXPECT_EQ(o.held, o.made) << at << ": slot B lost the hand's value";
    // Ignored there, and mended only by what came after.
    EXPECT_FALSE(o.stale) << at << ": a frame of slot B carried a session number the synthesizer had left";
    EXPECT_FALSE(o.early) << at << ": the edit reached slot B's old patch before the patch";
}

TEST(RealJackDownloadEdit, AnEditAtEveryTimingWhileThePatchTravelsToSlotBReachesIt)
{
    if (testsupport::Unavailable({.programs = desktoptest::VirtualDesktop::Tools(true)}) ||
        testsupport::Unavailable({.programs = {"jackd"}}))
        return;
    const soak::AsynchronousJack jack("torvan-travel");
    std::string why;
    ASSERT_TRUE(jack.Ready(why)) << why;
    firsthour::ScenarioSession session;
    Traveller traveller(session);
    ASSERT_TRUE(traveller.Start(why)) << why;

    const Reading group = [](const sim::SimPatch& p) { return p.morph.values[kGroup]; };
    std::vector<Outcome> outcomes;
    int from = 0; // slot A's window goes to slot B, then slot B's again
    int direction = 1;
    for (int delay = 700; delay <= 840; delay += 20) {
        // A busy machine can press far from the time asked: that timing is
        // tried again (each try is checked all the same).
        for (int tries = 0; tries < 3; ++tries) {
            const std::string press = traveller.KnobPress(session.Report());
            ASSERT_FALSE(press.empty()) << "no toolbar";
            outcomes.push_back(traveller.Travel("toolbar morph knob", delay, press, traveller.KnobDrag(24 * direction),
                                                group, "ParamChange(2,1,1,", from));
            Print(outcomes.back());
            Check(outcomes.back());
            from = kSlotB;
            direction = -direction;
            if (std::abs(outcomes.back().achievedMs - delay) <= kTolerance)
                break;
        }
    }

    // A timing that came before the patch left or after its travel tried
    // nothing of what this test is for: the synthesizer's pace puts the
    // travel around these timings on any machine.
    int during = 0;
    for (const Outcome& o : outcomes)
        during += o.during;
    EXPECT_GE(during, static_cast<int>(outcomes.size()) / 2) << "few timings fell while the patch travelled";

    // A value key in the window: "=" raises the value of the control last
    // pressed, here the first of the window's controls between its ends.
    const EditorReport r = session.Report();
    const EditorReport::Patch* shown = soak::ShownSlot(r, kSlotB);
    ASSERT_NE(shown, nullptr);
    const EditorReport::Control* control = nullptr;
    for (const EditorReport::Control& c : r.controls)
        if (!control && c.patch == shown->number && c.value > 0 && c.value < 120 && c.rect.Width() > 0 &&
            c.rect.top >= r.area.top && c.rect.bottom <= r.area.bottom)
            control = &c;
    ASSERT_NE(control, nullptr) << "no control of the window to press";
    session.Desktop().Xdo(MoveTo(Center(control->rect)) + " click 1");
    const sim::SimParamRef ref{control->area, control->module, control->param};
    const Reading value = [ref](const sim::SimPatch& p) {
        const auto module = p.areas.at(static_cast<size_t>(ref.area)).modules.find(ref.module);
        return module == p.areas.at(static_cast<size_t>(ref.area)).modules.end()
            ? -1
            : module->second.params.at(static_cast<size_t>(ref.param));
    };
    outcomes.push_back(traveller.Travel("value key (=)", 780, "key equal", "", value,
                                        "ParamChange(" + std::to_string(ref.area) + "," + std::to_string(ref.module) +
                                            "," + std::to_string(ref.param) + ",",
                                        kSlotB, 1));
    Print(outcomes.back());
    Check(outcomes.back());
    std::printf("%d of %zu timings came while the patch travelled\n", during + outcomes.back().during, outcomes.size());
    if (HasFailure()) {
        session.Screenshot("travelling-patch-failed");
        const std::string log = session.SynthLog();
        std::printf("--- the end of simsynthd's log:\n%s\n",
                    log.substr(log.size() > 4000 ? log.size() - 4000 : 0).c_str());
    }
}

} // namespace
