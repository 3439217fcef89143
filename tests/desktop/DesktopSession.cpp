/*
 * Runs the demo on a virtual desktop and reads back what it reports. The state file is parsed line
 * by line into a DemoState. State asks for a fresh report with SIGUSR1 and waits until the serial
 * grows. WaitFor repeats State until a test passes or time runs out. Start brings up the desktop,
 * spawns the demo, waits for its first report and then for its three windows and menu bar.
 */
#include "DesktopSession.h"

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace desktoptest {

namespace {

using Clock = std::chrono::steady_clock;

// The four values are read in left, top, right, bottom order.
platform::Rect ReadRect(std::istream& in)
{
    platform::Rect r;
    in >> r.left >> r.top >> r.right >> r.bottom;
    return r;
}

DemoState ParseState(std::istream& in)
{
    DemoState state;
    std::string line;
    // Unknown keys are ignored; serial, frame and tooltip keep their last line, while windows,
    // menu titles, edits and help lines accumulate in file order.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "serial") {
            fields >> state.serial;
        } else if (key == "frame") {
            state.frame = ReadRect(fields);
        } else if (key == "window") {
            DemoState::Window w;
            w.rect = ReadRect(fields);
            int visible = 0, active = 0;
            fields >> visible >> active;
            w.visible = visible != 0;
            w.active = active != 0;
            // Skips the one separator after the flags, so a title may begin with or contain
            // spaces.
            fields.get();
            std::getline(fields, w.title);
            state.windows.push_back(w);
        } else if (key == "menutitle") {
            state.menuTitles.push_back(ReadRect(fields));
        } else if (key == "tooltip") {
            state.tooltip = ReadRect(fields);
        } else if (key == "edit") {
            // "edit " is five characters; a bare "edit" line gives an empty text.
            state.edits.push_back(line.size() > 5 ? line.substr(5) : std::string());
        } else if (key == "help") {
            state.help.push_back(line.substr(5));
        }
    }
    return state;
}

// What became of a program that did not get going: how it ended, or where
// its threads wait. An ended program is reaped (and its id cleared).
std::string Whereabouts(pid_t& pid)
{
    int status = 0;
    // WNOHANG returns at once; the result equals pid only when the child has ended.
    if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        return WIFEXITED(status) ? "it ended with status " + std::to_string(WEXITSTATUS(status))
                                 : "it was ended by signal " + std::to_string(WTERMSIG(status));
    }
    std::string where = "it still runs, its threads waiting in";
    // Each thread's wchan names the kernel function it sleeps in; an empty one is reported as
    // running.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    // The error_code form throws nothing when the directory cannot be read, and the loop then runs
    // zero times.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream wchan(task.path() / "wchan");
        std::string name;
        std::getline(wchan, name);
        where += " " + (name.empty() ? std::string("(running)") : name);
    }
    return where;
}

} // namespace

const DemoState::Window* DemoState::Find(const std::string& title) const
{
    for (const Window& w : windows)
        if (w.title == title)
            return &w;
    return nullptr;
}

DesktopSession::DesktopSession() : stateFile_(dir_.File("state.txt")), helpFile_(dir_.File("torvan-demo.hlp"))
{
    // Written at construction, so the file exists before the demo is spawned with it.
    std::ofstream(helpFile_) << "help\n";
}

DesktopSession::~DesktopSession()
{
    StopProgram(demo_);
}

bool DesktopSession::Start(std::string& why, bool windowManager)
{
    if (!desktop_.Start(why))
        return false;
    if (windowManager && !desktop_.StartWindowManager(why))
        return false;
    desktop_.MapAccentedLetters();
    // The desktop libraries keep allocations to the end of the process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Existing options are kept and leak detection is appended; the variable is set before the
    // spawn so that the demo inherits it.
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    demo_ = SpawnProgram({DEMO_PATH, "--state-file", stateFile_, "--help-file", helpFile_});
    if (!demo_) {
        why = "the demo did not start";
        return false;
    }
    // The demo writes its first report unasked, once it listens for requests
    // (a minute: a loaded machine with sanitizers takes long to start it).
    const auto end = Clock::now() + std::chrono::seconds(60);
    // ReadState succeeds as soon as the file can be opened, so this waits only for the first
    // report.
    while (!ReadState() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!ReadState()) {
        why = "the demo wrote no state: " + Whereabouts(demo_);
        return false;
    }
    // The test also waits for the menu bar, but only the window count decides failure here.
    const DemoState state = WaitFor([](const DemoState& s) { return s.windows.size() == 3 && !s.menuTitles.empty(); });
    if (state.windows.size() != 3) {
        why = "the demo did not show its windows";
        return false;
    }
    return true;
}

std::optional<DemoState> DesktopSession::ReadState() const
{
    std::ifstream in(stateFile_);
    if (!in)
        return std::nullopt;
    return ParseState(in);
}

DemoState DesktopSession::State()
{
    // The serial of the report on disk, or 0 when there is none, so any new report compares
    // greater.
    const unsigned last = ReadState().value_or(DemoState{}).serial;
    kill(demo_, SIGUSR1);
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
        // A larger serial marks a report written after the request.
        if (auto state = ReadState(); state && state->serial > last)
            return *state;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After 30 seconds the latest report is returned even if it is not new.
    return ReadState().value_or(DemoState{});
}

DemoState DesktopSession::WaitFor(const std::function<bool(const DemoState&)>& test, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    // Asks once before the first test, so even a zero timeout yields a fresh state.
    DemoState state = State();
    // Time is checked only between asks, and each State may wait up to 30 seconds, so the total
    // can exceed the timeout.
    while (!test(state) && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state = State();
    }
    return state;
}

} // namespace desktoptest
