// The editor's help as a person reaches it: the Help menu, F1 over a patch
// window and the Help entry of a module's menu open the guide built beside
// the program, at the topic's anchor, through the desktop's opener (here a
// script standing in for it).
#include "tests/editor/EditorFixture.h"

#include "dialogs/browser/Browser.h"
#include "editor/app/EditorCommands.h"
#include "editor/floaters/DialogNotes.h"
#include "editor/floaters/KeyboardFloater.h"
#include "editor/floaters/KnobFloater.h"
#include "editor/floaters/WindowToggler.h"
#include "editor/floaters/WindowTogglerEx.h"
#include "editor/windows/PatchView.h"
#include "framework/application/Help.h"
#include "framework/files/FileSpec.h"
#include "modules/ModuleAbbreviations.h"
#include "modules/ModuleCatalogueContent.h"
#include "panels/items/PnlControl.h"
#include "panels/panel/Module.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"
#include "platform/input/Keys.h"
#include "tests/support/PopupMenuRecorder.h"
#include "platform/system/DesktopOpen.h"
#include "platform/windows/Window.h"
#include "simulator/SimPatchFile.h"
#include "tests/support/RecordingOpener.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace editortest {
namespace {

constexpr uint8_t kOscA = 7;
constexpr const char* kNoViewer =
    "No program could show the help pages (install xdg-utils and a web browser). The guide is at ";

class EditorHelpTest : public EditorTest {
protected:
    // The test program lies elsewhere than Patchora: it reads the help built beside it.
    void LaunchWithHelp()
    {
        Launch();
        NSHarrowen::SetHelpFilePath(TORVAN_HELP_INDEX);
    }

    static std::string Url(const std::string& pageAndAnchor)
    {
        return "file://" + (std::filesystem::path(TORVAN_HELP_INDEX).parent_path() / pageAndAnchor).string();
    }

    // The page of a URL holds the anchor it points at.
    static void ExpectAnchorExists(const std::string& url)
    {
        const size_t hash = url.find('#');
        const std::string file = url.substr(7, hash == std::string::npos ? std::string::npos : hash - 7);
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        if (hash == std::string::npos)
            return;
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("id=\"" + url.substr(hash + 1) + "\""), std::string::npos) << url;
    }

    // Notes what the last request opened. Each opener runs as a process of
    // its own: awaited before the next is asked, they note in the order asked.
    void TakeOpened(std::vector<std::string>& urls)
    {
        for (const std::string& url : opener.Take(1))
            urls.push_back(url);
    }

    // A patch of one OscA ("Osc1", the poly area's module 1) opened from its
    // file into a window, with the help beside the program.
    void OpenOscPatch(CPatchView*& window, CModule*& module)
    {
        sim::SimPatch file;
        sim::SimModule osc;
        osc.type = kOscA;
        osc.name = "Osc1";
        osc.params = {64, 64, 64, 64, 0, 0, 0, 0, 0, 0};
        file.areas[1].modules[1] = osc;
        const std::filesystem::path path = folder.Path() / "Lead.pch";
        sim::WritePatchFile(path, file);
        LaunchWithHelp();
        ASSERT_TRUE(app->OpenPath(path.string()));
        Step(200);
        ASSERT_EQ(Patches().size(), 1u);
        CPatch* patch = Patches().front();
        window = dynamic_cast<CPatchView*>(patch->GetWindow());
        ASSERT_NE(window, nullptr);
        module = dynamic_cast<CModule*>(patch->GetArea(1)->FindModule(1));
        ASSERT_NE(module, nullptr);
    }

    // F1 with the pointer over the main window's empty space.
    void PressF1OverFrame()
    {
        const platform::WindowHandle frame = app->GetFrameHandle();
        const platform::Rect client = platform::GetClientRect(frame);
        desktop.Host().MoveMouse(platform::ClientToScreen(frame, {client.right / 2, client.bottom / 2}));
        desktop.Host().PressKey(platform::kVKF1);
        desktop.Host().ReleaseKey(platform::kVKF1);
    }

