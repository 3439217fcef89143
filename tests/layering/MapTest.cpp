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

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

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
    return maptest::LayoutSection(ReadText(top / "README.md"));
}

} // namespace

TEST(Layering, TheMapNamesWhatTheCodeHas)
{
    const fs::path top = testsupport::SourcePath(".");
    maptest::CCodeIndex code(top);
    std::vector<std::string> targets;
    for (const maptest::CBuildTarget& target : maptest::BuildTargets(top))
        targets.push_back(target.name);
    code.AddNames(targets);
    std::string report = Report(maptest::CheckMap(code, "ARCHITECTURE.md", ReadText(top / "ARCHITECTURE.md")));
    const maptest::CSection layout = Layout(top);
    ASSERT_FALSE(layout.text.empty()) << "README.md has no \"## Layout\" section";
    report += Report(maptest::CheckMap(code, "README.md", layout.text, layout.firstLine));
    EXPECT_EQ(report, "") << "names the map cites that the code does not have";
}

TEST(Layering, TheMapAndTheLayoutTableNameEveryTopFolder)
{
    const fs::path top = testsupport::SourcePath(".");
    const maptest::CCodeIndex code(top);
    EXPECT_EQ(maptest::UnnamedTopFolders(code, ReadText(top / "ARCHITECTURE.md")), std::vector<std::string>{});
    EXPECT_EQ(maptest::UnnamedTopFolders(code, Layout(top).text), std::vector<std::string>{});
}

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
    const maptest::CMapPart services = maptest::MapPart(map, "Services installed at run time");
    const maptest::CMapPart threads = maptest::MapPart(map, "Threads");
    ASSERT_FALSE(services.text.empty()) << "ARCHITECTURE.md has no \"## Services installed at run time\"";
    ASSERT_FALSE(threads.text.empty()) << "ARCHITECTURE.md has no \"## Threads\"";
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
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    // The part of the map the check reads.
    std::string map;
    std::string expected;
};

std::vector<maptest::CSourceFile> Sources(const CListCase& c)
{
    std::vector<maptest::CSourceFile> sources;
    for (const auto& [path, text] : c.files)
        sources.push_back(maptest::SourceFile(path, text));
    return sources;
}

const std::string kWorkerFile = "void MidiInputThread(MessageThread& thread) { }\n"
                                "void Start()\n{\n    make_unique<platform::MessageThread>(MidiInputThread);\n}\n";

const std::string kServiceFile = "constinit TInstalledService<CPreferences> gPreferences(\"preferences\", \"Init\");\n"
                                 "void SetPreferences(CPreferences* p)\n{\n    gPreferences.Install(p);\n}\n";

} // namespace

// The threads' check on small sources: every way of starting a thread or
// handing code to another one is found, in a file the map names or not,
// and named with the function that starts it.
TEST(Layering, AThreadStartTheMapLeavesOutIsNamedWithItsFunction)
{
    const std::vector<CListCase> cases{
        {"a thread object made with a name, in a file the map does not name",
         {{"platform/a/Pool.cpp", "void Pool::Grow()\n{\n    std::thread worker([] { });\n    worker.detach();\n}\n"}},
         "`MidiInputThread` (MIDIWorker.cpp)",
         "platform/a/Pool.cpp:3: `std::thread worker(` in `Pool::Grow` (Pool.cpp) is not on the map's threads\n"},
        {"a second start in a file the map names, in a function it does not name",
         {{"framework/midi/MIDIWorker.cpp", kWorkerFile + "void Later()\n{\n    std::thread([] { }).detach();\n}\n"}},
         "`MidiInputThread` (framework/midi/MIDIWorker.cpp)",
         "framework/midi/MIDIWorker.cpp:8: `std::thread(` in `Later` (MIDIWorker.cpp) is not on the map's "
         "threads\n"},
        {"a start the map names by its function and file",
         {{"framework/midi/MIDIWorker.cpp", kWorkerFile}},
         "the worker (`MidiInputThread` in framework/midi/MIDIWorker.cpp)",
         ""},
        {"the other forms: braces, jthread, async, pthread, a thread member's initializer, a class's member",
         {{"platform/b/Forms.cpp",
           "Forms::Forms() : thread_([this] { Run(); })\n{ }\n"
           "void Forms::Go()\n{\n    std::jthread j{[] { }};\n    auto f = std::async(std::launch::async, F);\n"
           "    pthread_create(&t, nullptr, Body, nullptr);\n}\n"
           "class Completer {\n    void Queue() { std::thread{[] { }}.detach(); }\n    std::thread thread_;\n};\n"}},
         "Forms.cpp: `Forms::Go`",
         "platform/b/Forms.cpp:1: `thread_(` in `Forms::Forms` (Forms.cpp) is not on the map's threads\n"
         "platform/b/Forms.cpp:10: `std::thread{` in `Completer::Queue` (Forms.cpp) is not on the map's threads\n"},
        {"callbacks of the MIDI systems, libjack's message functions and signal handlers, but not the system's own "
         "dispositions",
         {{"programs/simsynthd.cpp",
           "void Main()\n{\n    std::signal(SIGPIPE, SIG_IGN);\n    std::signal(SIGTERM, OnSignal);\n"
           "    in->setCallback(OnMidiIn, &inbox);\n    action.sa_handler = OnHangup;\n"
           "    jack_set_process_callback(client, State::OnProcess, state);\n"
           "    jack_set_error_function(JackErrorText);\n    jack_set_info_function(JackInfoText);\n}\n"}},
         "simsynthd.cpp: `OnSignal`, `JackOutDevice::OnProcess`, `JackInfoText`",
         "programs/simsynthd.cpp:5: `setCallback(OnMidiIn` in `Main` (simsynthd.cpp) is not on the map's "
         "threads\n"
         "programs/simsynthd.cpp:6: `sa_handler = OnHangup` in `Main` (simsynthd.cpp) is not on the map's threads\n"
         "programs/simsynthd.cpp:8: `jack_set_error_function(JackErrorText` in `Main` (simsynthd.cpp) is not on the "
         "map's threads\n"},
        {"what comments and texts say starts nothing",
         {{"platform/c/Font.cpp",
           "// std::thread( in a comment\nconst char* k = \"std::async(\";\n"
           "/* pthread_create( */ void F() { }\n"}},
         "",
         ""},
    };
    for (const CListCase& c : cases)
        EXPECT_EQ(Report(maptest::UnlistedThreadStarts(Sources(c), c.map), "threads"), c.expected) << c.what;
}

