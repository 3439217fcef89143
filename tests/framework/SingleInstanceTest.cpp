#include "framework/base/Exceptions.h"
#include "framework/application/SingleInstance.h"
#include "framework/application/StartupRecord.h"
#include "platform/system/Clock.h"
#include "platform/system/ScopedClock.h"
#include "platform/system/VirtualClock.h"
#include "platform/system/SharedInstanceBlock.h"
#include "platform/system/InstanceWakeListener.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScopedProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace NSHarrowen;

namespace {

// Second copies are real processes: this test program started again to run
// one of the child cases below, with the key and its argument in the environment.
pid_t StartCopy(const std::string& mode, const std::string& key, const std::string& argument = {})
{
    setenv("TORVAN_INSTANCE_TEST_KEY", key.c_str(), 1);
    setenv("TORVAN_INSTANCE_TEST_ARG", argument.c_str(), 1);
    return testsupport::StartTiedProcess(
        {"/proc/self/exe", "--gtest_filter=InstanceChild.DISABLED_" + mode, "--gtest_also_run_disabled_tests"});
}

int WaitCopy(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunCopy(const std::string& mode, const std::string& key, const std::string& argument = {})
{
    return WaitCopy(StartCopy(mode, key, argument));
}

std::string ChildKey()
{
    return getenv("TORVAN_INSTANCE_TEST_KEY");
}
std::string ChildArgument()
{
    return getenv("TORVAN_INSTANCE_TEST_ARG");
}

// A fresh key and runtime folder per test, so tests never meet a real copy.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        key_ =
            "test" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        UseSharedInstanceKey(key_);
    }
    void TearDown() override
    {
        ReleaseFirstInstance();
        UseSharedInstanceKey({});
        platform::CSharedInstanceBlock::Remove(key_);
    }
    std::string key_;
    testsupport::ScopedConfigHome home_;
};

int forwardedEntryCalls = 0;
int CountingEntry(CStartupRecord&)
{
    ++forwardedEntryCalls;
    return 0;
}

} // namespace

// --- the second copies ---

TEST(InstanceChild, DISABLED_Start)
{
    UseSharedInstanceKey(ChildKey());
    const std::string argument = ChildArgument();
    const char* argv[] = {"program", argument.c_str()};
    RunProgramMain(argument.empty() ? 1 : 2, argv, CountingEntry);
    std::_Exit(forwardedEntryCalls == 0 ? 10 : 11); // 10: handed over, 11: ran as the first copy
}

