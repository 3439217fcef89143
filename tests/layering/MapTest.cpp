// The map a new maintainer reads first, ARCHITECTURE.md and the README's
// layout table, held against the code: every path, class and function they
// name is there, and every top folder is on them.
#include "tests/layering/MapCheck.h"
#include "tests/layering/MapLists.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads the whole file into one string through the stream's buffer; the checks below take the
// map's text, never its path, so the small-tree tests can hand them literal text instead.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent folders are made first because an ofstream does not create them; the temporary stream
// is closed at the end of the statement, so the file is whole before a CCodeIndex reads the tree.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// One line per missing name, joined, so an empty list gives an empty string and a failing
// EXPECT_EQ against "" prints every miss at once rather than only the first.
std::string Report(const std::vector<maptest::CMissing>& missing)
{
    std::string report;
    for (const maptest::CMissing& m : missing)
        report += maptest::Describe(m) + "\n";
    return report;
}

// The README's layout table.
maptest::CSection Layout(const fs::path& top)
{
    // LayoutSection picks out the README's "## Layout" section; its firstLine goes with the text
    // to CheckMap below, so the lines it reports can be placed in README.md rather than counted
    // from the section's start.
    return maptest::LayoutSection(ReadText(top / "README.md"));
}

} // namespace

TEST(Layering, TheMapNamesWhatTheCodeHas)
{
    // SourcePath(".") is the top of the source tree; the index reads the real code, so this test
    // fails whenever ARCHITECTURE.md or the README's layout cites a name the tree has lost.
    const fs::path top = testsupport::SourcePath(".");
    maptest::CCodeIndex code(top);
    std::vector<std::string> targets;
    // Build targets are made by CMake calls, not declared in C++, so their names are added to the
    // index before either map is checked.
    for (const maptest::CBuildTarget& target : maptest::BuildTargets(top))
        targets.push_back(target.name);
    code.AddNames(targets);
    std::string report = Report(maptest::CheckMap(code, "ARCHITECTURE.md", ReadText(top / "ARCHITECTURE.md")));
    const maptest::CSection layout = Layout(top);
    // An empty section would cite nothing and so pass; the assertion stops the test first and
    // names the heading it needs.
    ASSERT_FALSE(layout.text.empty()) << "README.md has no \"## Layout\" section";
    // Both maps' misses go into one report: the whole of ARCHITECTURE.md first, then only the
    // README's layout section.
    report += Report(maptest::CheckMap(code, "README.md", layout.text, layout.firstLine));
    EXPECT_EQ(report, "") << "names the map cites that the code does not have";
}

TEST(Layering, TheMapAndTheLayoutTableNameEveryTopFolder)
{
    const fs::path top = testsupport::SourcePath(".");
    const maptest::CCodeIndex code(top);
    // Each top folder of the tree must appear in both texts; an empty vector means none is left
    // out, and a failure lists the folders by name, as in the last test below.
    EXPECT_EQ(maptest::UnnamedTopFolders(code, ReadText(top / "ARCHITECTURE.md")), std::vector<std::string>{});
    EXPECT_EQ(maptest::UnnamedTopFolders(code, Layout(top).text), std::vector<std::string>{});
}

// Describe takes the list's name, so "targets" gives lines ending "is not on the map's targets",
// as the small-tree test below expects; an empty report means nothing is left off.
std::string Report(const std::vector<maptest::CUnlisted>& unlisted, const std::string& list)
{
    std::string report;
    for (const maptest::CUnlisted& u : unlisted)
        report += maptest::Describe(u, list) + "\n";
    return report;
}

