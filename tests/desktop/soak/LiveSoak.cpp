/*
 * Runs an editing soak against the linked editor. Edit makes random edits on slot A's window with
 * real X input, while a background thread keeps asking for reports, and QueueWatch records from
 * every report how long edits waited. Look is the path both threads take to a report, with the
 * watch guarded by a mutex. After Edit, Drain waits for the queue to empty, Fetch reads both
 * patches for the verdict, Keep copies logs and patches aside, and PrintSummary tells the counts
 * and waits.
 */
#include "tests/desktop/soak/LiveSoak.h"

#include "tests/desktop/firsthour/ScenarioPatch.h"
#include "tests/desktop/soak/LinkedSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace soak {

namespace {

using namespace std::chrono_literals;
using desktoptest::Center;
using desktoptest::MoveTo;
using firsthour::EditorReport;
using platform::Point;
using platform::Rect;
using Clock = std::chrono::steady_clock;

constexpr int kMenuRow = 20; // pop-up menu rows, below a 1-pixel border and a 2-pixel margin

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

const EditorReport::Patch* SlotA(const EditorReport& r)
{
    return ShownSlot(r, 0);
}

// The modules of a patch whose title strip is on the screen, in its area.
std::vector<const EditorReport::Module*> ModulesShown(const EditorReport& r, int patch)
{
    std::vector<const EditorReport::Module*> modules;
    for (const EditorReport::Module& m : r.modules)
        if (m.patch == patch && m.rect.Width() > 0 && m.rect.top >= r.area.top && m.rect.top + 12 < r.area.bottom)
            modules.push_back(&m);
    return modules;
}

} // namespace

void QueueWatch::See(const EditorReport& r)
{
    const auto now = Clock::now();
    const int waiting = EditsWaiting(r);
    // The highest count of waiting edits is taken from every report, with or without contact.
    most_ = std::max(most_, waiting);
    // A report without contact is counted and ends the current wait, so time without a link is not
    // counted as queue wait.
    if (!Connected(r)) {
        ++lostContact_;
        since_.reset();
        return;
    }
    // The wait starts at the first report that shows waiting edits. longest_ grows with each
    // report while the wait lasts and is updated once more on the report showing none, before the
    // reset. Reports with edits waiting from 0 s to 1.5 s, then none at 1.6 s, give 1.6 s.
    if (waiting > 0 && !since_)
        since_ = now;
    if (since_)
        longest_ = std::max(longest_, Seconds(now - *since_));
    if (waiting == 0)
        since_.reset();
}

EditorReport LiveSoak::Look()
{
    EditorReport r = session_.Report();
    // The watcher thread and Edit or Drain both call See, hence the lock; the report itself is
    // asked for outside it.
    const std::lock_guard<std::mutex> guard(watchLock_);
    watch_.See(r);
    return r;
}

void LiveSoak::Watch(std::stop_token stop)
{
    // Asks about ten times a second until Edit or Drain returns, when the jthread's destructor
    // requests stop and joins.
    while (!stop.stop_requested()) {
        Look();
        std::this_thread::sleep_for(100ms);
    }
}

bool LiveSoak::Start(std::string& why)
{
    slots_ = session_.Folder().File("slots");
    // slots_ is set here, before Fetch and Keep use it.
    return StartLinked(session_, firsthour::MakeSlotPatch(), slots_, {"--lossy", lossy_}, why);
}

bool LiveSoak::TurnKnob(const EditorReport& r, int patch)
{
    std::vector<const EditorReport::Control*> knobs;
    // Only knobs lying wholly inside the area are candidates.
    for (const EditorReport::Control& c : r.controls)
        if (c.patch == patch && c.rect.Width() > 0 && c.rect.top >= r.area.top && c.rect.bottom <= r.area.bottom)
            knobs.push_back(&c);
    if (knobs.empty())
        return false;
    const Point at = Center(PickOne(knobs)->rect);
    // A turn of a few steps or a long sweep, either way.
    const int dx = Pick(81) - 40, dy = Pick(81) - 40, steps = 1 + Pick(8);
    // Presses on the knob's centre, then moves in `steps` equal parts of (dx, dy), 30 ms apart.
    std::string script = MoveTo(at) + " mousedown 1 sleep 0.05";
    for (int i = 1; i <= steps; ++i)
        script += " " + MoveTo({at.x + dx * i / steps, at.y + dy * i / steps}) + " sleep 0.03";
    Xdo(script + " mouseup 1");
    return true;
}

