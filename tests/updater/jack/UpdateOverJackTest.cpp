// The update link against simsynthd in its update state, over real MIDI ports
// of the JACK server the test fixture starts, and of servers of the test's
// own: an asynchronous one, and a synchronous one whose cycles another
// client holds up. simsynthd tells what it found in the dump (its log): the
// gaps between the packets by the frames at which they reached its port, and
// its answer.

#include "tests/support/OwnJackServer.h"
#include "tests/support/ScopedProcess.h"
#include "tests/support/TempDir.h"
#include "tests/updater/support/SyntheticImages.h"
#include "updater/image/UpdateFile.h"
#include "updater/link/UpdateLink.h"
#include "tests/support/RequiredTools.h"
#include "platform/midi/MidiSystem.h"

#include <gtest/gtest.h>

#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

using namespace NSBootwren;
using updatertest::SyntheticImage;

namespace {

// The index of the first port whose name holds `part`, or -1.
int FindPort(NSHarrowen::CMenu& menu, const std::string& part)
{
    for (int i = 0; i < menu.GetItemCount(); ++i)
        if (menu.GetItem(i).label.find(part) != std::string::npos)
            return i;
    return -1;
}

// Ticks the link on the real clock, as the idle step would, until `done`
// holds or the time is up.
template <class F> bool TickUntil(CUpdateLink& link, F done, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
        link.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// simsynthd in its update state on the tests' JACK server, and a link that
// found it there.
class UpdateOverJack : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (testsupport::Unavailable({.jackServer = true}))
            return;
        ASSERT_NO_FATAL_FAILURE(StartSynth());
    }

    void StartSynth()
    {
        std::filesystem::create_directory(payloads_);
        daemon_ = std::make_unique<testsupport::ScopedProcess>(
            std::vector<std::string>{SIMSYNTHD_PATH, "--api", "jack", "--os-update", "--model", "pebix", "--version",
                                     "3.0.0.0.0", "--name", name_, "--payload", received_, "--log", found_});
        ASSERT_TRUE(daemon_->Started());
    }

    // What simsynthd found in the dump, once it has said it.
    std::string Found() const
    {
        std::string text;
        for (int tries = 0; tries < 100 && !Holds(text, " it "); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            text = ReadText(found_);
        }
        return text;
    }

    // The payload simsynthd received, once it has written it.
    std::vector<uint8_t> Received(size_t size) const
    {
        std::vector<uint8_t> payload;
        for (int tries = 0; tries < 100 && payload.size() < size; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            payload = ReadFile(received_);
        }
        return payload;
    }

    // Lists the ports until the daemon's appear, opens them and finds the
    // synthesizer, for an image of these bytes.
    void Connect(const std::vector<uint8_t>& bytes)
    {
        file_ = CUpdateFile::Read(bytes.data(), bytes.size());
        // The daemon's ports appear a little after it starts; the link lists
        // the ports when it is made.
        int input = -1, output = -1;
        for (int tries = 0; tries < 100 && (input < 0 || output < 0); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            link = std::make_unique<CUpdateLink>(*file_);
            input = FindPort(link->GetInputMenu(), name_ + " out");
            output = FindPort(link->GetOutputMenu(), name_ + " in");
        }
        ASSERT_GE(input, 0) << "simsynthd's output port did not appear";
        ASSERT_GE(output, 0) << "simsynthd's input port did not appear";
        ASSERT_TRUE(link->OpenPorts(static_cast<uint16_t>(input), static_cast<uint16_t>(output)));
        // JACK makes the connections a little later: search again while nobody answered.
        for (int search = 0; search < 3 && link->GetIdentifyResult() != kIdentifyFound; ++search) {
            link->StopIdentify();
            link->StartIdentify();
            TickUntil(
                *link, [&] { return link->GetIdentifyResult() != kIdentifyLooking; }, std::chrono::seconds(8));
        }
        ASSERT_EQ(link->GetIdentifyResult(), kIdentifyFound);
    }

    testsupport::TempDir dir_;
    const std::string payloads_ = dir_.File("payloads");
    const std::string received_ = payloads_ + "/received.bin";
    const std::string found_ = dir_.File("found.txt");
    const std::string name_ = "upd" + std::to_string(getpid());
    std::unique_ptr<testsupport::ScopedProcess> daemon_;
    std::unique_ptr<CUpdateFile> file_;
    std::unique_ptr<CUpdateLink> link;
};