// The map's lists are whole: every build target the CMake files make, every
// installed service and hook and every place that starts a thread is on
// them.
TEST(Layering, TheMapListsEveryTargetServiceAndThread)
{
    const fs::path top = testsupport::SourcePath(".");
    const std::string map = ReadText(top / "ARCHITECTURE.md");
    // MapPart cuts out the text under one heading, so services and hooks are checked only against
    // that part and threads only against theirs, while targets are checked against the whole map.
    const maptest::CMapPart services = maptest::MapPart(map, "Services installed at run time");
    const maptest::CMapPart threads = maptest::MapPart(map, "Threads");
    // With a heading gone the part would be empty and every thread start reported as unlisted; the
    // assertions give one plain message instead.
    ASSERT_FALSE(services.text.empty()) << "ARCHITECTURE.md has no \"## Services installed at run time\"";
    ASSERT_FALSE(threads.text.empty()) << "ARCHITECTURE.md has no \"## Threads\"";
    // The sources are read once; the same list feeds the service, hook and thread checks.
    const std::vector<maptest::CSourceFile> sources = maptest::ProgramSources(top);
    EXPECT_EQ(Report(maptest::UnlistedTargets(top, map), "targets"), "");
    EXPECT_EQ(Report(maptest::UnlistedServices(sources, services.text), "services"), "");
    EXPECT_EQ(Report(maptest::UnlistedHooks(sources, services.text), "services"), "");
    EXPECT_EQ(Report(maptest::UnlistedThreadStarts(sources, threads.text), "threads"), "");
}

// The build targets' check on a small tree: a target the map leaves out is
// named where the CMake file makes it.
TEST(Layering, ATargetTheMapLeavesOutIsNamedWhereTheBuildMakesIt)
{
    testsupport::TempDir top;
    WriteFile(top.Path() / "tools/CMakeLists.txt",
              "add_executable(rescomp rescomp.cpp)\nadd_library(facerules STATIC r.cpp)\n"
              "torvan_tests(panels NAME test_faces DIR faces)\ntorvan_tests(modules)\n"
              "torvan_fuzz_target(images SOURCE i.cpp)\n");
    const std::string map = "`rescomp`, `fuzz_<target>`, `test_modules`\n";
    EXPECT_EQ(Report(maptest::UnlistedTargets(top.Path(), map), "targets"),
              "tools/CMakeLists.txt:2: target `facerules` is not on the map's targets\n"
              "tools/CMakeLists.txt:3: target `test_faces` is not on the map's targets\n");
}

namespace {

struct CListCase {
    // what is printed with a failing case; files are path and text pairs made into sources in
    // memory; expected is the whole report, one line per finding in order.
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    // The part of the map the check reads.
    std::string map;
    std::string expected;
};

// SourceFile builds each source from its text, so the cases need no files on disk.
std::vector<maptest::CSourceFile> Sources(const CListCase& c)
{
    std::vector<maptest::CSourceFile> sources;
    for (const auto& [path, text] : c.files)
        sources.push_back(maptest::SourceFile(path, text));
    return sources;
}

// The header the threads' rows sit under: ThreadRows reads only tables whose first heading is
// "thread", and takes their three cells as the name, the function and the file.
const std::string kThreadTable = "| thread | started by | file |\n| --- | --- | --- |\n";

const std::string kServiceFile = "constinit TInstalledService<CPreferences> gPreferences(\"preferences\", \"Init\");\n"
                                 "void SetPreferences(CPreferences* p)\n{\n    gPreferences.Install(p);\n}\n";

} // namespace