    // The name the row of a module page's anchor gives its parameter.
    static std::string RowName(const std::string& url)
    {
        const size_t hash = url.find('#');
        std::ifstream in(url.substr(7, hash - 7));
        std::stringstream text;
        text << in.rdbuf();
        const std::string row = "<tr id=\"" + url.substr(hash + 1) + "\"><td>";
        const size_t at = text.str().find(row);
        if (at == std::string::npos)
            return {};
        const size_t name = text.str().find("<td>", at + row.size()) + 4;
        return text.str().substr(name, text.str().find("</td>", name) - name);
    }

    testsupport::RecordingOpener opener{folder.Path()};
};

TEST_F(EditorHelpTest, TheHelpMenuOpensTheGuideAndItsPageOnHelp)
{
    LaunchWithHelp();
    std::vector<std::string> urls;
    Choose(editorcommands::kHelpContents);
    Step(50);
    TakeOpened(urls);
    Choose(editorcommands::kUsingHelp);
    Step(50);
    TakeOpened(urls);
    ASSERT_EQ(urls, (std::vector<std::string>{Url("index.html"), Url("index.html#using-help")}));
    for (const std::string& url : urls)
        ExpectAnchorExists(url);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EditorHelpTest, F1AndThePanelMenusOpenTheFocusedParameterTheModuleTypeAndTheControl)
{
    CPatchView* window = nullptr;
    CModule* module = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenOscPatch(window, module));

    // F1 over the patch window: its focused parameter (a fresh patch's focus
    // is the first morph group knob).
    const NSHarrowen::CRect client = window->GetClientRect();
    desktop.Host().MoveMouse(platform::ClientToScreen(window->GetHandle(), {client.right / 2, client.bottom / 2}));
    std::vector<std::string> urls;
    desktop.Host().PressKey(platform::kVKF1);
    desktop.Host().ReleaseKey(platform::kVKF1);
    Step(50);
    TakeOpened(urls);

    // The module's menu (on its title): the page of its type; a knob's menu
    // (Freq fine, the second parameter): its row on that page.
    const NSHarrowen::CRect frame = module->GetFrame();
    testsupport::CPopupMenuRecorder menus;
    for (const platform::Point at :
         {platform::Point{frame.left + 40, frame.top + 6}, platform::Point{frame.left + 120, frame.top + 40}}) {
        menus.Answer("Help");
        desktop.Host().Click(platform::ClientToScreen(window->GetHandle(), at), 2);
        Step(50);
        TakeOpened(urls);
    }
    ASSERT_EQ(menus.ShownMenus().size(), 2u);
    ASSERT_EQ(urls,
              (std::vector<std::string>{Url("index.html#morph-groups"), Url("modules/7-OscA.html#module"),
                                        Url("modules/7-OscA.html#param-2")}));
    for (const std::string& url : urls)
        ExpectAnchorExists(url);
    EXPECT_TRUE(alerts.empty());
}