bool LiveSoak::MoveModule(const EditorReport& r, int patch, bool intoOtherArea)
{
    const std::vector<const EditorReport::Module*> modules = ModulesShown(r, patch);
    if (modules.empty())
        return false;
    const EditorReport::Module& m = *PickOne(modules);
    // The patch number is used as the index into the report's patches.
    const Rect split = r.patches.at(static_cast<size_t>(patch)).split;
    // The grab point is 70 px in and 6 px down, on the title strip.
    const Point grip{m.rect.left + 70, m.rect.top + 6};
    Point to{grip.x + Pick(161) - 80, grip.y + Pick(121) - 60};
    // For a move into the other area, a module in area 1 goes below the split and any other goes
    // above it; without a split the random target stands.
    if (intoOtherArea && split.Height() > 0)
        to.y = m.area == 1 ? split.bottom + 8 + Pick(40) : split.top - 30 - Pick(60);
    session_.Drag(grip, to, 8);
    return true;
}

bool LiveSoak::DeleteModule(const EditorReport& r, int patch)
{
    const std::vector<const EditorReport::Module*> modules = ModulesShown(r, patch);
    if (modules.size() < 3) // the patch keeps something to edit
        return false;
    const EditorReport::Module& m = *PickOne(modules);
    const auto before = session_.Desktop().ShownWindows();
    // The right button on the title strip opens the module's menu; if no menu appears within 3 s,
    // no edit is made.
    session_.Click({m.rect.left + 30, m.rect.top + 6}, 3);
    const auto popup = session_.Desktop().WaitForNewWindow(before, 3s);
    if (!popup)
        return false;
    // This is the third item's middle: a menu at top 500 gives 500 + 1 + 2 + 40 + 10 = 553.
    const Point item{popup->left + 30, popup->top + 1 + 2 + 2 * kMenuRow + kMenuRow / 2}; // Rename, Help, Delete
    Xdo(MoveTo(item) + " " + MoveTo({item.x + 1, item.y}) + " click 1");
    return true;
}

bool LiveSoak::DrawCable(const EditorReport& r, int patch)
{
    // Both ends of the cable come from the same area.
    const int area = Pick(2);
    std::vector<const EditorReport::Jack*> outputs, inputs;
    for (const EditorReport::Jack& j : r.jacks)
        if (j.patch == patch && j.area == area && j.rect.Width() > 0 && j.rect.top >= r.area.top &&
            j.rect.bottom <= r.area.bottom)
            (j.output ? outputs : inputs).push_back(&j);
    if (outputs.empty() || inputs.empty())
        return false;
    const Rect from = PickOne(outputs)->rect;
    const Rect to = PickOne(inputs)->rect;
    session_.Drag(Center(from), Center(to), 10);
    return true;
}

bool LiveSoak::Rename(const EditorReport& r, int patch)
{
    const std::vector<const EditorReport::Module*> modules = ModulesShown(r, patch);
    if (modules.empty())
        return false;
    const EditorReport::Module& m = *PickOne(modules);
    // Double-clicks the title, then waits 400 ms; End then shift+Home selects the name so that
    // typing replaces it.
    Xdo(MoveTo({m.rect.left + 30, m.rect.top + 6}) + " click --repeat 2 --delay 80 1");
    std::this_thread::sleep_for(400ms);
    Xdo("key --delay 40 End shift+Home");
    Xdo("type --delay 20 'Soak" + std::to_string(Pick(1000)) + "'");
    Xdo("key Return");
    return true;
}

// A menu or dialog an edit left open (a miss of the pointer) is closed as a
// person closes it, so that the next edit reaches the patch window.
void LiveSoak::CloseStrayWindows(const std::map<unsigned long, Rect>& before)
{
    // A window that appeared since the edit began, seen within 50 ms, is taken as stray and closed
    // with Escape.
    if (session_.Desktop().WaitForNewWindow(before, 50ms)) {
        Xdo("key Escape");
        ++done_["stray window closed"];
    }
}