// The threads' check on small sources: StartThread is the one way to make a
// thread, so every other form fails wherever it stands; each start has its
// row on the map, by its name, its function named whole and its file; and
// each registration that hands code to the system's threads is named.
TEST(Layering, AThreadStartTheMapLeavesOutIsNamedWithItsFunction)
{
    // The row that passes: its name matches the literal, its function cell names the constructor
    // whole, and its file cell holds the start's path.
    const std::string midiRow = "| `midi-calls` | `MidiSystemCalls::MidiSystemCalls` | "
                                "platform/midi/rtmidi/MidiSystemCalls.cpp |\n";
    // A constructor that starts and detaches `midi-calls`, so the enclosing function is
    // `MidiSystemCalls::MidiSystemCalls`, the name the row must hold whole.
    const std::string midiCalls = "MidiSystemCalls::MidiSystemCalls()\n{\n"
                                  "    platform::StartThread(\"midi-calls\", [] { }).Detach();\n}\n";
    const std::vector<CListCase> cases{
        {"a start on the map by its name, its function and its file",
         {{"platform/midi/rtmidi/MidiSystemCalls.cpp", midiCalls}},
         kThreadTable + midiRow,
         ""},
        {"a thread made by make_unique, or by emplace_back on a vector of threads, wherever it stands",
         {{"platform/a/Pool.cpp",
           "void Pool::Grow()\n{\n    auto one = std::make_unique<std::thread>([] { });\n}\n"
           "std::vector<std::thread> pool;\nvoid Pool::Fill()\n{\n    pool.emplace_back([] { });\n}\n"}},
         kThreadTable + "`Pool::Grow`, `Pool::Fill` (Pool.cpp)\n",
         "platform/a/Pool.cpp:3: `std::thread` in `Pool::Grow` (Pool.cpp): a thread made otherwise than by "
         "StartThread\n"
         "platform/a/Pool.cpp:5: `std::thread` in Pool.cpp: a thread made otherwise than by StartThread\n"},
        {"the other forms: jthread, async, pthread, a thread type unqualified",
         {{"platform/b/Forms.cpp",
           "using namespace std;\nvoid Forms::Go()\n{\n    std::jthread j{[] { }};\n"
           "    auto f = std::async(std::launch::async, F);\n    pthread_create(&t, nullptr, Body, nullptr);\n"
           "    const std::thread::id me = std::this_thread::get_id();\n}\n"}},
         kThreadTable,
         "platform/b/Forms.cpp:1: `using namespace std;` in Forms.cpp: a thread made otherwise than by StartThread\n"
         "platform/b/Forms.cpp:4: `std::jthread` in `Forms::Go` (Forms.cpp): a thread made otherwise than by "
         "StartThread\n"
         "platform/b/Forms.cpp:5: `std::async` in `Forms::Go` (Forms.cpp): a thread made otherwise than by "
         "StartThread\n"
         "platform/b/Forms.cpp:6: `pthread_create` in `Forms::Go` (Forms.cpp): a thread made otherwise than by "
         "StartThread\n"},
        {"a start in a function of the same last name as the map's, a start without its row, a name reused, a "
         "name not written, a row nothing starts",
         {{"platform/midi/rtmidi/RtMidiSystem.cpp",
           "void RtMidiSystem::Open()\n{\n    keeper_ = StartThread(\"rt-keeper\", [] { });\n}\n"
           "void RtInDevice::Drain()\n{\n    StartThread(\"rt-drain\", [] { }).Detach();\n"
           "    StartThread(\"rt-keeper\", [] { }).Detach();\n    StartThread(name_, [] { }).Detach();\n}\n"}},
         kThreadTable + "| `rt-keeper` | `RtInDevice::Open` | platform/midi/rtmidi/RtMidiSystem.cpp |\n" +
             "| `rt-gone` | `RtInDevice::Close` | platform/midi/rtmidi/RtMidiSystem.cpp |\n",
         "platform/midi/rtmidi/RtMidiSystem.cpp:3: thread `rt-keeper` in `RtMidiSystem::Open` (RtMidiSystem.cpp) is "
         "not on the map's threads\n"
         "platform/midi/rtmidi/RtMidiSystem.cpp:7: thread `rt-drain` in `RtInDevice::Drain` (RtMidiSystem.cpp) is "
         "not on the map's threads\n"
         "platform/midi/rtmidi/RtMidiSystem.cpp:8: thread `rt-keeper` in `RtInDevice::Drain` (RtMidiSystem.cpp): "
         "its name is the thread's of platform/midi/rtmidi/RtMidiSystem.cpp:3\n"
         "platform/midi/rtmidi/RtMidiSystem.cpp:9: `StartThread` in `RtInDevice::Drain` (RtMidiSystem.cpp): names "
         "its thread with no literal\n"
         "ARCHITECTURE.md: the map's thread `rt-gone`: nothing starts it\n"},
        {"registrations: RtMidi's and JACK's callbacks, JACK's error function, signal handlers, each by its "
         "function named whole; the system's own dispositions run nothing",
         {{"programs/simsynthd.cpp",
           "void Main()\n{\n    std::signal(SIGPIPE, SIG_IGN);\n    std::signal(SIGTERM, OnSignal);\n"
           "    in->setCallback(OnMidiIn, &inbox);\n    action.sa_handler = OnHangup;\n"
           "    jack_set_process_callback(client, State::OnProcess, state);\n}\n"
           "void MidiPorts::Open()\n{\n    jack_set_error_function(JackErrorText);\n}\n"}},
         "simsynthd.cpp: `Main` with `OnSignal`, `OnProcess`; `JackErrorText` in `RtInDevice::Open`\n",
         "programs/simsynthd.cpp:5: `setCallback(OnMidiIn` in `Main` (simsynthd.cpp) is not on the map's threads\n"
         "programs/simsynthd.cpp:6: `sa_handler = OnHangup` in `Main` (simsynthd.cpp) is not on the map's threads\n"
         "programs/simsynthd.cpp:11: `jack_set_error_function(JackErrorText` in `MidiPorts::Open` (simsynthd.cpp) "
         "is not on the map's threads\n"},
        {"what comments and texts say starts nothing",
         {{"platform/c/Font.cpp",
           "// std::thread( in a comment\nconst char* k = \"std::async(\";\n"
           "/* pthread_create( StartThread(\"x\", f) */ void F() { }\n"}},
         "",
         ""},
    };
    for (const CListCase& c : cases)
        EXPECT_EQ(Report(maptest::UnlistedThreadStarts(Sources(c), c.map), "threads"), c.expected) << c.what;
}