// F1 in each floater, the browser too, opens the floater's own section of
// the guide, as the guide says: clicked on its caption and the key pressed
// with the pointer over its middle.
TEST_F(EditorHelpTest, F1InEachFloaterOpensItsOwnSection)
{
    LaunchWithHelp();
    const struct {
        uint32_t command;
        std::function<NSHarrowen::CABCWindow*()> get;
        const char* anchor;
    } cases[] = {
        {editorcommands::kKnobFloater, [] { return CWindowToggler<CKnobFloater>::Get(); }, "knob-floater"},
        {editorcommands::kKeyboardFloater, [] { return CWindowToggler<CKeyboardFloater>::Get(); }, "keyboard-floater"},
        {editorcommands::kNotesFloater, [] { return CWindowToggler<CDialogNotes>::Get(); }, "notes-floater"},
        {editorcommands::kBrowser, [] { return CWindowTogglerEx<CBrowser>::Get(); }, "browser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        Choose(c.command);
        Step(50);
        NSHarrowen::CABCWindow* floater = c.get();
        ASSERT_NE(floater, nullptr);
        const platform::Rect frame = platform::GetWindowRect(floater->GetHandle());
        desktop.Host().Click({frame.left + 20, frame.top + floater->GetBorderHeight() + 6});
        desktop.Host().MoveMouse({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
        desktop.Host().PressKey(platform::kVKF1);
        desktop.Host().ReleaseKey(platform::kVKF1);
        Step(50);
        std::vector<std::string> urls;
        TakeOpened(urls);
        ASSERT_EQ(urls, std::vector<std::string>{Url(std::string("index.html#") + c.anchor)});
        ExpectAnchorExists(urls[0]);
        Choose(c.command);
        Step(50);
    }
    EXPECT_TRUE(alerts.empty());
}

// The help a control's menu opens names its parameter as the knob floater
// does, in whole words ("Freq coarse", "Pulse width"), not cut to the
// synthesizer's ten letters; every module page does.
TEST_F(EditorHelpTest, AControlsHelpNamesItsParameterInWholeWordsAsTheKnobFloaterDoes)
{
    CPatchView* window = nullptr;
    CModule* module = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenOscPatch(window, module));
    testsupport::CPopupMenuRecorder menus;
    for (const auto& [param, name] : {std::pair<uint8_t, const char*>{0, "Freq coarse"}, {3, "Pulse width"}}) {
        SCOPED_TRACE(name);
        const NSHarrowen::CRect knob = module->GetControl(param)->GetFrame();
        menus.Answer("Help");
        desktop.Host().Click(
            platform::ClientToScreen(window->GetHandle(), {(knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2}),
            2);
        Step(50);
        std::vector<std::string> urls;
        TakeOpened(urls);
        ASSERT_EQ(urls, (std::vector<std::string>{Url("modules/7-OscA.html#param-" + std::to_string(param + 1))}));
        EXPECT_EQ(RowName(urls[0]), name);
    }

    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    for (unsigned id = 1; id < CModuleCatalogue::kTypeSlots; ++id) {
        const CBuildModule* builder = catalogue.FindBuilder(static_cast<uint8_t>(id));
        for (uint8_t p = 0; builder && p < builder->GetParamCount(); ++p) {
            std::ifstream map(std::filesystem::path(TORVAN_HELP_INDEX).parent_path() / "topics.map");
            std::string url;
            for (std::string line; std::getline(map, line);)
                if (line.rfind(std::to_string(builder->GetParamHelpTopic(p)) + " ", 0) == 0)
                    url = Url(line.substr(line.find(' ') + 1));
            EXPECT_EQ(RowName(url), WholeName(builder->GetParamName(p))) << url;
        }
    }
}

// A desktop without an opener: Help > Contents and F1 both say that nothing
// can show the guide and where it lies, not that it is missing; asking does
// not hold the window (each alert is there after the few steps of the loop
// that follow the key).
TEST_F(EditorHelpTest, WithoutAnOpenerTheMenuAndF1NameTheGuidesPath)
{
    LaunchWithHelp();
    setenv(platform::kOpenerVariable, (folder.Path() / "no-such-opener").c_str(), 1);
    const std::string expected = kNoViewer + std::string(TORVAN_HELP_INDEX);
    Choose(editorcommands::kHelpContents);
    Step(50);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(expected), std::string::npos) << alerts[0];

    PressF1OverFrame();
    Step(50);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].find(expected), std::string::npos) << alerts[1];
    EXPECT_TRUE(opener.Opened().empty());
}