void LiveSoak::Edit(std::chrono::seconds length)
{
    // The watcher runs only for this call; its jthread stops and joins on every return, including
    // the early one.
    const std::jthread watcher([this](std::stop_token stop) { Watch(stop); });
    const auto end = Clock::now() + length;
    while (Clock::now() < end) {
        const EditorReport r = Look();
        const EditorReport::Patch* slot = SlotA(r);
        // Without slot A's window nothing is left to edit, so the soak ends early.
        if (!slot) {
            std::printf("slot A's window went\n");
            return;
        }
        const int patch = slot->number;
        const auto before = session_.Desktop().ShownWindows();
        const int roll = Pick(100);
        std::string kind;
        bool made = false;
        // roll picks the edit: below 45 a knob turn, 45–54 a move, 55–61 a move into the other
        // area, 62–67 a delete, 68–77 a cable, 78–81 a rename, 82–92 undo, and 93 and up redo.
        // Undo and redo always count as made.
        if (roll < 45)
            made = TurnKnob(r, patch), kind = "knob turn";
        else if (roll < 55)
            made = MoveModule(r, patch, false), kind = "module move";
        else if (roll < 62)
            made = MoveModule(r, patch, true), kind = "module copied into the other area";
        else if (roll < 68)
            made = DeleteModule(r, patch), kind = "module delete";
        else if (roll < 78)
            made = DrawCable(r, patch), kind = "cable drawn";
        else if (roll < 82)
            made = Rename(r, patch), kind = "rename";
        else if (roll < 93)
            Xdo("key ctrl+z"), made = true, kind = "undo (Ctrl+Z)";
        else
            Xdo("key ctrl+y"), made = true, kind = "redo (Ctrl+Y)";
        if (made)
            ++done_[kind];
        // `before` was taken ahead of the edit, so any window the edit left open is found.
        CloseStrayWindows(before);
        // Bursts and pauses, as a hand makes them.
        std::this_thread::sleep_for(std::chrono::milliseconds(Pick(4) == 0 ? 400 + Pick(1200) : Pick(200)));
    }
}

bool LiveSoak::Drain(std::chrono::seconds limit)
{
    const std::jthread watcher([this](std::stop_token stop) { Watch(stop); });
    const auto start = Clock::now();
    EditorReport r = Look();
    // Polls every 200 ms until the queue is settled or the limit passes; drainSeconds_ records the
    // time spent either way.
    while (!Settled(r) && Clock::now() - start < limit) {
        std::this_thread::sleep_for(200ms);
        r = Look();
    }
    drainSeconds_ = Seconds(Clock::now() - start);
    return Settled(r);
}

void LiveSoak::Keep(const std::string& folder) const
{
    std::filesystem::create_directories(folder);
    const auto copy = [&](const std::string& from, const std::string& name) {
        // Copy errors are ignored, so a missing file, such as an empty windowFile_ before any
        // Fetch, is skipped.
        std::error_code ignored;
        std::filesystem::copy_file(from, folder + "/" + name, std::filesystem::copy_options::overwrite_existing,
                                   ignored);
    };
    copy(session_.Folder().File("simsynthd.log"), "simsynthd.log");
    copy(session_.Folder().File("simsynthd.out"), "simsynthd.out");
    copy(session_.Folder().File("patchora.log"), "patchora.log");
    copy(slots_ + "/A.pch", "synth-slot-A.pch");
    copy(windowFile_, "window-slot-A.pch");
    copy(session_.Folder().File("state.txt"), "editor-state.txt");
}

bool LiveSoak::Fetch(sim::SimPatch& window, sim::SimPatch& synth, std::string& why)
{
    // Also stores the path of the editor's copy in windowFile_ for Keep.
    return FetchSlot(session_, slots_, 0, window, synth, windowFile_, why);
}

void LiveSoak::PrintSummary(const sim::SimPatch& window) const
{
    std::printf("\nedits made:\n");
    for (const auto& [kind, count] : done_)
        std::printf("  %5d %s\n", count, kind.c_str());
    size_t modules = 0, cables = 0;
    // Modules and cables are summed over every area.
    for (const sim::SimArea& area : window.areas)
        modules += area.modules.size(), cables += area.cables.size();
    std::printf("the window's patch at the end: %zu modules, %zu cables\n", modules, cables);
    // In the lines after this, the measured wait counts from the first report that showed a
    // backlog, so one second is added: a Longest of 2.35 s prints 3.35 s.
    std::printf("the queue drained %.1f s after the last edit\n", drainSeconds_);
    // The caption names a backlog once it is a second old.
    if (watch_.Most() == 0)
        std::printf("the longest wait of the queue while contact held: under 1 s (the caption never showed edits "
                    "waiting; %d reports without contact)\n",
                    watch_.LostContactReports());
    else
        std::printf("the longest wait of the queue while contact held: %.2f s (the caption showed edits waiting "
                    "for %.2f s, at most %d; %d reports without contact)\n",
                    watch_.Longest() + 1, watch_.Longest(), watch_.Most(), watch_.LostContactReports());
}

} // namespace soak