// The services' and hooks' check on small sources: every installed service
// and every THook's setter is on the map, the map's table of hooks names
// nothing else, and a hook kept otherwise, whatever its form, fails.
TEST(Layering, AServiceOrHookTheMapLeavesOutIsNamedWhereItIsMade)
{
    // The header of the hooks' table; a case that appends no row leaves the table empty, so any
    // hook the sources make is off it.
    const std::string hookTable = "| hook | declared in |\n| --- | --- |\n";
    // A setter declared in the header and its THook in the .cpp; ClearWindowList installs nullptr
    // through the same THook, and the third case expects that to count as no second setter.
    const std::string menuHooks = "using WindowListSource = std::vector<CListedWindow> (*)();\n"
                                  "void SetWindowListSource(WindowListSource source);\nvoid ClearWindowList();\n";
    const std::string menuCode = "platform::THook<WindowListSource> windowListSource;\n"
                                 "void SetWindowListSource(WindowListSource source)\n{\n"
                                 "    windowListSource.Install(source);\n}\n"
                                 "void ClearWindowList() { windowListSource.Install(nullptr); }\n";
    const std::vector<CListCase> cases{
        {"a second installed service in a file that has one on the map",
         {{"editor/prefs/Preferences.cpp",
           kServiceFile +
               "constinit TInstalledService<CColours> gColours(\"colours\", \"Init\");\n"
               "void SetColours(CColours* c)\n{\n    gColours.Install(c);\n}\n"}},
         "| `SetPreferences` | editor/prefs/Preferences.h |",
         "editor/prefs/Preferences.cpp:6: service `SetColours` is not on the map's services\n"},
        {"a service nothing installs",
         {{"editor/prefs/Preferences.cpp", "constinit TInstalledService<CColours> gColours(\"colours\", \"x\");\n"}},
         "",
         "editor/prefs/Preferences.cpp:1: service `gColours` with no setter is not on the map's services\n"},
        {"a THook on the table by its setter; taking it out makes no second setter",
         {{"framework/menus/Menu.h", menuHooks}, {"framework/menus/Menu.cpp", menuCode}},
         hookTable + "| `SetWindowListSource` | framework/menus/Menu.h |\n",
         ""},
        {"a THook's setter off the table, a name on it that installs no THook, a THook nothing installs",
         {{"framework/menus/Menu.h", menuHooks},
          {"framework/menus/Menu.cpp", menuCode},
          {"simulator/Simulator.h",
           "class CSimulator {\n    void SetLogSink(LogSink sink) { logSink_.Install(std::move(sink)); }\n"
           "    platform::THook<LogSink> logSink_;\n    platform::THook<LogSink> traceSink_;\n};\n"}},
         hookTable + "| `platform::SetDesktopLossReport` | platform/base/DesktopLoss.h |\n" +
             "| `CSimulator::SetLogSink` | simulator/Simulator.h |\n",
         "framework/menus/Menu.cpp:1: hook `SetWindowListSource` is not on the map's services\n"
         "simulator/Simulator.h:4: hook `traceSink_`: nothing installs it\n"
         "ARCHITECTURE.md: the map's hook `platform::SetDesktopLossReport`: no THook is installed by it\n"},
        {"hooks kept otherwise: an interface by reference, a setter named Install..., another layer's object",
         {{"synth/flash/BankTransfer.h",
           "class CBankTransfer {\n"
           "    void SetProgressSink(CTransferProgressInterface& sink) { sink_ = &sink; }\n"
           "    void InstallNoteFilter(std::function<bool(int)> filter);\n"
           "    void UseEditor(CEditorApp* editor) { editor_ = editor; }\n};\n"},
          {"synth/flash/BankTransfer.cpp",
           "void CBankTransfer::InstallNoteFilter(std::function<bool(int)> filter)\n{\n"
           "    filter_ = std::move(filter);\n}\n"},
          {"editor/app/EditorApp.h", "class CEditorApp {\n};\n"},
          {"editor/app/EditorApp.cpp",
           "void CEditorApp::Init()\n{\n    transfer_->SetProgressSink(progress_);\n"
           "    transfer_->InstallNoteFilter(Passes);\n    transfer_->UseEditor(this);\n}\n"}},
         hookTable,
         "editor/app/EditorApp.cpp:3: `SetProgressSink` (synth/flash/BankTransfer.h): a hook kept otherwise than "
         "in a THook\n"
         "editor/app/EditorApp.cpp:4: `InstallNoteFilter` (synth/flash/BankTransfer.h): a hook kept otherwise "
         "than in a THook\n"
         "editor/app/EditorApp.cpp:5: `UseEditor` (synth/flash/BankTransfer.h): a hook kept otherwise than in a "
         "THook\n"},
        {"no hooks: a callback used at once, one called only beside its header, an object of a lower layer",
         {{"synth/flash/BankTransfer.h",
           "class CBankTransfer {\n"
           "    void ForEachPatch(std::function<void(int)> each) { for (int i : ids_) each(i); }\n"
           "    void SetOwnSink(CTransferProgressInterface* sink) { sink_ = sink; }\n"
           "    void SetClock(platform::CClock* clock) { clock_ = clock; }\n};\n"},
          {"synth/flash/BankUpload.cpp", "void Upload() { transfer.SetOwnSink(&sink); }\n"},
          {"platform/system/Clock.h", "class CClock {\n};\n"},
          {"editor/app/EditorApp.cpp",
           "void CEditorApp::Init()\n{\n    transfer_->ForEachPatch(Count);\n    transfer_->SetClock(&clock_);\n}\n"}},
         hookTable,
         ""},
    };
    // Services are reported before hooks, so each expected text puts service lines first; the
    // fifth case's plain members fail at their callers in editor/app, while the sixth case's
    // callback used at once, setter called only within synth/flash and platform object pass.
    for (const CListCase& c : cases) {
        const std::vector<maptest::CSourceFile> sources = Sources(c);
        const std::string report = Report(maptest::UnlistedServices(sources, c.map), "services") +
            Report(maptest::UnlistedHooks(sources, c.map), "services");
        EXPECT_EQ(report, c.expected) << c.what;
    }
}

