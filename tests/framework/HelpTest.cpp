/*
 * Tests how the help module finds its guide and answers requests. It maps an executable's path to
 * a guide folder, and maps a help request to a file URL through the topic map beside the guide's
 * first page. It then either hands the request to a viewer or shows an alert. SetHelpFilePath sets
 * the guide path that later ShowHelpTopic, ShowHelpFinder, ShowHelpOnHelp and CloseHelp calls use,
 * so each test sets it before asking. CHelpRecorder and CAlertRecorder capture viewer requests and
 * shown alerts for the checks; a CHelpRecorder built with false makes starting a viewer fail.
 */
#include "framework/alerts/AlertHook.h"
#include "tests/support/HelpRecorder.h"
#include "tests/support/AlertRecorder.h"
#include "framework/base/Exceptions.h"
#include "framework/application/Help.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace NSHarrowen;

TEST(Help, FileLiesBesideTheExecutable)
{
    // The guide folder is the executable's file name plus "-help", holding index.html.
    EXPECT_EQ(HelpFilePathFor("/opt/torvan/patchora"), "/opt/torvan/patchora-help/index.html");
    // A trailing ".exe" is dropped whatever its letter case.
    EXPECT_EQ(HelpFilePathFor("/opt/torvan/Patchora.EXE"), "/opt/torvan/Patchora-help/index.html");
    // A ".exe" in a directory name is left alone.
    EXPECT_EQ(HelpFilePathFor("/opt/.exe/x"), "/opt/.exe/x-help/index.html");
}

// Each request opens a page of the guide at its anchor, as the topic map
// beside the first page says; what the map does not name opens the first page.
TEST(Help, TopicsOpenTheirPageAtTheirAnchor)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.File("My Help"));
    const std::string index = dir.File("My Help/index.html");
    // The map holds one "topic page[#anchor]" pair per line. The comment line, the blank line, the
    // malformed line and the two entries that leave the folder (by ".." or an absolute path) must
    // all be skipped, so only topics 70, 1701 and 1700 are mapped.
    testsupport::WriteFileBytes(dir.File("My Help/topics.map"),
                                "# windows\n"
                                "70 index.html#midi-setup\n"
                                "1701 modules/7-OscA.html#param-1\n"
                                "\n"
                                "5 ../../etc/passwd\n"
                                "6 /etc/passwd\n"
                                "nonsense line\n"
                                "1700 modules/7-OscA.html\n");
    // The space in the folder name is percent-encoded in the URL, so the expected base has %20
    // while the file paths keep the space.
    const std::string base = "file://" + dir.File("My%20Help/");
    struct Case {
        CHelpRequest::EKind kind;
        uint32_t topic;
        std::string url;
    } const cases[] = {
        {CHelpRequest::EKind::Finder, 0, base + "index.html"},
        {CHelpRequest::EKind::HelpOnHelp, 0, base + "index.html#using-help"},
        {CHelpRequest::EKind::Topic, 70, base + "index.html#midi-setup"},
        {CHelpRequest::EKind::Topic, 1701, base + "modules/7-OscA.html#param-1"},
        {CHelpRequest::EKind::Topic, 1700, base + "modules/7-OscA.html"},
        {CHelpRequest::EKind::Topic, 4711, base + "index.html"}, // not in the map
        {CHelpRequest::EKind::Topic, 5, base + "index.html"},    // out of the help's folder
        {CHelpRequest::EKind::Topic, 6, base + "index.html"},
    };
    // Finder and HelpOnHelp ignore the topic: the first opens the first page and the second its
    // using-help anchor. Topics 5 and 6 fall back to the first page just like the unmapped 4711.
    for (const Case& c : cases)
        EXPECT_EQ(HelpUrlFor({c.kind, c.topic, index}), c.url) << c.topic;
    // Without a map every topic opens the first page.
    EXPECT_EQ(HelpUrlFor({CHelpRequest::EKind::Topic, 70, dir.File("index.html")}), "file://" + dir.File("index.html"));
}