// xdg-open is there but finds no browser: it ends with status 3 after it
// was started. Help > Contents and F1 then say so as when no opener could
// start, once each, and ask again starts the opener again.
TEST_F(EditorHelpTest, AnOpenerThatFailsAfterItStartedNamesTheGuidesPathForTheMenuAndF1)
{
    LaunchWithHelp();
    const std::filesystem::path failing = folder.Path() / "failing-opener.sh";
    std::ofstream(failing) << "#!/bin/sh\necho \"$1\" >> '" << (folder.Path() / "asked.txt").string()
                           << "'\necho 'xdg-open: no method available for opening' >&2\nexit 3\n";
    std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
    setenv(platform::kOpenerVariable, failing.c_str(), 1);
    const std::string expected = kNoViewer + std::string(TORVAN_HELP_INDEX);
    // The opener ends on its own time: the editor tells when it has.
    const auto stepUntilAlerts = [this](size_t count) {
        for (int i = 0; i < 500 && alerts.size() < count; ++i) {
            Step(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };

    Choose(editorcommands::kHelpContents);
    stepUntilAlerts(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(expected), std::string::npos) << alerts[0];

    PressF1OverFrame();
    stepUntilAlerts(2);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].find(expected), std::string::npos) << alerts[1];
    Step(200);
    EXPECT_EQ(alerts.size(), 2u);
    std::ifstream asked(folder.Path() / "asked.txt");
    std::string first, second;
    std::getline(asked, first);
    std::getline(asked, second);
    EXPECT_EQ(first, Url("index.html"));
    EXPECT_EQ(second.rfind(Url("index.html"), 0), 0u) << second;
}

// xdg-open takes seconds to find no browser: from F1 until it has ended the
// wait shows (the pointer moved over the window keeps it), then the alert
// comes, its text from its first word.
TEST_F(EditorHelpTest, WhileTheOpenerLooksForABrowserTheWaitShowsAndTheAlertFollows)
{
    LaunchWithHelp();
    const std::filesystem::path slow = folder.Path() / "slow-failing-opener.sh";
    std::ofstream(slow) << "#!/bin/sh\nsleep 1\necho 'xdg-open: no method available for opening' >&2\nexit 3\n";
    std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
    setenv(platform::kOpenerVariable, slow.c_str(), 1);

    PressF1OverFrame();
    Step(50);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(desktop.Host().Cursor(), platform::CursorShape::Wait) << "nothing shows that help is on its way";
    const platform::WindowHandle frame = app->GetFrameHandle();
    const platform::Rect client = platform::GetClientRect(frame);
    desktop.Host().MoveMouse(platform::ClientToScreen(frame, {client.right / 2 + 20, client.bottom / 2 + 10}));
    Step(50);
    EXPECT_EQ(desktop.Host().Cursor(), platform::CursorShape::Wait) << "the pointer's move took the wait away";

    for (int i = 0; i < 500 && alerts.empty(); ++i) {
        Step(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind(kNoViewer, 0), 0u) << "[" << alerts[0] << "]";
    Step(50);
    EXPECT_NE(desktop.Host().Cursor(), platform::CursorShape::Wait);
}

// Every topic the editor can ask for has its place in the guide: each
// window's, each module type's and each parameter's, and each place the map
// names exists.
TEST_F(EditorHelpTest, EveryTopicLeadsToAnAnchorOfTheGuide)
{
    std::map<uint32_t, std::string> map;
    std::ifstream in(std::filesystem::path(TORVAN_HELP_INDEX).parent_path() / "topics.map");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        uint32_t topic = 0;
        std::string place;
        if (line.empty() || line[0] == '#' || !(fields >> topic >> place))
            continue;
        EXPECT_TRUE(map.emplace(topic, place).second) << "topic " << topic << " twice";
    }
    std::vector<uint32_t> wanted{10, 20, 30, 40, 60, 70, 80};
    const CModuleCatalogue& catalogue = GetSharedModuleCatalogue();
    unsigned types = 0;
    for (unsigned id = 1; id < CModuleCatalogue::kTypeSlots; ++id) {
        const CBuildModule* builder = catalogue.FindBuilder(static_cast<uint8_t>(id));
        if (!builder)
            continue;
        ++types;
        wanted.push_back(builder->GetHelpTopic());
        for (uint8_t p = 0; p < builder->GetParamCount(); ++p)
            wanted.push_back(builder->GetParamHelpTopic(p));
    }
    EXPECT_EQ(types, 109u);
    for (const uint32_t topic : wanted)
        EXPECT_TRUE(map.count(topic)) << "topic " << topic << " has no place in the guide";
    for (const auto& [topic, place] : map)
        ExpectAnchorExists(Url(place));
}

} // namespace
} // namespace editortest