TEST_F(UpdateOverJack, ASmallImageReachesSimsynthdByteForByte)
{
    SyntheticImage image = updatertest::SmallSyntheticImage(225);
    for (size_t i = 0; i < 40; ++i)
        image.payload[i] = static_cast<uint8_t>(0x80 + i); // bytes at and above 0x80
    ASSERT_NO_FATAL_FAILURE(Connect(image.Bytes()));
    EXPECT_EQ(link->GetCurrentVersionText(), "V3.00");

    // Sent once: nothing is lost on the way. The daemon's output (above in
    // the log) says what it saw.
    link->StartDump();
    TickUntil(
        *link, [&] { return link->GetDumpState() >= kDumpDone; }, std::chrono::seconds(30));
    EXPECT_EQ(link->GetDumpState(), kDumpDone) << "trouble " << link->GetDumpTrouble();
    EXPECT_TRUE(Received(image.payload.size()) == image.payload);
}

// The payload's place is found once, when simsynthd starts: its folder moved
// away and another made under its name meanwhile, the system received goes
// to the folder found, and nothing into the new one.
TEST_F(UpdateOverJack, ThePayloadGoesToTheFolderFoundAtTheStart)
{
    const SyntheticImage image = updatertest::SmallSyntheticImage(113);
    ASSERT_NO_FATAL_FAILURE(Connect(image.Bytes()));
    const std::string moved = dir_.File("moved");
    ASSERT_EQ(rename(payloads_.c_str(), moved.c_str()), 0);
    std::filesystem::create_directory(payloads_);

    link->StartDump();
    TickUntil(
        *link, [&] { return link->GetDumpState() >= kDumpDone; }, std::chrono::seconds(30));
    EXPECT_EQ(link->GetDumpState(), kDumpDone) << "trouble " << link->GetDumpTrouble();
    std::vector<uint8_t> payload;
    for (int tries = 0; tries < 100 && payload.size() < image.payload.size(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        payload = ReadFile(moved + "/received.bin");
    }
    EXPECT_TRUE(payload == image.payload);
    EXPECT_TRUE(std::filesystem::is_empty(payloads_));
}

TEST_F(UpdateOverJack, ASynthesizerWhosePortGoesAwayStopsTheDumpAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Connect(updatertest::SmallSyntheticImage(112 * 200).Bytes()));
    link->StartDump();
    ASSERT_TRUE(TickUntil(
        *link, [&] { return link->GetProgress() >= 100.0 || link->GetDumpState() == kDumpFailed; },
        std::chrono::seconds(10)));
    ASSERT_NE(link->GetDumpState(), kDumpFailed) << "trouble " << link->GetDumpTrouble();
    daemon_.reset(); // its ports go with it
    // The rest of the dump and the wait for its verdict would take 25 s.
    EXPECT_TRUE(TickUntil(
        *link, [&] { return link->GetDumpState() == kDumpFailed; }, std::chrono::seconds(5)))
        << "not at once";
    EXPECT_EQ(link->GetDumpTrouble(), kTroubleGone);
    EXPECT_LT(link->GetProgress(), 500.0) << "the bar stops where the synthesizer went";
}

// Another program's JACK client that runs late: every `every`th cycle its
// work takes longer than a period. A server in its asynchronous mode begins
// the next cycle without it and reports the late client to every client; a
// synchronous one waits for it, and its cycles come late.
class LateJackClient {
public:
    LateJackClient(std::chrono::microseconds work, uint64_t every) : work_(work), every_(every)
    {
        jack_status_t status{};
        client_ = jack_client_open("latecomer", JackNoStartServer, &status);
        if (client_ && (jack_set_process_callback(client_, OnProcess, this) != 0 || jack_activate(client_) != 0)) {
            jack_client_close(client_);
            client_ = nullptr;
        }
    }
    ~LateJackClient()
    {
        if (client_) {
            jack_deactivate(client_);
            jack_client_close(client_);
        }
    }
    LateJackClient(const LateJackClient&) = delete;
    LateJackClient& operator=(const LateJackClient&) = delete;

    bool IsOpen() const { return client_ != nullptr; }

private:
    static int OnProcess(jack_nframes_t, void* self)
    {
        auto* late = static_cast<LateJackClient*>(self);
        if (++late->cycles_ % late->every_ == 0)
            std::this_thread::sleep_for(late->work_);
        return 0;
    }

    jack_client_t* client_ = nullptr;
    std::chrono::microseconds work_;
    uint64_t every_;
    std::atomic<uint64_t> cycles_{0};
};

// simsynthd and the link on a server of the test's own, `kPeriod` frames a
// period at 48 kHz.
template <bool kSynchronous, int kPeriod> class UpdateOverOwnJack : public UpdateOverJack {
protected:
    void SetUp() override
    {
        if (testsupport::Unavailable({.programs = {"jackd"}}))
            return;
        server_ = std::make_unique<testsupport::OwnJackServer>(
            "torvan-own", testsupport::OwnJackServer::Options{kSynchronous, kPeriod, serverLog_});
        ASSERT_TRUE(server_->IsStarted()) << "jackd could not be started";
        // The link's and simsynthd's clients, and the late one, open on it.
        chosen_ = std::make_unique<testsupport::ScopedEnvironment>("JACK_DEFAULT_SERVER", server_->Name());
        ASSERT_TRUE(server_->Answers()) << "the server did not answer";
        ASSERT_NO_FATAL_FAILURE(StartSynth());
    }

    // A period's time.
    static constexpr std::chrono::microseconds Period() { return std::chrono::microseconds(kPeriod * 1000000 / 48000); }

    const std::string serverLog_ = dir_.File("jackd.log");
    std::unique_ptr<testsupport::OwnJackServer> server_;
    std::unique_ptr<testsupport::ScopedEnvironment> chosen_;
};