// The services' and hooks' check on small sources: every installed service
// of a file and every hook a higher folder installs is found.
TEST(Layering, AServiceOrHookTheMapLeavesOutIsNamedWhereItIsMade)
{
    const std::string lowerHooks =
        "using ThreadMessageHandler = std::function<void(const Message&)>;\n"
        "ThreadMessageHandler SetThreadMessageHandler(ThreadMessageHandler handler);\n"
        "void SetDesktopLossReport(std::function<std::string()> report);\n"
        "using WindowListSource = std::vector<CListedWindow> (*)();\nvoid SetWindowListSource(WindowListSource s);\n";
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
        {"hooks a higher folder installs: callbacks by any name, an interface, another layer's object",
         {{"platform/windows/MessageQueue.h", lowerHooks},
          {"synth/flash/BankTransfer.h",
           "class CBankTransfer {\n    void SetDocuments(CTransferDocumentsInterface* documents) { }\n};\n"},
          {"synth/link/PortManager.h", "class CPortManager final {\n};\n"},
          {"editor/patches/PatchManager.h",
           "class CPatchManager {\n    void SetPortManager(CPortManager* ports) { ports_ = ports; }\n"
           "    void SetClip(const CPortManager* ports);\n    void SetName(const std::string& name);\n};\n"},
          {"framework/application/Application.cpp",
           "void CApplication::Start()\n{\n    platform::SetThreadMessageHandler(Held);\n"
           "    SetWindowListSource(Listed);\n}\n"},
          {"programs/Run.cpp", "void Run() { platform::SetDesktopLossReport(Report); }\n"},
          {"synth/link/Synth.cpp", "void CSynth::Make() { transfer_->SetDocuments(&documents_); }\n"},
          {"editor/app/EditorApp.cpp",
           "void CEditorApp::Init()\n{\n    patches_->SetPortManager(ports_.get());\n    patches_->SetClip(p);\n"
           "    patches_->SetName(\"x\");\n}\n"}},
         "`platform::SetThreadMessageHandler`, `SetWindowListSource`",
         "programs/Run.cpp:1: hook `SetDesktopLossReport` (platform/windows/MessageQueue.h) is not on the map's "
         "services\n"
         "synth/link/Synth.cpp:1: hook `SetDocuments` (synth/flash/BankTransfer.h) is not on the map's services\n"
         "editor/app/EditorApp.cpp:3: hook `SetPortManager` (editor/patches/PatchManager.h) is not on the map's "
         "services\n"},
        {"a hook called only beside its header is no hook from above",
         {{"platform/windows/MessageQueue.h", lowerHooks},
          {"platform/windows/MessageQueue.cpp", "void Reset() { SetThreadMessageHandler(nullptr); }\n"}},
         "",
         ""},
    };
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

TEST(Layering, ATopFolderMissingFromTheMapIsNamed)
{
    testsupport::TempDir top;
    WriteFile(top.Path() / "synth/link/Synth.h", "");
    WriteFile(top.Path() / "patch/Patch.h", "");
    const maptest::CCodeIndex code(top.Path());
    EXPECT_EQ(maptest::UnnamedTopFolders(code, "| `synth/` | the link |\n"), std::vector<std::string>{"patch/"});
    EXPECT_EQ(maptest::UnnamedTopFolders(code, "patch/   the document\nsynth/   the link\n"),
              std::vector<std::string>{});
}