TEST(Help, MissingFileShowsTheAlert)
{
    testsupport::TempDir dir;
    // none.hlp is never written, so every request finds no guide.
    SetHelpFilePath(dir.File("none.hlp"));
    testsupport::CAlertRecorder alerts;
    testsupport::CHelpRecorder help;
    ShowHelpTopic(30);
    ShowHelpFinder();
    // A missing guide stops each request before the viewer; each of the two requests shows its own
    // alert.
    EXPECT_TRUE(help.Requests().empty());
    ASSERT_EQ(alerts.Alerts().size(), 2u);
    EXPECT_EQ(alerts.Alerts()[0].id, kHelpFileAlert);
    EXPECT_EQ(alerts.Alerts()[0].text, "[STOP]Could not open help file.[OK]");
    CloseHelp(); // never opened: nothing to close
    EXPECT_TRUE(help.Requests().empty());
}

TEST(Help, RequestsGoToTheViewer)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("p.hlp"), "help");
    SetHelpFilePath(dir.File("p.hlp"));
    testsupport::CAlertRecorder alerts;
    {
        // Scoped so this recorder is gone before the failing one below takes over.
        testsupport::CHelpRecorder help;
        ShowHelpTopic(40);
        ShowHelpOnHelp();
        CloseHelp();
        ASSERT_EQ(help.Requests().size(), 3u);
        EXPECT_EQ(help.Requests()[0].kind, CHelpRequest::EKind::Topic);
        EXPECT_EQ(help.Requests()[0].topic, 40u);
        EXPECT_EQ(help.Requests()[0].file, dir.File("p.hlp"));
        EXPECT_EQ(help.Requests()[1].kind, CHelpRequest::EKind::HelpOnHelp);
        // Unlike the missing-guide case, CloseHelp here sends a Quit, since requests went out
        // before it.
        EXPECT_EQ(help.Requests()[2].kind, CHelpRequest::EKind::Quit);
    }
    EXPECT_TRUE(alerts.Alerts().empty());
    // No viewer could be started: the alert names the guide, which is there.
    testsupport::CHelpRecorder failing(false);
    // The guide exists but no viewer starts, so the no-viewer alert is shown and names the guide's
    // path.
    ShowHelpTopic(1);
    ASSERT_EQ(alerts.Alerts().size(), 1u);
    EXPECT_EQ(alerts.Alerts()[0].id, kNoHelpViewerAlert);
    EXPECT_EQ(alerts.Alerts()[0].text,
              "[STOP]No program could show the help pages (install xdg-utils and a web "
              "browser). The guide is at " +
                  dir.File("p.hlp") + "[OK]");
}

// A guide deep in a user's folders is named whole, past any length an
// alert once cut its arguments to.
TEST(Help, TheAlertNamesALongPathWhole)
{
    testsupport::TempDir dir;
    const std::string folder = dir.File("Gérard's synthesizer manuals and patches, kept since 2003/Patchora-help");
    std::filesystem::create_directories(folder);
    const std::string index = folder + "/index.html";
    testsupport::WriteFileBytes(index, "help");
    SetHelpFilePath(index);
    testsupport::CAlertRecorder alerts;
    testsupport::CHelpRecorder failing(false);
    ShowHelpFinder();
    ASSERT_EQ(alerts.Alerts().size(), 1u);
    const testsupport::CAlertRecorder::Shown& shown = alerts.Alerts()[0];
    // Guards the premise: the path must pass 64 characters for the test to prove anything.
    ASSERT_GT(index.size(), 64u);
    // The whole path reaches the alert as its single argument.
    EXPECT_EQ(shown.args, std::vector<std::string>{index});
    EXPECT_NE(shown.text.find("The guide is at " + index + "[OK]"), std::string::npos) << shown.text;
}