// The check itself, on a small tree: a name, a call, a member, a path in
// prose, in backticks and in the folder tree; once the code loses them,
// each is reported at the line that cites it.
TEST(Layering, AMapIsReportedWhereItCitesWhatTheCodeNoLongerHas)
{
    testsupport::TempDir top;
    // A small tree holding CSynth with Poll, a free Install, and CBank under flash/detail; the
    // first check must pass, so every line reported after the changes comes from them alone.
    WriteFile(top.Path() / "synth/link/Synth.h", "class CSynth final {\n    void Poll();\n};\nvoid Install();\n");
    WriteFile(top.Path() / "synth/link/Synth.cpp", "void CSynth::Poll() { }\n");
    WriteFile(top.Path() / "synth/flash/detail/Bank.h", "struct CBank {\n    int count;\n};\n");
    const std::string map = "# Map\n"
                            "\n"
                            "```\n"
                            "synth/   the link: link/\n"
                            "         flash/ (flash/detail/)\n"
                            "```\n"
                            "`CSynth::Poll` in synth/link/Synth.cpp, then `Install()`;\n"
                            "the bank's `CBank::count` in `detail/` folders.\n"
                            "\n"
                            "| name | what | example |\n"
                            "| --- | --- | --- |\n"
                            "| `C` | a class | `CSynth` |\n";
    EXPECT_EQ(Report(maptest::CheckMap(maptest::CCodeIndex(top.Path()), "MAP.md", map)), "");

    fs::remove_all(top.Path() / "synth/flash");
    WriteFile(top.Path() / "synth/link/Synth.h", "class CSynth final {\n    void Step();\n};\n");
    WriteFile(top.Path() / "synth/link/Synth.cpp", "void CSynth::Step() { }\n");
    EXPECT_EQ(Report(maptest::CheckMap(maptest::CCodeIndex(top.Path()), "MAP.md", map)),
              "MAP.md:5: `flash/` is not in the code\n"
              "MAP.md:5: `flash/detail/` is not in the code\n"
              "MAP.md:7: `CSynth::Poll` is not in the code\n"
              "MAP.md:7: `Install()` is not in the code\n"
              "MAP.md:8: `CBank::count` is not in the code\n"
              "MAP.md:8: `detail/` is not in the code\n");
}