// The argument split at its blanks, as a shell passes an unquoted name.
TEST(InstanceChild, DISABLED_StartWithWords)
{
    UseSharedInstanceKey(ChildKey());
    std::vector<std::string> words{"program"};
    const std::string argument = ChildArgument();
    for (size_t at = 0; at <= argument.size();) {
        const size_t blank = std::min(argument.find(' ', at), argument.size());
        words.push_back(argument.substr(at, blank - at));
        at = blank + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    RunProgramMain(static_cast<int>(argv.size()), argv.data(), CountingEntry);
    std::_Exit(forwardedEntryCalls == 0 ? 10 : 11);
}

// Started in the folder its argument names, with names relative to it.
TEST(InstanceChild, DISABLED_StartInFolder)
{
    UseSharedInstanceKey(ChildKey());
    if (chdir(ChildArgument().c_str()) != 0)
        std::_Exit(12);
    // The last two words: a name with a blank, split by the shell.
    const char* argv[] = {"program", "Rel.pch", "sub/B.pch", "/abs/C.pch", "my", "patch.pch"};
    RunProgramMain(6, argv, CountingEntry);
    std::_Exit(forwardedEntryCalls == 0 ? 10 : 11);
}

// Ends with what the program's start gives back.
TEST(InstanceChild, DISABLED_StartGivingItsResult)
{
    UseSharedInstanceKey(ChildKey());
    const std::string argument = ChildArgument();
    const char* argv[] = {"program", argument.c_str()};
    std::_Exit(RunProgramMain(2, argv, CountingEntry));
}

TEST(InstanceChild, DISABLED_DieWhileRunning)
{
    UseSharedInstanceKey(ChildKey());
    const char* argv[] = {"program"};
    RunProgramMain(1, argv, [](CStartupRecord&) -> int {
        GetSharedInstanceBlock().SetFrame(0x1234);
        std::_Exit(3); // ends abnormally: nothing is released
    });
    std::_Exit(4);
}

TEST(InstanceChild, DISABLED_ThrowWhileRunning)
{
    UseSharedInstanceKey(ChildKey());
    const char* argv[] = {"program"};
    RunProgramMain(1, argv, [](CStartupRecord&) -> int {
        GetSharedInstanceBlock().SetFrame(0x1234);
        throw XBase();
    });
    const auto& data = GetSharedInstanceBlock().Data();
    std::_Exit(data.running == 0 && data.frame == 0 ? 5 : 6);
}

// --- the running copy ---

TEST_F(SingleInstance, SecondStartHandsItsCommandLineToTheRunningCopy)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(RunCopy("Start", key_, "/tmp/some file.txt"), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_TRUE(GetSharedInstanceBlock().IsHandOverLocked());
    EXPECT_EQ(TakeForwardedCommandLine(), "\"/tmp/some file.txt\"");
    EXPECT_FALSE(GetSharedInstanceBlock().IsHandOverLocked());
    EXPECT_FALSE(TakeInstanceWake());
}

// The running copy works in a folder of its own: the names come whole.
TEST_F(SingleInstance, SecondStartFromAnotherFolderHandsOverItsNamesMadeFull)
{
    const testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "other folder");
    const std::string folder = std::filesystem::canonical(dir.Path() / "other folder").string();
    testsupport::WriteFileBytes(folder + "/my patch.pch", "x");
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(RunCopy("StartInFolder", key_, folder), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedCommandLine(),
              "\"" + folder + "/Rel.pch\" \"" + folder + "/sub/B.pch\" /abs/C.pch \"" + folder + "/my patch.pch\"");
}

TEST_F(SingleInstance, SecondStartWithoutArgumentsHandsOverEmptyText)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(RunCopy("Start", key_), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedCommandLine(), "");
}

TEST_F(SingleInstance, SecondStartWaitsUntilTheFrameExists)
{
    ASSERT_TRUE(ClaimFirstInstance());
    const pid_t copy = StartCopy("Start", key_, "/late");
    usleep(300 * 1000);
    EXPECT_FALSE(TakeInstanceWake());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(WaitCopy(copy), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedCommandLine(), "/late");
}

TEST_F(SingleInstance, ThirdStartWaitsUntilTheSecondsTextIsTaken)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    ASSERT_EQ(RunCopy("Start", key_, "/second"), 10);
    const pid_t third = StartCopy("Start", key_, "/third");
    usleep(300 * 1000);
    EXPECT_EQ(TakeForwardedCommandLine(), "/second");
    EXPECT_EQ(WaitCopy(third), 10);
    EXPECT_EQ(TakeForwardedCommandLine(), "/third");
}

TEST_F(SingleInstance, ManyLongPathsAreHandedOverWhole)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    std::string words;
    for (int i = 0; i < 16; ++i)
        words += (i ? " /" : "/") + std::string(4095, static_cast<char>('a' + i));
    ASSERT_EQ(RunCopy("StartWithWords", key_, words), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedCommandLine(), words);
    // The text is taken once.
    EXPECT_EQ(GetSharedInstanceBlock().Data().commandLine[0], '\0');
    EXPECT_FALSE(GetSharedInstanceBlock().IsHandOverLocked());
}

// A line longer than a hand-over holds arrives cut before the character the
// limit falls in, never with a broken character at its end. The second
// start runs on a thread here: its text is more than a program's arguments
// may be.
TEST_F(SingleInstance, ALongerLineIsCutBeforeASplitCharacter)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    const std::string line = "/" + std::string(platform::kInstanceTextMax - 2, 'a') + "\xC3\xA9\xC3\xA9";
    std::thread second([&] { ForwardToRunningInstance(line); });
    bool woken = false;
    for (int polls = 0; !woken && polls < 20000; ++polls) {
        woken = TakeInstanceWake();
        if (!woken)
            usleep(500);
    }
    second.join();
    ASSERT_TRUE(woken);
    const std::string taken = TakeForwardedCommandLine();
    EXPECT_EQ(taken.size(), platform::kInstanceTextMax - 1);
    EXPECT_TRUE(taken == line.substr(0, taken.size())) << "the line's start came altered";
}

