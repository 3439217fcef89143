// Names handed to the running editor by a second start: a real second
// process (this test program started again), as a shell starts Patchora in
// another folder while the editor runs.
#include "tests/editor/EditorFixture.h"

#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "framework/alerts/AlertBox.h"
#include "framework/application/SingleInstance.h"
#include "framework/application/StartupRecord.h"
#include "patch/area/PatchBackground.h"
#include "patch/document/Patch.h"
#include "platform/system/SharedInstanceBlock.h"
#include "synth/molecules/ModuleMolecules.h"
#include "tests/support/ScopedProcess.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace NSHarrowen;

namespace editortest {

namespace {

constexpr const char* kKeyVariable = "TORVAN_HANDOVER_TEST_KEY";
constexpr const char* kFolderVariable = "TORVAN_HANDOVER_TEST_FOLDER";
constexpr const char* kNamesVariable = "TORVAN_HANDOVER_TEST_NAMES";

// The editor as the running copy, with a shared block of the test's own.
class HandOverTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Short: the wake socket's name has to fit an address.
        static int tests = 0;
        key_ = "handover" + std::to_string(getpid()) + "-" + std::to_string(++tests);
        UseSharedInstanceKey(key_);
        ASSERT_TRUE(ClaimFirstInstance());
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        ReleaseFirstInstance();
        UseSharedInstanceKey({});
        platform::CSharedInstanceBlock::Remove(key_);
    }

    void LaunchRunningCopy()
    {
        Launch();
        GetSharedInstanceBlock().SetFrame(app->GetFrameHandle());
    }

    // `Patchora NAMES...` started in `where`: a second start.
    pid_t StartSecond(const std::string& where, const std::vector<std::string>& names) const
    {
        std::string list;
        for (const std::string& name : names)
            list += name + '\n';
        return testsupport::StartTiedProcess(
            {"/proc/self/exe", "--gtest_filter=HandOverChild.DISABLED_Start", "--gtest_also_run_disabled_tests"},
            {std::string(kKeyVariable) + "=" + key_, std::string(kFolderVariable) + "=" + where,
             std::string(kNamesVariable) + "=" + list});
    }

    // A patch file of two oscillators, named after the file.
    void WritePatch(const std::string& path) const
    {
        CPatch patch;
        patch.ApplyModuleNew(CMModuleNew(1, 1, 7, 0, 0, "Osc1"));
        patch.ApplyModuleNew(CMModuleNew(1, 2, 7, 0, 4, "Osc2"));
        patch.ClearChangeFlags();
        patch.SetName(std::filesystem::path(path).stem().string());
        ASSERT_TRUE(patch.SaveToFile(CFileSpec(path)));
    }

    // The shown patch of that name, or null.
    CPatch* Shown(const std::string& name) const
    {
        for (CPatch* patch : Patches())
            if (patch->HasWindow() && patch->GetName() == name)
                return patch;
        return nullptr;
    }

    std::string key_;
};

// Is an alert box up?
bool AlertShowing()
{
    for (int i = 0; i < CountWindows(); ++i)
        if (dynamic_cast<CAlertBox*>(GetWindowAt(i)) && !GetWindowAt(i)->IsMarkedForDeletion())
            return true;
    return false;
}

} // namespace

// The second copy: `program NAMES...` run in the folder given, ending with
// what the program's start gives back (0 once the names were handed over).
TEST(HandOverChild, DISABLED_Start)
{
    UseSharedInstanceKey(std::getenv(kKeyVariable));
    if (chdir(std::getenv(kFolderVariable)) != 0)
        std::_Exit(12);
    std::vector<std::string> words{"Patchora"};
    const std::string names = std::getenv(kNamesVariable);
    for (size_t at = 0; at < names.size();) {
        const size_t end = names.find('\n', at);
        words.push_back(names.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const int result = RunProgramMain(static_cast<int>(argv.size()), argv.data(), [](CStartupRecord&) { return 11; });
    std::_Exit(result);
}

// A second start from another folder while the alert of a file that could
// not be opened (or opened only in part) is up: its file opens once the
// alert is closed.
TEST_F(HandOverTest, ANameHandedOverWhileAnOpeningsAlertIsUpOpensOnceTheAlertCloses)
{
    LaunchRunningCopy();
    const std::string elsewhere = folder.File("elsewhere");
    std::filesystem::create_directories(elsewhere);
    WritePatch(folder.File("Whole.pch"));
    // Broken off before its second module: opens with the first, then says so.
    const std::string whole = testsupport::ReadFileBytes(folder.File("Whole.pch"));
    const size_t first = whole.find("[ModuleDump]\r\n1 \r\n1 ");
    ASSERT_NE(first, std::string::npos);
    testsupport::WriteFileBytes(folder.File("Cut.pch"), whole.substr(0, whole.find("\r\n2 ", first + 18)));

    const struct {
        const char* file;
        const char* alert;
    } cases[] = {
        {"Missing.pch", "Can't load file. Can't Open file"},
        {"Cut.pch", "File load problems. File Corrupt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string handed = std::string("E") + c.file;
        WritePatch(elsewhere + "/" + handed);
        alerts.clear();
        pid_t second = 0;
        int status = -1;
        int ticksAfter = 0;
        // Held open until the second start has ended and the running copy
        // has taken its names, then for ten ticks more.
        holdBoxes = [&] {
            if (!AlertShowing() || ticksAfter >= 10)
                return false;
            if (second == 0)
                second = StartSecond(elsewhere, {handed});
            if (status < 0) {
                usleep(2000); // the second start runs in real time
                if (waitpid(second, &status, WNOHANG) != second)
                    status = -1;
                return true;
            }
            if (!GetSharedInstanceBlock().IsHandOverLocked())
                ++ticksAfter;
            return true;
        };
        ASSERT_TRUE(app->OpenPath(folder.File(c.file)));
        Step(200);
        holdBoxes = nullptr;
        ASSERT_GT(second, 0) << "no alert came";
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the second start did not hand over";
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(c.alert), std::string::npos) << alerts[0];
        Step(200);
        EXPECT_NE(Shown(std::filesystem::path(handed).stem().string()), nullptr)
            << handed << " handed over while the alert was up did not open";
        UpdateMenus();
        if (IsEnabled(editorcommands::kCloseAll))
            Choose(editorcommands::kCloseAll);
        Step(100);
    }
}

} // namespace editortest
