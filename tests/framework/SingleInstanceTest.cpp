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

#include <algorithm>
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
// one of the child cases below, with the key in the environment and its
// arguments, each as it is, after kArgumentsMark on its command line.
constexpr const char* kArgumentsMark = "--instance-test-arguments";

pid_t StartCopy(const std::string& mode, const std::string& key, const std::vector<std::string>& arguments = {},
                const std::string& errorFile = {})
{
    setenv("TORVAN_INSTANCE_TEST_KEY", key.c_str(), 1);
    std::vector<std::string> args{"/proc/self/exe", "--gtest_filter=InstanceChild.DISABLED_" + mode,
                                  "--gtest_also_run_disabled_tests", kArgumentsMark};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return testsupport::StartTiedProcess(args, {}, errorFile);
}

int WaitCopy(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunCopy(const std::string& mode, const std::string& key, const std::vector<std::string>& arguments = {})
{
    return WaitCopy(StartCopy(mode, key, arguments));
}

std::string ChildKey()
{
    return getenv("TORVAN_INSTANCE_TEST_KEY");
}

// The child's own command line, as the kernel keeps it: "program" and the
// arguments after the mark.
std::vector<std::string> ChildArguments()
{
    const std::string line = testsupport::ReadFileBytes("/proc/self/cmdline");
    std::vector<std::string> words;
    for (size_t at = 0; at < line.size();) {
        const size_t end = line.find('\0', at);
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> arguments{"program"};
    const auto mark = std::find(words.begin(), words.end(), kArgumentsMark);
    if (mark != words.end())
        arguments.insert(arguments.end(), mark + 1, words.end());
    return arguments;
}

int RunChildArguments(const std::vector<std::string>& arguments, ProgramEntry entry)
{
    std::vector<const char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    return RunProgramMain(static_cast<int>(argv.size()), argv.data(), entry);
}

// What a running copy was handed: the names of the next wake.
std::vector<std::string> Handed()
{
    EXPECT_TRUE(TakeInstanceWake());
    return TakeForwardedNames();
}

using Names = std::vector<std::string>;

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
    RunChildArguments(ChildArguments(), CountingEntry);
    std::_Exit(forwardedEntryCalls == 0 ? 10 : 11); // 10: handed over, 11: ran as the first copy
}

// Started in the folder its first argument names, with the arguments after it.
TEST(InstanceChild, DISABLED_StartInFolder)
{
    UseSharedInstanceKey(ChildKey());
    std::vector<std::string> arguments = ChildArguments();
    if (arguments.size() < 2 || chdir(arguments[1].c_str()) != 0)
        std::_Exit(12);
    arguments.erase(arguments.begin() + 1);
    RunChildArguments(arguments, CountingEntry);
    std::_Exit(forwardedEntryCalls == 0 ? 10 : 11);
}

// Ends with what the program's start gives back.
TEST(InstanceChild, DISABLED_StartGivingItsResult)
{
    UseSharedInstanceKey(ChildKey());
    std::_Exit(RunChildArguments(ChildArguments(), CountingEntry));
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

TEST_F(SingleInstance, SecondStartHandsItsNamesToTheRunningCopy)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(RunCopy("Start", key_, {"/tmp/some file.txt"}), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_TRUE(GetSharedInstanceBlock().IsHandOverLocked());
    EXPECT_EQ(TakeForwardedNames(), Names{"/tmp/some file.txt"});
    EXPECT_FALSE(GetSharedInstanceBlock().IsHandOverLocked());
    EXPECT_FALSE(TakeInstanceWake());
}

// Each argument is one name, whatever it holds, made whole from the second
// start's folder (the running copy works in a folder of its own); the first
// "--" only ends the options.
TEST_F(SingleInstance, EachArgumentIsHandedOverAsOneWholeName)
{
    const testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "other folder");
    const std::string folder = std::filesystem::canonical(dir.Path() / "other folder").string();
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    const struct {
        Names arguments;
        Names handed; // relative ones in the folder
    } cases[] = {
        {{"Rel.pch", "sub/B.pch", "/abs/C.pch"}, {"Rel.pch", "sub/B.pch", "/abs/C.pch"}},
        {{"K.pch", "L.pch", "K.pch L.pch"}, {"K.pch", "L.pch", "K.pch L.pch"}},
        {{"sp ace \"q\".pch", "\"quoted.pch\"", "new\nline.pch", " lead and trail "},
         {"sp ace \"q\".pch", "\"quoted.pch\"", "new\nline.pch", " lead and trail "}},
        {{"--", "-x.pch", "--"}, {"-x.pch", "--"}},
        {{"a.pch", "--", "--x"}, {"a.pch", "--x"}},
        {{"\xC3\xA9t\xC3\xA9.pch", "\xFF\xFE.pch", "tab\tname"},
         {"\xC3\xA9t\xC3\xA9.pch", "\xFF\xFE.pch", "tab\tname"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        Names arguments{folder};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(RunCopy("StartInFolder", key_, arguments), 10);
        Names expected;
        for (const std::string& name : c.handed)
            expected.push_back(name.front() == '/' ? name : folder + "/" + name);
        EXPECT_EQ(Handed(), expected);
    }
}

TEST_F(SingleInstance, SecondStartWithoutArgumentsHandsOverNoNames)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(RunCopy("Start", key_), 10);
    EXPECT_EQ(Handed(), Names{});
}

TEST_F(SingleInstance, SecondStartWaitsUntilTheFrameExists)
{
    ASSERT_TRUE(ClaimFirstInstance());
    const pid_t copy = StartCopy("Start", key_, {"/late"});
    usleep(300 * 1000);
    EXPECT_FALSE(TakeInstanceWake());
    GetSharedInstanceBlock().SetFrame(0x100);
    EXPECT_EQ(WaitCopy(copy), 10);
    EXPECT_EQ(Handed(), Names{"/late"});
}

TEST_F(SingleInstance, ThirdStartWaitsUntilTheSecondsTextIsTaken)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    ASSERT_EQ(RunCopy("Start", key_, {"/second"}), 10);
    const pid_t third = StartCopy("Start", key_, {"/third"});
    usleep(300 * 1000);
    EXPECT_EQ(Handed(), Names{"/second"});
    EXPECT_EQ(WaitCopy(third), 10);
    EXPECT_EQ(Handed(), Names{"/third"});
}

TEST_F(SingleInstance, ManyLongPathsAreHandedOverWhole)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    Names names;
    for (int i = 0; i < 16; ++i)
        names.push_back("/" + std::string(4095, static_cast<char>('a' + i)));
    ASSERT_EQ(RunCopy("Start", key_, names), 10);
    EXPECT_EQ(Handed(), names);
    EXPECT_FALSE(GetSharedInstanceBlock().IsHandOverLocked());
}