TEST_F(SingleInstance, CopyThatDiedCountsAsAbsent)
{
    EXPECT_EQ(RunCopy("DieWhileRunning", key_), 3);
    EXPECT_EQ(GetSharedInstanceBlock().Data().running, 1u); // left set by the dead copy
    EXPECT_FALSE(GetSharedInstanceBlock().IsRunningCopyAlive());
    // A later start runs as the first copy, on a reset block.
    EXPECT_EQ(RunCopy("Start", key_, "x"), 11);
    ASSERT_TRUE(ClaimFirstInstance());
    EXPECT_EQ(GetSharedInstanceBlock().Frame(), 0u);
}

TEST_F(SingleInstance, FailureOfTheFirstCopyResetsTheBlock)
{
    EXPECT_EQ(RunCopy("ThrowWhileRunning", key_), 5);
    EXPECT_TRUE(ClaimFirstInstance());
}

TEST_F(SingleInstance, GivesUpAfterOneHundredTriesWithoutAFrame)
{
    ASSERT_TRUE(ClaimFirstInstance()); // alive, but never shows a frame
    platform::CVirtualClock clock;
    platform::CScopedClock scoped(clock);
    EXPECT_THROW(ForwardToRunningInstance("x"), XBase);
    EXPECT_EQ(clock.Now(), 100u * 50u);
    EXPECT_FALSE(GetSharedInstanceBlock().IsHandOverLocked());
}

// A running copy that takes nothing (here it listens on no socket): the
// second start says on its error output that the names were not handed
// over, and fails, so that its caller knows.
TEST_F(SingleInstance, ASecondStartThatCannotHandOverSaysSoAndFails)
{
    auto running = platform::CSharedInstanceBlock::Open(key_);
    ASSERT_TRUE(running && running->ClaimFirstInstance());
    running->SetFrame(0x100);
    const testsupport::TempDir dir;
    const std::string errors = dir.File("errors");
    setenv("TORVAN_INSTANCE_TEST_KEY", key_.c_str(), 1);
    setenv("TORVAN_INSTANCE_TEST_ARG", "/tmp/E.pch", 1);
    const pid_t copy =
        testsupport::StartTiedProcess({"/proc/self/exe", "--gtest_filter=InstanceChild.DISABLED_StartGivingItsResult",
                                       "--gtest_also_run_disabled_tests"},
                                      {}, errors);
    const int result = WaitCopy(copy);
    EXPECT_NE(result, 0) << "the second start claimed it handed over";
    EXPECT_NE(testsupport::ReadFileBytes(errors).find("did not take the command line"), std::string::npos)
        << testsupport::ReadFileBytes(errors);
    running->ReleaseFirstInstance();
}

TEST_F(SingleInstance, HandOverLockOfACopyThatDiedIsFreed)
{
    ASSERT_TRUE(ClaimFirstInstance());
    platform::CVirtualClock clock(1000);
    platform::CScopedClock scoped(clock);
    ASSERT_TRUE(GetSharedInstanceBlock().TryLockHandOver()); // taken, and never a wake
    EXPECT_FALSE(TakeInstanceWake());
    clock.Advance(1000);
    EXPECT_FALSE(TakeInstanceWake());
    EXPECT_TRUE(GetSharedInstanceBlock().IsHandOverLocked()) << "a hand-over may still be under way";
    clock.Advance(1000);
    EXPECT_FALSE(TakeInstanceWake());
    EXPECT_FALSE(GetSharedInstanceBlock().IsHandOverLocked());
}

TEST_F(SingleInstance, OnlyOneCopyClaims)
{
    auto other = platform::CSharedInstanceBlock::Open(key_);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->ClaimFirstInstance());
    EXPECT_FALSE(ClaimFirstInstance());
    other->ReleaseFirstInstance();
    EXPECT_TRUE(ClaimFirstInstance());
}