// The names the map cites are the code's: a function renamed is missing
// though a comment or a test still holds its old name; a test's name is
// found where the map speaks of the tests.
TEST(Layering, TheMapsNamesAreTheCodesNotItsCommentsNorItsTests)
{
    testsupport::TempDir top;
    // Names only in comments do not count: `ReapLater` is in a C++ comment and `SpawnHelper` in a
    // shell comment, and both are reported, while `run_all`, defined in the script, is found.
    WriteFile(top.Path() / "platform/system/DesktopOpen.cpp",
              "// Was ReapLater; the reaper waits for the opener.\nvoid ReapWhenDone() { }\n");
    WriteFile(top.Path() / "tests/platform/DesktopOpenTest.cpp",
              "// ReapLater leaves no zombie.\nvoid InstallSharedCatalogue() { }\n"
              "namespace testsupport {\nclass CDouble {\n    void Fill();\n};\n}\n");
    WriteFile(top.Path() / "tools/run.sh", "# SpawnHelper is gone\nrun_all() { :; }\n");
    const std::string map = "# Map\n"
                            "The reaper (`ReapLater`, `ReapWhenDone`) and `SpawnHelper`, `run_all`.\n"
                            "Documents take `InstallSharedCatalogue` and `testsupport::CDouble::Fill`.\n"
                            "A test beside it (tests/platform/DesktopOpenTest.cpp) calls `InstallSharedCatalogue`.\n"
                            "## Tests\n"
                            "`InstallSharedCatalogue` fills the catalogue; `ReapLater` is gone.\n";
    EXPECT_EQ(Report(maptest::CheckMap(maptest::CCodeIndex(top.Path()), "MAP.md", map)),
              "MAP.md:2: `ReapLater` is not in the code\n"
              "MAP.md:2: `SpawnHelper` is not in the code\n"
              "MAP.md:3: `InstallSharedCatalogue` is not in the code\n"
              "MAP.md:6: `ReapLater` is not in the code\n");
}

TEST(Layering, ATopFolderMissingFromTheMapIsNamed)
{
    testsupport::TempDir top;
    // Empty files are enough here. The first text names only `synth/`, so `patch/` is returned;
    // the second, in the folder tree's form, names both.
    WriteFile(top.Path() / "synth/link/Synth.h", "");
    WriteFile(top.Path() / "patch/Patch.h", "");
    const maptest::CCodeIndex code(top.Path());
    EXPECT_EQ(maptest::UnnamedTopFolders(code, "| `synth/` | the link |\n"), std::vector<std::string>{"patch/"});
    EXPECT_EQ(maptest::UnnamedTopFolders(code, "patch/   the document\nsynth/   the link\n"),
              std::vector<std::string>{});
}
