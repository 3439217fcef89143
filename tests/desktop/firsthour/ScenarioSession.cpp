/*
 * Drives the scenario's machine for the tests. It starts the virtual desktop, the synthesizer
 * program and the editor as child processes, setting environment variables just around each spawn,
 * and then waits by polling files, the screen and waitpid. The editor's state comes from a report
 * file that it rewrites when signalled, and Ask compares the report's serial before and after the
 * signal to know the answer arrived. Input is sent as pointer and key scripts through the
 * desktop's Xdo. Programs spawned after StartDesktop inherit its ASAN_OPTIONS change, and every
 * file the session uses lives in its temporary folder.
 */
#include "ScenarioSession.h"

#include "platform/graphics/PngWriter.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace firsthour {

using namespace std::chrono_literals;

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which the
// pollers read as nothing said yet.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the lines without their newlines; a missing file gives an empty list.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// True once the screen shows something other than the empty desktop.
bool SomethingPainted(const desktoptest::ScreenReader& reader)
{
    // Samples every fourth pixel in each direction of the top-left 400×200 region, a 100×50 grid
    // of points. Any nonzero pixel counts as painted, so the empty desktop is taken to read as
    // zero there.
    const platform::PixelBuffer screen = reader.Grab(platform::Rect{0, 0, 400, 200});
    for (int y = 0; y < screen.Height(); y += 4)
        for (int x = 0; x < screen.Width(); x += 4)
            if (screen.At(x, y) != 0)
                return true;
    return false;
}

} // namespace

// dir_ is declared before report_, synthLog_ and synthOutput_, so it already exists when these
// initializers name files in it.
ScenarioSession::ScenarioSession()
    : report_(dir_.File("state.txt")), synthLog_(dir_.File("simsynthd.log")), synthOutput_(dir_.File("simsynthd.out"))
{ }

std::string ScenarioSession::EditorProgram()
{
    // A non-empty FIRSTHOUR_PATCHORA wins over the built-in path, and an empty one counts as
    // unset. A relative value resolves against the current directory, and lexically_normal drops
    // "." and ".." parts.
    const char* other = std::getenv("FIRSTHOUR_PATCHORA");
    return std::filesystem::absolute(other && *other ? other : PATCHORA_PATH).lexically_normal().string();
}

ScenarioSession::~ScenarioSession()
{
    // Stops the editor first, then the synthesizer; the members then tear down the desktop and the
    // folder after this body.
    desktoptest::StopProgram(editor_);
    StopSynth();
}

bool ScenarioSession::StartDesktop(std::string& why, const std::string& screen)
{
    if (!desktop_.Start(why, screen))
        return false;
    // Under a window manager, as on every desktop.
    if (!desktop_.StartWindowManager(why))
        return false;
    // The desktop libraries keep allocations to the end of the process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The option is appended rather than replacing the variable, so options the caller set
    // survive, and programs spawned after this inherit it. With ASAN_OPTIONS unset, the value
    // becomes ":detect_leaks=0".
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    return true;
}

bool ScenarioSession::StartSynth(const std::vector<std::string>& options)
{
    SpawnSynth(options);
    return AwaitSynth();
}

void ScenarioSession::SpawnSynth(const std::vector<std::string>& options)
{
    // Its output goes to a file of its own (appended: a restart keeps the
    // first run's words), read for its announcement.
    std::vector<std::string> arguments{"/bin/sh",      "-c",    "exec \"$0\" \"$@\" >>\"$OUT\" 2>&1",
                                       SIMSYNTHD_PATH, "--log", synthLog_};
    // Through sh -c, $0 becomes the synthesizer's path and "$@" its log option plus these options.
    // exec replaces the shell, so the spawned pid is the synthesizer itself, which StopProgram and
    // waitpid then act on.
    arguments.insert(arguments.end(), options.begin(), options.end());
    // Records the output's size before this start. AwaitSynth searches only past it, so a previous
    // run's announcement in the appended file is not taken for this one's.
    synthSaid_ = SynthOutput().size();
    // OUT is set only for the spawn so the child's shell inherits it, and it is removed afterwards
    // so later children do not.
    setenv("OUT", synthOutput_.c_str(), 1);
    synth_ = desktoptest::SpawnProgram(arguments);
    unsetenv("OUT");
}