TEST_F(SingleInstance, TheBlockIsAPrivateFileMadeByTheFirstCopyAndGoneWithIt)
{
    const std::string block = platform::InstanceRuntimeDirectory() + "torvan-" + key_ + ".block";
    ASSERT_TRUE(ClaimFirstInstance());
    struct stat st { };
    ASSERT_EQ(lstat(block.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, getuid());
    ReleaseFirstInstance();
    EXPECT_NE(lstat(block.c_str(), &st), 0) << "removed when its last program ends";
    // A later start makes it anew and hand-overs work as before.
    UseSharedInstanceKey(key_);
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(RunCopy("Start", key_, "/again"), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedCommandLine(), "/again");
}

TEST_F(SingleInstance, ABlockSomebodyElseMadeNeverStopsAStart)
{
    const std::string block = platform::InstanceRuntimeDirectory() + "torvan-" + key_ + ".block";
    const std::string elsewhere = platform::InstanceRuntimeDirectory() + "elsewhere-" + key_;
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"open to every user",
         [&] {
             testsupport::WriteFileBytes(block, std::string(269, '\0'));
             chmod(block.c_str(), 0666);
         }},
        {"a link",
         [&] {
             testsupport::WriteFileBytes(elsewhere, std::string(269, '\0'));
             symlink(elsewhere.c_str(), block.c_str());
         }},
        {"a named pipe", [&] { mkfifo(block.c_str(), 0600); }},
        {"another user's",
         [&] {
             testsupport::WriteFileBytes(block, std::string(269, '\0'));
             chmod(block.c_str(), 0600);
             if (chown(block.c_str(), getuid() == 65534 ? 65533 : 65534, static_cast<gid_t>(-1)) != 0)
                 chmod(block.c_str(), 0660); // not allowed to give it away: open to the group instead
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(block.c_str());
        unlink(elsewhere.c_str());
        c.make();
        // Pre-made with a running flag set: it must not be used at all.
        EXPECT_EQ(RunCopy("Start", key_, "x"), 11) << "runs as a lone copy";
        EXPECT_EQ(RunCopy("Start", key_, "y"), 11);
    }
    unlink(block.c_str());
    unlink(elsewhere.c_str());
}

TEST(SingleInstanceFolder, ARuntimeFolderOthersCanWriteToIsNotUsed)
{
    testsupport::ScopedConfigHome home;
    const std::string shared = std::string(getenv("XDG_RUNTIME_DIR")) + "/open";
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    chmod(shared.c_str(), 0777);
    setenv("XDG_RUNTIME_DIR", shared.c_str(), 1);
    const std::string folder = platform::InstanceRuntimeDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.rfind(shared, 0), 0u) << folder;
    struct stat st { };
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, getuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// --- the wake socket and other users ---

namespace {

using testsupport::CannotActAsAnotherUser;
using testsupport::kOtherUser;
using testsupport::RunAsOtherUser;

// Connects to the socket at `path` and writes `text`, as a sender does;
// 0 when it was sent, else the errno of the failed step.
int SendThroughSocket(const std::string& path, const std::string& text)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    int error = 0;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        send(fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()))
        error = errno;
    close(fd);
    return error;
}

