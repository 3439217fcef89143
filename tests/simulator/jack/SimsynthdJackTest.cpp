// simsynthd end to end: the program on a JACK server (the dummy driver that
// the test fixture starts), reached through RtMidi like the editor reaches it.

#include <gtest/gtest.h>

#include <rtmidi/RtMidi.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "simulator/SimPatchFile.h"
#include "tests/simulator/SimTestSupport.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScopedProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/RequiredTools.h"

using namespace simtest;

namespace {

// Runs a program to its end (at most 10 s) with extra environment variables,
// which win over the inherited ones, and its error output in a file; the exit
// status, or -1.
int RunToEnd(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& errorFile)
{
    const pid_t pid = testsupport::StartTiedProcess(std::move(args), env, errorFile);
    if (pid < 0)
        return -1;
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
        if (waited > 10000) { // still running: it did not notice its failure
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Everything that arrives on an input port.
struct Received {
    std::mutex lock;
    std::condition_variable ready;
    std::vector<Bytes> messages;

    static void Callback(double, std::vector<unsigned char>* message, void* user)
    {
        auto* self = static_cast<Received*>(user);
        {
            const std::lock_guard<std::mutex> guard(self->lock);
            self->messages.emplace_back(message->begin(), message->end());
        }
        self->ready.notify_all();
    }

    // The next message, or an empty one after the time-out.
    Bytes Next(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> guard(lock);
        if (!ready.wait_for(guard, timeout, [&] { return !messages.empty(); }))
            return {};
        Bytes first = messages.front();
        messages.erase(messages.begin());
        return first;
    }
};

template <class Port> int FindPort(Port& port, const std::string& name)
{
    for (unsigned i = 0; i < port.getPortCount(); ++i)
        if (port.getPortName(i).find(name) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

} // namespace

namespace {

// Starts simsynthd with the arguments and the port name and talks to it over
// the tests' JACK server.
void ExpectAnswersOverJack(std::vector<std::string> args, const std::string& name)
{
    args.insert(args.begin(), SIMSYNTHD_PATH);
    args.insert(args.end(), {"--name", name});
    testsupport::ScopedProcess daemon(args);
    ASSERT_TRUE(daemon.Started());

    RtMidiIn in(RtMidi::UNIX_JACK, "simsynthd-test-in");
    RtMidiOut out(RtMidi::UNIX_JACK, "simsynthd-test-out");
    int inPort = -1, outPort = -1;
    for (int tries = 0; tries < 100 && (inPort < 0 || outPort < 0); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        inPort = FindPort(in, name + " out");
        outPort = FindPort(out, name + " in");
    }
    ASSERT_GE(inPort, 0) << "simsynthd's output port did not appear";
    ASSERT_GE(outPort, 0) << "simsynthd's input port did not appear";
    Received received;
    in.ignoreTypes(false, true, true);
    in.setCallback(Received::Callback, &received);
    in.openPort(static_cast<unsigned>(inPort));
    out.openPort(static_cast<unsigned>(outPort));
    // JACK makes the connections a little later; on a busy machine a first
    // ping can go out before they stand, so ping again (as the editor does)
    // until one is answered.
    const Bytes ping{0xF0, 0x7D, 0x00, 0x06, 0x00, 0x03, 0x03, 0xF7};
    Bytes reply;
    for (int tries = 0; tries < 20 && reply.empty(); ++tries) {
        out.sendMessage(&ping);
        reply = received.Next(std::chrono::milliseconds(500));
        if (reply.empty()) {
            // A port is listed as soon as it is registered, before its
            // client is active; a connection made then is refused: make
            // both again.
            in.closePort();
            out.closePort();
            in.openPort(static_cast<unsigned>(inPort));
            out.openPort(static_cast<unsigned>(outPort));
        }
    }
    EXPECT_EQ(reply, (Bytes{0xF0, 0x7D, 0x00, 0x06, 0x01, 3, 3, 0, 0, 0, 0, 0xF7}));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    while (!received.Next(std::chrono::milliseconds(0)).empty()) {
        // answers to pings that crossed the first reply
    }

    const Bytes state = EditorFrame(0, 0x44, {0x02, 0x06, 0x08, 0x04, 0x7F});
    out.sendMessage(&state);
    const Bytes answer = received.Next(std::chrono::seconds(3));
    ASSERT_FALSE(answer.empty()) << "no answer to the state request";
    const sim::SimFrame frame = Parsed(answer);
    EXPECT_TRUE(frame.flags & sim::kFlagLast);
    ASSERT_GT(frame.payload.size(), 30u);
    EXPECT_EQ(frame.payload[0], 0x03);
    const Bytes tail(frame.payload.end() - 10, frame.payload.end());
    EXPECT_EQ(tail, (Bytes{0x07, 0x08, 0x09, 0x00, 0x05, 0x01, 0x01, 0x01, 0x01, 0x7F}));
}

} // namespace

TEST(Simsynthd, AnswersIdentifyAndStateRequestOverJack)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    ExpectAnswersOverJack({"--api", "jack"}, "simtest" + std::to_string(getpid()));
}

// Without --api it takes the MIDI system the other programs take: the named
// JACK server of the tests, also where the machine has no ALSA sequencer.
TEST(Simsynthd, WithoutApiTakesTheProgramsChoiceOfMidiSystem)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    ExpectAnswersOverJack({}, "simauto" + std::to_string(getpid()));
}

TEST(Simsynthd, PortsThatCannotBeOpenedEndTheProgramWithAnError)
{
    testsupport::TempDir dir;
    const std::string errors = dir.File("errors.txt");
    // No server of that name runs.
    const int status = RunToEnd({SIMSYNTHD_PATH, "--api", "jack"},
                                {"JACK_DEFAULT_SERVER=no-such-server-" + std::to_string(getpid()),
                                 "JACK_NO_START_SERVER=1", "ASAN_OPTIONS=detect_leaks=0"},
                                errors);
    EXPECT_EQ(status, 1);
    EXPECT_NE(testsupport::ReadFileBytes(errors).find("simsynthd: the MIDI ports could not be opened"),
              std::string::npos);
}

// A named pipe given as a patch to read is refused at once with what it is,
// for a slot and in the flash folder, where the other files are read on; one
// given as the flash folder is named as what it is.
TEST(Simsynthd, ANamedPipeGivenAsAPatchIsRefusedWithoutWaiting)
{
    testsupport::TempDir dir;
    const std::string pipe = dir.File("A.pch");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string errors = dir.File("errors.txt");
    EXPECT_EQ(RunToEnd({SIMSYNTHD_PATH, "--slot", "A=" + pipe}, {"ASAN_OPTIONS=detect_leaks=0"}, errors), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(errors),
              "simsynthd: Can't Open file " + pipe + ": it is a named pipe, not a file\n");

    const std::string flash = dir.File("flash");
    std::filesystem::create_directory(flash);
    ASSERT_EQ(mkfifo((flash + "/107 Pipe.pch").c_str(), 0600), 0);
    // No server of that name runs: the program ends once the folder is read.
    EXPECT_EQ(RunToEnd({SIMSYNTHD_PATH, "--api", "jack", "--flash", flash},
                       {"JACK_DEFAULT_SERVER=no-such-server-" + std::to_string(getpid()), "JACK_NO_START_SERVER=1",
                        "ASAN_OPTIONS=detect_leaks=0"},
                       errors),
              1);
    EXPECT_EQ(testsupport::ReadFileBytes(errors).rfind(
                  "simsynthd: Can't Open file " + flash + "/107 Pipe.pch: it is a named pipe, not a file\n", 0),
              0u)
        << testsupport::ReadFileBytes(errors);

    // A named pipe given as the flash folder is named as one.
    EXPECT_EQ(RunToEnd({SIMSYNTHD_PATH, "--flash", pipe}, {"ASAN_OPTIONS=detect_leaks=0"}, errors), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(errors),
              "simsynthd: cannot use the flash folder " + pipe + ": it is a named pipe, not a folder\n");
}

// A file it is to write that is no regular file (a named pipe nobody reads,
// a link to one, a socket, a device) ends the program at once, before its
// ports open, saying what the name is: it never waits on the name.
TEST(Simsynthd, ANameToWriteThatIsNoFileIsRefusedAtOnceWithWhatItIs)
{
    testsupport::TempDir dir;
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = dir.File("link");
    ASSERT_EQ(symlink(pipe.c_str(), link.c_str()), 0);
    const std::string socket = dir.File("socket");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket.copy(address.sun_path, sizeof address.sun_path - 1);
    const int bound = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(bound);
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--log", pipe}, "cannot write the log " + pipe + ": it is a named pipe, not a file"},
        {{"--log", socket}, "cannot write the log " + socket + ": it is a socket, not a file"},
        {{"--log", "/dev/null"}, "cannot write the log /dev/null: it is a device, not a file"},
        {{"--os-update", "--log", link}, "cannot write the log " + link + ": it links to a named pipe, not a file"},
        {{"--os-update", "--payload", pipe}, "cannot write the payload " + pipe + ": it is a named pipe, not a file"},
        {{"--os-update", "--payload", link},
         "cannot write the payload " + link + ": it links to a named pipe, not a file"},
    };
    const std::string errors = dir.File("errors.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args{SIMSYNTHD_PATH};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // No server of that name runs: where the name were taken, the ports
        // could not open either, and it would end saying so.
        EXPECT_EQ(RunToEnd(args,
                           {"JACK_DEFAULT_SERVER=no-such-server-" + std::to_string(getpid()), "JACK_NO_START_SERVER=1",
                            "ASAN_OPTIONS=detect_leaks=0"},
                           errors),
                  2);
        EXPECT_EQ(testsupport::ReadFileBytes(errors), "simsynthd: " + c.error + "\n");
    }
}

// With --slot-folder, SIGUSR1 writes what each slot holds as a patch file,
// then the file "written": what a soak compares with the editor's window.
TEST(Simsynthd, WritesItsSlotsPatchesOnSignal)
{
    if (testsupport::Unavailable({.jackServer = true}))
        return;
    testsupport::TempDir dir;
    sim::SimPatch loaded;
    loaded.areas[1].modules[3] = sim::SimModule{7, 2, 4, "Bass", {64, 0, 127}, {}};
    loaded.areas[0].modules[1] = sim::SimModule{9, 0, 0, "Sweep", {12}, {1, 200}};
    loaded.areas[1].cables.push_back({1, {3, 0, true}, {3, 1, false}});
    sim::WritePatchFile(dir.File("Bass.pch"), loaded);
    const std::string folder = dir.File("slots");
    std::filesystem::create_directory(folder);
    const std::string name = "simslots" + std::to_string(getpid());
    testsupport::ScopedProcess daemon({SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--slot",
                                       "A=" + dir.File("Bass.pch"), "--slot-folder", folder});
    ASSERT_TRUE(daemon.Started());
    // The signal is taken once the program runs: its ports are there then.
    RtMidiIn probe(RtMidi::UNIX_JACK, "simsynthd-test-probe");
    for (int tries = 0; tries < 100 && FindPort(probe, name + " out") < 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GE(FindPort(probe, name + " out"), 0) << "simsynthd's ports did not appear";

    kill(daemon.Pid(), SIGUSR1);
    for (int waited = 0; waited < 5000 && !std::filesystem::exists(folder + "/written"); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(folder + "/written")) << "no slots written";
    const sim::SimPatch slotA = sim::ReadPatchFile(folder + "/A.pch");
    EXPECT_EQ(slotA.areas, loaded.areas);
    for (const char* other : {"/B.pch", "/C.pch", "/D.pch"})
        EXPECT_EQ(sim::ReadPatchFile(folder + other).areas, sim::SimPatch().areas) << other;
    // Nothing else is left in the folder: no temporaries.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 5);
}

namespace {

// The identity of what stands under `name` in a folder held open, not
// followed; 0 when nothing does.
ino_t InodeAt(int folder, const char* name)
{
    struct stat st { };
    return fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_ino : 0;
}

// How many times the program said that it could not write a file.
int Refusals(const std::string& errors)
{
    int count = 0;
    for (size_t at = errors.find("simsynthd: cannot write"); at != std::string::npos;
         at = errors.find("simsynthd: cannot write", at + 1))
        ++count;
    return count;
}

// Every file under a folder with its bytes, as one text.
std::string FilesUnder(const std::string& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        all += entry.path().string() + "\n" + testsupport::ReadFileBytes(entry.path().string()) + "\n";
    return all;
}

} // namespace

// Another user swaps the slot folder's parent, in a folder open to all
// without the sticky bit, for a link to the owner's other slot folder and
// back while the program writes its slots back on SIGUSR1 again and again:
// each write-back either lands in the folder it was given or is refused
// with a reason, and the other folder's files stay as they were.
TEST(Simsynthd, AFolderSwappedForAnotherUsersLinkLeadsNoWriteBackElsewhere)
{
    if (testsupport::Unavailable({.jackServer = true}) || testsupport::CannotActAsAnotherUser())
        return;
    testsupport::TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::string shared = dir.File("pub");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    std::filesystem::create_directories(shared + "/d/slots");
    std::filesystem::create_directories(dir.File("vic/slots"));
    for (const char* name : {"A.pch", "B.pch", "C.pch", "D.pch", "written"})
        testsupport::WriteFileBytes(dir.File("vic/slots/") + name, std::string("the owner's own ") + name);
    const std::string before = FilesUnder(dir.File("vic"));
    const std::string swap = shared + "/swap";
    ASSERT_EQ(symlink("../vic", swap.c_str()), 0);
    ASSERT_EQ(lchown(swap.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
    const int meant = open((shared + "/d/slots").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(meant, 0);

    const std::string name = "simrace" + std::to_string(getpid());
    const std::string errors = dir.File("errors.txt");
    const pid_t daemon = testsupport::StartTiedProcess(
        {SIMSYNTHD_PATH, "--api", "jack", "--name", name, "--slot-folder", shared + "/d/slots"},
        {"ASAN_OPTIONS=detect_leaks=0"}, errors);
    ASSERT_GT(daemon, 0);
    RtMidiIn probe(RtMidi::UNIX_JACK, "simsynthd-test-probe");
    for (int tries = 0; tries < 100 && FindPort(probe, name + " out") < 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GE(FindPort(probe, name + " out"), 0) << "simsynthd's ports did not appear";

    // Bursts of swaps that leave the folder in its place, with calm between
    // them: a write-back of five files meets calm as often as a burst.
    const std::string folder = shared + "/d";
    testsupport::COtherUserRepeating racer([&] {
        for (int swapped = 0; swapped < 100; ++swapped)
            renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
        const timespec calm{0, 2'000'000};
        nanosleep(&calm, nullptr);
    });
    ASSERT_TRUE(racer.Runs());
    int tried = 0, written = 0, refused = 0;
    // Three seconds, longer (up to ten) until both a write-back and a
    // refusal have come.
    const auto start = std::chrono::steady_clock::now();
    const auto goOn = [&] {
        const auto spent = std::chrono::steady_clock::now() - start;
        return spent < std::chrono::seconds(3) || ((written == 0 || refused == 0) && spent < std::chrono::seconds(10));
    };
    for (; tried < 1500 && goOn(); ++tried) {
        const ino_t last = InodeAt(meant, "written");
        kill(daemon, SIGUSR1);
        // Done when "written" is new in the folder meant, or the program
        // has said why not.
        bool done = false;
        for (int waited = 0; waited < 4000 && !done; ++waited) {
            if (InodeAt(meant, "written") != last)
                ++written;
            else if (Refusals(testsupport::ReadFileBytes(errors)) > refused)
                ++refused;
            done = written + refused > tried;
            if (!done)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(done) << "write-back " << tried << " neither came nor was refused";
    }
    const long swaps = racer.Stop();
    testsupport::EndProcess(daemon, std::chrono::seconds(5));
    close(meant);
    const std::string after = FilesUnder(dir.File("vic"));
    EXPECT_EQ(after, before) << "a write-back changed the other folder";
    std::printf("%d write-backs tried, %d written, %d refused, %ld swaps; the other folder %s\n", tried, written,
                refused, swaps * 100, after == before ? "unchanged" : "CHANGED");
    EXPECT_GT(refused, 0) << "the write-backs never met the link";
    EXPECT_GT(written, 0);
    const std::string said = testsupport::ReadFileBytes(errors);
    EXPECT_EQ(Refusals(said), refused) << said;
    const std::string why = ": its way goes through another user's link, to " + dir.File("vic") + "\n";
    size_t reasons = 0;
    for (size_t at = said.find(why); at != std::string::npos; at = said.find(why, at + 1))
        ++reasons;
    EXPECT_EQ(reasons, static_cast<size_t>(refused)) << said;
}