bool ScenarioSession::AwaitSynth()
{
    const size_t said = synthSaid_;
    // Its ports exist once it announces them ("simsynthd: Kandrel on ..."),
    // however long a busy machine takes to bring them up.
    const auto end = Clock::now() + std::chrono::seconds(30);
    // Polls every 5 ms for up to 30 s. A child that has exited is reaped and synth_ is zeroed,
    // which gives false at once.
    while (synth_ > 0 && Clock::now() < end) {
        if (waitpid(synth_, nullptr, WNOHANG) == synth_) {
            synth_ = 0;
            break;
        }
        const std::string output = SynthOutput();
        // The announcement is recognised by ' on "' appearing after the recorded offset.
        if (output.find(" on \"", said) != std::string::npos) {
            synthAnnounced_ = Clock::now();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::string ScenarioSession::SynthOutput() const
{
    return ReadAll(synthOutput_);
}

void ScenarioSession::StopSynth()
{
    // synth_ is zeroed so that a second call, or the destructor, has no pid to act on.
    desktoptest::StopProgram(synth_);
    synth_ = 0;
}

std::string ScenarioSession::SynthLog() const
{
    return ReadAll(synthLog_);
}

std::string ScenarioSession::WaitForSynthLog(size_t from, const std::vector<std::string>& words,
                                             std::chrono::milliseconds timeout) const
{
    const auto end = Clock::now() + timeout;
    // The do-while reads the log at least once, even with a zero timeout. Each pass rereads the
    // whole log and scans only from byte `from`; a `from` past the end scans nothing. Lines are
    // tried in order, so the first matching line is returned, and an empty word list matches the
    // first line.
    do {
        const std::string log = SynthLog();
        std::istringstream lines(log.size() > from ? log.substr(from) : std::string());
        for (std::string line; std::getline(lines, line);) {
            bool all = true;
            for (const std::string& word : words)
                all = all && line.find(word) != std::string::npos;
            if (all)
                return line;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (Clock::now() < end);
    return {};
}

bool ScenarioSession::StartEditor(std::string& why)
{
    // The wait runs only after a spawn that produced a pid, because && short-circuits.
    return SpawnEditor(why) && AwaitEditor(why);
}

bool ScenarioSession::SpawnEditor(std::string& why)
{
    // A start that failed half-way leaves nothing behind.
    desktoptest::StopProgram(editor_);
    editor_ = 0;
    std::filesystem::remove(report_);
    // A runtime folder of its own: a Patchora running elsewhere on the
    // machine is another single instance.
    const std::string runtime = dir_.File("run");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Its file dialogs and the browser start in a home of the test's own.
    const std::string home = dir_.File("home");
    std::filesystem::create_directories(home);
    // The caller's HOME is saved so it can be restored after the spawn; an unset HOME is restored
    // as an empty value.
    const char* ownHome = std::getenv("HOME");
    const std::string testHome = ownHome ? ownHome : "";
    setenv("HOME", home.c_str(), 1);
    setenv("PATCHORA_STATE_REPORT", report_.c_str(), 1);
    // The desktop's opener, stood in for by a script that notes the
    // descriptors it inherited (its listing's own folder among them) and its
    // environment, then what it opens.
    const std::string opener = dir_.File("opener.sh");
    // The script appends its descriptor listing and the URL it is given, but overwrites the
    // environment file, so OpenerEnvironment shows only the last run.
    std::ofstream(opener) << "#!/bin/sh\nls -l /proc/self/fd >> '" << dir_.File("descriptors.txt") << "'\nenv > '"
                          << dir_.File("environment.txt") << "'\necho \"$1\" >> '" << dir_.File("opened.txt") << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("TORVAN_OPENER", opener.c_str(), 1);
    // On the X server or not at all: no silent fall-back to an invisible desktop.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string log = dir_.File("patchora.log");
    // The time is taken just before the spawn, so FirstFrameMs counts from the start.
    editorSpawned_ = Clock::now();
    // The editor's stdout and stderr go to patchora.log, which is overwritten on each start; the
    // shell execs, so editor_ is the editor's own pid.
    editor_ = desktoptest::SpawnProgram({"/bin/sh", "-c", "exec \"$0\" >\"$1\" 2>&1", EditorProgram(), log});
    // Everything set above is removed or restored after the spawn, except XDG_RUNTIME_DIR, which
    // stays set.
    unsetenv("PATCHORA_STATE_REPORT");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("TORVAN_OPENER");
    setenv("HOME", testHome.c_str(), 1);
    // A zero pid from SpawnProgram counts as no start.
    if (!editor_) {
        why = "Patchora did not start";
        return false;
    }
    return true;
}

bool ScenarioSession::AwaitEditor(std::string& why)
{
    const desktoptest::ScreenReader screen;
    const auto start = editorSpawned_;
    // Waits up to 30 s from the spawn, polling every 5 ms; an editor that exits meanwhile is
    // reaped and its log becomes the reason. Reaching the limit without paint is not a failure
    // here: the elapsed time, about 30000 ms, becomes firstFrameMs_ and the report wait follows.
    while (!SomethingPainted(screen) && Clock::now() - start < std::chrono::seconds(30)) {
        if (waitpid(editor_, nullptr, WNOHANG) == editor_) {
            editor_ = 0;
            why = "Patchora ended at once: " + EditorLog();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    firstFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // It writes its first report unasked once it has started.
    const auto end = Clock::now() + std::chrono::seconds(30);
    // Polls every 20 ms for up to 30 s more; the report file's existence alone is taken as the
    // sign.
    while (!std::filesystem::exists(report_) && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!std::filesystem::exists(report_)) {
        why = "Patchora wrote no state: " + EditorLog();
        return false;
    }
    return true;
}

int ScenarioSession::WaitForEditorExit(std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    do {
        int status = 0;
        // Reaps the editor once it has ended and maps the status the way a shell does. A normal
        // exit gives its code, and a signal gives 128 plus its number, so a kill by SIGTERM (15)
        // gives 143. The do-while checks once even with a zero timeout.
        if (waitpid(editor_, &status, WNOHANG) == editor_) {
            editor_ = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return -1;
}

long ScenarioSession::EditorResidentKb() const
{
    // Reads the kB figure after the 6-character "VmRSS:" prefix; atol skips the spaces. Gives 0
    // when the file or the line is absent, as after the editor has ended.
    std::ifstream status("/proc/" + std::to_string(editor_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

long ScenarioSession::EditorPrivateKb() const
{
    // Works the same way for smaps_rollup's "Private_Dirty:" line, whose prefix is 14 characters.
    std::ifstream rollup("/proc/" + std::to_string(editor_) + "/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.rfind("Private_Dirty:", 0) == 0)
            return std::atol(line.c_str() + 14);
    return 0;
}

std::vector<std::string> ScenarioSession::OpenedUrls() const
{
    return ReadLines(dir_.File("opened.txt"));
}

std::vector<std::string> ScenarioSession::OpenerInheritedDescriptors() const
{
    std::vector<std::string> inherited;
    std::ifstream in(dir_.File("descriptors.txt"));
    for (std::string line; std::getline(in, line);) {
        // Lines without " -> ", such as the listing's "total" line, name no descriptor.
        const size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos)
            continue;
        // The descriptor number is the word just before the arrow. For "... 7 -> socket:[1234]"
        // this gives fd 7 and keeps "7 -> socket:[1234]".
        const size_t number = line.rfind(' ', arrow - 1) + 1;
        const int fd = std::stoi(line.substr(number, arrow - number));
        const std::string target = line.substr(arrow + 4);
        // A target under /proc/ that ends in /fd is the directory ls opened to do the listing;
        // descriptors 0 to 2 are the standard streams.
        const bool listingsOwn =
            target.rfind("/proc/", 0) == 0 && target.size() > 3 && target.compare(target.size() - 3, 3, "/fd") == 0;
        if (fd > 2 && !listingsOwn)
            inherited.push_back(line.substr(number));
    }
    return inherited;
}

std::vector<std::string> ScenarioSession::OpenerEnvironment() const
{
    return ReadLines(dir_.File("environment.txt"));
}

std::string ScenarioSession::EditorLog() const
{
    return ReadAll(dir_.File("patchora.log"));
}

EditorReport ScenarioSession::Read() const
{
    std::ifstream in(report_);
    return EditorReport::Parse(in);
}

EditorReport ScenarioSession::Ask(int signal)
{
    // Takes the serial before the signal, so only a report with a larger serial counts as the
    // answer. Without an editor no signal is sent, and the wait simply runs out.
    const unsigned last = Read().serial;
    if (editor_ > 0)
        kill(editor_, signal);
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < end) {
        // Polls every 10 ms for 30 s; after that, the latest report is returned even if it is
        // stale.
        if (EditorReport report = Read(); report.serial > last)
            return report;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Read();
}

EditorReport ScenarioSession::Report()
{
    return Ask(SIGUSR1);
}

EditorReport ScenarioSession::ReportWithRepaint()
{
    return Ask(SIGUSR2);
}

EditorReport ScenarioSession::WaitFor(const std::function<bool(const EditorReport&)>& test,
                                      std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    // Asks for a report at least once, even with a zero timeout. Each retry asks anew after 50 ms,
    // so every check sees a fresh report.
    EditorReport report = Report();
    while (!test(report) && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        report = Report();
    }
    return report;
}

void ScenarioSession::Click(platform::Point at, int button)
{
    desktop_.Xdo(desktoptest::MoveTo(at) + " click " + std::to_string(button));
}

void ScenarioSession::Drag(platform::Point from, platform::Point to, int steps)
{
    using desktoptest::MoveTo;
    // Presses at the start, pauses, then moves in integer-interpolated steps 30 ms apart. From
    // (100,100) to (200,150) in 4 steps it visits (125,112), (150,125), (175,137) and (200,150).
    std::string script = MoveTo(from) + " mousedown 1 sleep 0.1";
    for (int i = 1; i <= steps; ++i)
        script +=
            " " + MoveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}) + " sleep 0.03";
    desktop_.Xdo(script + " sleep 0.1 mouseup 1");
}

bool ScenarioSession::ClickButton(const std::string& window, const std::string& label)
{
    // Waits up to 10 s for the button to appear, then looks it up again in that last report and
    // clicks its centre.
    const EditorReport report =
        WaitFor([&](const EditorReport& r) { return r.FindView(window, "button", label) != nullptr; }, 10s);
    const EditorReport::View* button = report.FindView(window, "button", label);
    if (button)
        Click(desktoptest::Center(button->rect));
    return button != nullptr;
}

bool ScenarioSession::Pick(const platform::Rect& popup, int index)
{
    const std::optional<platform::Rect> list = DropDown(popup);
    // Stops at DropDown when no new window appeared.
    return list && PickDropped(*list, index);
}

std::optional<platform::Rect> ScenarioSession::DropDown(const platform::Rect& popup)
{
    // Records the windows shown before the click, so the drop-down list is recognised as the new
    // window.
    const auto before = desktop_.ShownWindows();
    Click(desktoptest::Center(popup));
    return desktop_.WaitForNewWindow(before);
}

bool ScenarioSession::PickDropped(const platform::Rect& list, int index)
{
    // A drop-down list's rows are 16 pixels high below a 1-pixel border; a
    // list that fills while down grows in place.
    constexpr int kListRow = 16;
    // This is the top of the entry's row: list top 300 and index 2 give 300 + 1 + 32 = 333.
    const int row = list.top + 1 + index * kListRow;
    const auto end = Clock::now() + std::chrono::seconds(10);
    for (;;) {
        const auto shown = desktop_.ShownWindows();
        // Waits until a window at the list's corner reaches past the entry's whole row (bottom >
        // 349 in the example), since a list may still be growing; gives up after 10 s.
        const bool reaches = std::any_of(shown.begin(), shown.end(), [&](const auto& window) {
            return window.second.left == list.left && window.second.top == list.top &&
                window.second.bottom > row + kListRow;
        });
        if (reaches)
            break;
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Clicks 20 px in from the left edge, mid-row: (left + 20, 341) in the example.
    Click({list.left + 20, row + kListRow / 2});
    return true;
}

namespace {

// Returns the index of the first name containing `part`, or -1. The match is on substrings, so a
// part shared by two names picks the earlier one.
int IndexOf(const std::vector<std::string>& names, const std::string& part)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].find(part) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

} // namespace

bool ScenarioSession::ChoosePort1(const std::string& input, const std::string& output, std::string& why)
{
    const EditorReport before = Report();
    // Clicks 40 px inside the frame's bottom-right corner before the key press.
    Click({before.frame.right - 40, before.frame.bottom - 40});
    desktop_.Xdo("key ctrl+m");
    EditorReport report = WaitFor([](const EditorReport& r) { return r.FindWindow("MIDI Setup") != nullptr; }, 15s);
    if (!report.FindWindow("MIDI Setup")) {
        why = "Ctrl+M opened no MIDI dialog";
        return false;
    }
    // These are indices into the report's input and output lists, which Pick then uses as row
    // numbers in the dropped lists.
    const int in = IndexOf(report.midiIn, input);
    const int out = IndexOf(report.midiOut, output);
    if (in < 0 || out < 0) {
        why = "the dialog does not list \"" + input + "\" among the inputs and \"" + output + "\" among the outputs";
        return false;
    }
    std::vector<EditorReport::View> popups;
    const EditorReport::View* box = report.FindView("MIDI Setup", "checkbox", "Enabled");
    for (const EditorReport::View& v : report.ViewsOf("MIDI Setup"))
        if (v.kind == "popup")
            popups.push_back(v);
    // Needs eight popups and an Enabled box; popups[0] and popups[1], in the report's order, are
    // used as port 1's input and output lists.
    if (popups.size() != 8 || !box) {
        why = "the dialog has not its four ports' lists and boxes";
        return false;
    }
    if (!box->checked)
        Click(desktoptest::Center(box->rect)); // Port 1: Enabled
    // Waits up to the default 20 s for the box to read checked. Only report is refreshed by this;
    // Pick follows either way.
    report = WaitFor([](const EditorReport& r) {
        const EditorReport::View* enabled = r.FindView("MIDI Setup", "checkbox", "Enabled");
        return enabled && enabled->checked;
    });
    // Picks the input list, then the output list, then clicks Apply; the first step that fails
    // ends the chain.
    if (!Pick(popups[0].rect, in) || !Pick(popups[1].rect, out) || !ClickButton("MIDI Setup", "Apply")) {
        why = "a list did not drop down or Apply was not there";
        return false;
    }
    return true;
}

std::string ScenarioSession::ScreenshotFolder()
{
    return TORVAN_TEST_OUTPUT_DIR "/first-hour";
}

void ScenarioSession::Screenshot(const std::string& name, const platform::Rect& part) const
{
    // The folder is created even when the grab is empty; a grab of zero width writes no picture.
    std::filesystem::create_directories(ScreenshotFolder());
    const platform::PixelBuffer screen = desktop_.Grab(part);
    if (screen.Width() > 0)
        platform::WritePng(ScreenshotFolder() + "/" + name + ".png", screen);
}

} // namespace firsthour