// A runtime folder under /tmp that every user may pass through (mode 0755),
// owned by `owner`; removed with what it holds.
class OpenRuntimeFolder {
public:
    explicit OpenRuntimeFolder(uid_t owner)
    {
        char name[] = "/tmp/torvan-peer-XXXXXX";
        path_ = mkdtemp(name) ? name : "";
        chmod(path_.c_str(), 0755);
        if (chown(path_.c_str(), owner, owner) != 0)
            path_.clear();
    }
    ~OpenRuntimeFolder() { std::filesystem::remove_all(path_); }
    OpenRuntimeFolder(const OpenRuntimeFolder&) = delete;
    OpenRuntimeFolder& operator=(const OpenRuntimeFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace

// A runtime folder others can pass through and a umask that would open the
// socket to all: the socket is still the user's alone, and another user's
// connection reaches nothing.
TEST_F(SingleInstance, TheWakeSocketIsOpenToItsUserAloneWhateverTheUmask)
{
    if (CannotActAsAnotherUser())
        return;
    const OpenRuntimeFolder folder(getuid());
    ASSERT_FALSE(folder.Path().empty());
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    UseSharedInstanceKey(key_);
    const mode_t umaskBefore = umask(0);
    const bool claimed = ClaimFirstInstance();
    umask(umaskBefore);
    ASSERT_TRUE(claimed);
    const std::string socketPath = folder.Path() + "/torvan-" + key_ + ".sock";
    struct stat st { };
    ASSERT_EQ(lstat(socketPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const int error = RunAsOtherUser([&] { return SendThroughSocket(socketPath, "/tmp/Planted.pch"); });
    ASSERT_NE(error, -1) << "could not become another user";
    EXPECT_EQ(error, EACCES) << "another user reached the socket";
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(TakeInstanceWake()) << "another user's connection woke the running copy";
        platform::SleepMilliseconds(10);
    }
    // The user's own second start is still heard.
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(RunCopy("Start", key_, "/own"), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedCommandLine(), "/own");
    ReleaseFirstInstance(); // while its folder is there
}

// A connection that gets through the modes (root's, here) is of another
// user all the same: the running copy (of user nobody) takes no wake from it.
TEST(SingleInstancePeer, AConnectionOfAnotherUserWakesNothing)
{
    if (CannotActAsAnotherUser())
        return;
    testsupport::ScopedConfigHome home;
    const OpenRuntimeFolder folder(kOtherUser);
    ASSERT_FALSE(folder.Path().empty());
    const std::string key = "peer" + std::to_string(getpid());
    const std::string socketPath = folder.Path() + "/torvan-" + key + ".sock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t sender = fork();
    if (sender == 0) {
        // Root, once the running copy listens.
        char byte = 0;
        close(ready[1]);
        const bool listening = read(ready[0], &byte, 1) == 1;
        std::_Exit(listening ? SendThroughSocket(socketPath, "/tmp/Planted.pch") : 254);
    }
    close(ready[0]);
    const int woken = RunAsOtherUser([&] {
        setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        const auto listener = platform::CInstanceWakeListener::Listen(key);
        if (!listener)
            return 3;
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1)
            return 4;
        for (int i = 0; i < 150; ++i) {
            if (listener->TakeWake())
                return 1;
            platform::SleepMilliseconds(10);
        }
        return 0;
    });
    close(ready[1]);
    int status = 0;
    waitpid(sender, &status, 0);
    ASSERT_NE(woken, -1) << "could not become another user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "root's connection failed: " << std::strerror(WEXITSTATUS(status));
    EXPECT_EQ(woken, 0) << (woken == 1 ? "another user's connection woke the running copy" : "no listener");
}

TEST(StartupRecord, JoinsArgumentsQuotingThoseWithBlanks)
{
    const char* argv[] = {"prog", "/a/b.pch", "/c/my patch.pch", "x"};
    EXPECT_EQ(JoinCommandLine(4, argv), "/a/b.pch \"/c/my patch.pch\" x");
    EXPECT_EQ(JoinCommandLine(1, argv), "");
}

TEST(StartupRecord, FieldsStayWithinTheirSizes)
{
    CStartupRecord record;
    EXPECT_EQ(record.applicationName, "Harrowen Win32 Application");
    EXPECT_EQ(record.showCommand, 1);
    // Sixteen paths of 4,096 bytes and their blanks fit whole.
    const std::string many(16 * 4097, 'a');
    record.SetCommandLine(many);
    EXPECT_EQ(record.commandLine, many);
    record.SetCommandLine(std::string(CStartupRecord::kCommandLineMax + 10, 'a'));
    EXPECT_EQ(record.commandLine.size(), CStartupRecord::kCommandLineMax);
    record.SetApplicationName(std::string(262, 'n') + "\xC3\xA9"); // a two-byte character across the end
    EXPECT_EQ(record.applicationName.size(), 262u);
}