// One hand-over holds 256 KiB: the names that fit go whole, the second start
// says on its error output how many stayed behind and fails; no name
// arrives cut. (The test's name is short: it names the wake socket.)
TEST_F(SingleInstance, NamesPastAHandOversRoomStayBehind)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    const Names names{"/" + std::string(100000, 'a'), "/" + std::string(100000, 'b'), "/" + std::string(100000, 'c'),
                      "/d"};
    const testsupport::TempDir dir;
    const std::string errors = dir.File("errors");
    // Read while it sends, as the running copy's polls do: the list is more
    // than the socket holds.
    const pid_t copy = StartCopy("StartGivingItsResult", key_, names, errors);
    bool woken = false;
    int status = 0;
    while (waitpid(copy, &status, WNOHANG) != copy) {
        woken = TakeInstanceWake() || woken;
        usleep(500);
    }
    woken = TakeInstanceWake() || woken;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kNotHandedOverResult);
    ASSERT_TRUE(woken) << testsupport::ReadFileBytes(errors);
    const Names taken = TakeForwardedNames();
    EXPECT_TRUE(taken == Names(names.begin(), names.begin() + 2)) << taken.size() << " names taken";
    EXPECT_NE(testsupport::ReadFileBytes(errors).find("2 of 4 names were not handed over"), std::string::npos)
        << testsupport::ReadFileBytes(errors);
}

// A list longer than a hand-over holds (from a sender of another build) is
// cut by the running copy: the name the cut falls in is left out, never
// taken in part.
TEST_F(SingleInstance, AListCutAtTheLimitLeavesItsCutNameOut)
{
    ASSERT_TRUE(ClaimFirstInstance());
    GetSharedInstanceBlock().SetFrame(0x100);
    const std::string first = "/" + std::string(1000, 'a');
    const std::string list = first + '\0' + "/" + std::string(platform::kInstanceTextMax, 'b') + '\0';
    ASSERT_TRUE(GetSharedInstanceBlock().TryLockHandOver());
    std::thread second([&] { platform::SendInstanceWake(key_, list); });
    bool woken = false;
    for (int polls = 0; !woken && polls < 20000; ++polls) {
        woken = TakeInstanceWake();
        if (!woken)
            usleep(500);
    }
    second.join();
    ASSERT_TRUE(woken);
    EXPECT_EQ(TakeForwardedNames(), Names{first});
}

TEST_F(SingleInstance, CopyThatDiedCountsAsAbsent)
{
    EXPECT_EQ(RunCopy("DieWhileRunning", key_), 3);
    EXPECT_EQ(GetSharedInstanceBlock().Data().running, 1u); // left set by the dead copy
    EXPECT_FALSE(GetSharedInstanceBlock().IsRunningCopyAlive());
    // A later start runs as the first copy, on a reset block.
    EXPECT_EQ(RunCopy("Start", key_, {"x"}), 11);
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
    EXPECT_THROW(ForwardToRunningInstance({"x"}), XBase);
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
    const int result = WaitCopy(StartCopy("StartGivingItsResult", key_, {"/tmp/E.pch"}, errors));
    EXPECT_NE(result, 0) << "the second start claimed it handed over";
    EXPECT_NE(testsupport::ReadFileBytes(errors).find("did not take the names"), std::string::npos)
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
    EXPECT_EQ(RunCopy("Start", key_, {"/again"}), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedNames(), Names{"/again"});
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
        EXPECT_EQ(RunCopy("Start", key_, {"x"}), 11) << "runs as a lone copy";
        EXPECT_EQ(RunCopy("Start", key_, {"y"}), 11);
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
    EXPECT_EQ(RunCopy("Start", key_, {"/own"}), 10);
    EXPECT_TRUE(TakeInstanceWake());
    EXPECT_EQ(TakeForwardedNames(), Names{"/own"});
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

TEST(StartupRecord, FieldsStayWithinTheirSizes)
{
    CStartupRecord record;
    EXPECT_EQ(record.applicationName, "Harrowen Win32 Application");
    EXPECT_EQ(record.showCommand, 1);
    record.SetApplicationName(std::string(262, 'n') + "\xC3\xA9"); // a two-byte character across the end
    EXPECT_EQ(record.applicationName.size(), 262u);
}