// A synchronous server, 256 frames a period (5.3 ms).
using UpdateOverHeldUpJack = UpdateOverOwnJack<true, 256>;

// Another client holds the server's cycle for 100 ms every 32 cycles (0.17 s):
// each time the link goes on sending, and the cycles that come after carry
// what it sent meanwhile. Each packet still reaches simsynthd's port the
// wire time of the one before and 30 ms after it, by the server's frames,
// and the system arrives whole.
TEST_F(UpdateOverHeldUpJack, PacketsReachThePortNoCloserThanTheirPaceInTheServersFrames)
{
    const SyntheticImage image = updatertest::SmallSyntheticImage(112 * 40);
    ASSERT_NO_FATAL_FAILURE(Connect(image.Bytes()));
    LateJackClient late(std::chrono::milliseconds(100), 32);
    ASSERT_TRUE(late.IsOpen());
    link->StartDump();
    TickUntil(
        *link, [&] { return link->GetDumpState() >= kDumpDone; }, std::chrono::seconds(60));
    EXPECT_EQ(link->GetDumpState(), kDumpDone) << "trouble " << link->GetDumpTrouble();
    const std::string found = Found();
    EXPECT_TRUE(Holds(found, "in 40 packets, 0 errors")) << found;
    EXPECT_TRUE(Holds(found, "by the frames at which they reached the port")) << found;
    EXPECT_TRUE(Holds(found, "it acknowledged it")) << found;
    EXPECT_TRUE(Received(image.payload.size()) == image.payload);
}

// JACK's default asynchronous mode, 1024 frames a period (21 ms).
using UpdateOverAsyncJack = UpdateOverOwnJack<false, 1024>;

// Late cycles of another client are counted and do not stop the dump: it goes
// on to its last packet, and simsynthd's answer decides. Whether the server
// lost a message of the dump in one of them (it may: simsynthd then refuses
// the system) is the server's affair; the test holds Bootwren's decisions to
// what happened. A stop for a loss of its own is right only where the
// server logged one of the test's own clients late.
TEST_F(UpdateOverAsyncJack, AnotherClientsLateCyclesAreCountedAndTheDumpGoesOnToItsEnd)
{
    const SyntheticImage image = updatertest::SmallSyntheticImage(112 * 30);
    ASSERT_NO_FATAL_FAILURE(Connect(image.Bytes()));
    // Late by half a period every tenth cycle: every 0.2 s.
    LateJackClient late(Period() * 3 / 2, 10);
    ASSERT_TRUE(late.IsOpen());
    link->StartDump();
    bool sentWhole = false;
    TickUntil(
        *link,
        [&] {
            sentWhole = sentWhole || link->GetDumpState() == kDumpWaiting;
            return link->GetDumpState() >= kDumpDone;
        },
        std::chrono::seconds(60));
    const int32_t trouble = link->GetDumpTrouble();
    const std::string at = "trouble " + std::to_string(trouble) + " at " + std::to_string(link->GetProgress() / 10) +
        " %, " + std::to_string(link->GetLateCycles()) + " late cycles";
    ASSERT_GE(link->GetDumpState(), kDumpDone) << at;
    if (trouble == kTroubleLoss) {
        // It may stop before the late client's first late cycle.
        EXPECT_TRUE(Holds(ReadText(serverLog_), "client = " + platform::MidiClientName()))
            << "stopped for a loss of its own, while the server logged none of its clients late; " << at;
    } else {
        EXPECT_TRUE(sentWhole) << "stopped before its last packet; " << at;
        EXPECT_GT(link->GetLateCycles(), 0u) << "the late client's cycles were not reported; " << at;
    }
    // The verdict is simsynthd's: its answer, where one arrived.
    const std::string found = trouble == kTroubleLoss ? std::string() : Found();
    std::printf("Bootwren decided: %s\n%s", at.c_str(), found.c_str());
    switch (trouble) {
    case kTroubleNone:
        EXPECT_TRUE(Holds(found, "it acknowledged it")) << found;
        EXPECT_TRUE(Received(image.payload.size()) == image.payload);
        break;
    case kTroubleRefused:
        EXPECT_TRUE(Holds(found, "it refused it")) << found;
        break;
    case kTroubleNoVerdict:
    case kTroubleLoss:
        break; // its answer, if any, did not arrive
    default:
        ADD_FAILURE() << at;
    }
}

} // namespace
