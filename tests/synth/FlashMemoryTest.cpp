/*
 * Tests the flash map that a scan fills, bank by bank, from flash data dumps. CRecordingHost
 * records the address of every request the map sends and lets a test say whether an answer is
 * still awaited. Each test builds the map on that host with a bank count (9, or 1 for a
 * single-bank model). It then feeds dumps read from byte lists and checks the banks, the change
 * count and the requests. AsksAgain turns "does the scan go on" into one observable fact: whether
 * ContinueScan sent another request.
 */
#include "MoleculeTestSupport.h"

#include "synth/protocol/FlashMemory.h"
#include "synth/molecules/MoleculePacket.h"
#include "synth/molecules/FlashMolecules.h"

#include <gtest/gtest.h>

using namespace moltest;

namespace {

// Host whose requests are kept as addresses. The ASSERTs return from SendRequest early, so a
// packet that is not a single CMFlashDataRequest fails the test and records nothing.
class CRecordingHost : public CFlashMemoryHost {
public:
    std::vector<CFlashAddress> requests;
    bool waiting = false;

    void SendRequest(CMoleculePacket& packet) override
    {
        ASSERT_EQ(packet.GetCount(), 1u);
        const auto* request = dynamic_cast<const CMFlashDataRequest*>(&packet.At(0));
        ASSERT_NE(request, nullptr);
        requests.push_back(request->address);
    }
    bool IsWaitingForReply() const override { return waiting; }
    // AwaitResult and EndResultWait only toggle a flag that IsResultAwaited reports back.
    void AwaitResult() override { resultAwaited = true; }
    void EndResultWait() override { resultAwaited = false; }
    bool IsResultAwaited() const override { return resultAwaited; }
    bool resultAwaited = false;
};

// Reads the bytes through ReadAs from the support header, the same path a received dump takes.
CMFlashDataDump DumpOf(const Bytes& bytes)
{
    return ReadAs<CMFlashDataDump>(bytes);
}

class FlashMemoryTest : public ::testing::Test {
protected:
    CRecordingHost host;

    // Whether the map still scans, as its host sees it: asked to go on, it
    // sends the next request.
    bool AsksAgain(CFlashMemory& flash)
    {
        // Counts requests before and after ContinueScan. The expectation checks that the return
        // value agrees with a request going out. The count, not the return value, is what the
        // caller gets.
        const size_t before = host.requests.size();
        const bool goesOn = flash.ContinueScan();
        EXPECT_EQ(goesOn, host.requests.size() > before) << "it asks exactly while it says it scans";
        return host.requests.size() > before;
    }
};

} // namespace

TEST_F(FlashMemoryTest, CompleteDumpFillsTheBankAndEndsTheScan)
{
    CFlashMemory flash(host, 9);
    EXPECT_TRUE(flash.ContinueScan());
    ASSERT_EQ(host.requests.size(), 1u);
    // The first request of a fresh scan is for bank 0, location 0.
    EXPECT_EQ(host.requests[0], (CFlashAddress{0, 0}));

    flash.OnDataDump(DumpOf({0x16, 1, 3, 2, 5, 2, 'L', 'e', 'a', 'd', 0, 4}));
    EXPECT_EQ(flash.GetBank(2), (std::vector<CFlashEntry>{{6, "Lead"}}));
    EXPECT_TRUE(flash.GetBank(0).empty());
    EXPECT_EQ(flash.GetChangeCount(), 1u);
    // A complete dump ends the scan, so no second request follows.
    EXPECT_FALSE(AsksAgain(flash));
    EXPECT_EQ(host.requests.size(), 1u);
}

TEST_F(FlashMemoryTest, PartialDumpMovesTheScanPastWhatItReported)
{
    CFlashMemory flash(host, 9);
    flash.OnDataDump(DumpOf({0x16, 1, 'B', 0, 2, 'D', 0, 5}));
    EXPECT_EQ(flash.GetBank(0), (std::vector<CFlashEntry>{{0, "B"}, {2, "D"}}));
    EXPECT_TRUE(flash.ContinueScan());
    // The next request starts just past the last reported location: after entries at 0 and 2 it
    // asks for {0, 3}.
    EXPECT_EQ(host.requests.back(), (CFlashAddress{0, 3}));

    // A name at location 98 moves the scan to the next bank.
    flash.OnDataDump(DumpOf({0x16, 1, 1, 98, 'Z', 0, 5}));
    EXPECT_TRUE(flash.ContinueScan());
    EXPECT_EQ(host.requests.back(), (CFlashAddress{1, 0}));

    // Entries arriving again replace their names rather than doubling.
    flash.OnDataDump(DumpOf({0x16, 1, 'b', 0, 5}));
    EXPECT_EQ(flash.GetBank(0).front(), (CFlashEntry{0, "b"}));
    // Three entries: the name re-sent at location 0 replaced its old one, next to the other two
    // already kept.
    EXPECT_EQ(flash.GetBank(0).size(), 3u);
}

TEST_F(FlashMemoryTest, SingleBankModelStopsAfterItsBank)
{
    CFlashMemory flash(host, 1);
    flash.OnDataDump(DumpOf({0x16, 1, 1, 98, 'Z', 0, 5}));
    // With one bank, reaching its last location leaves nothing to scan.
    EXPECT_FALSE(AsksAgain(flash));
    // Names for banks the model does not have are not kept.
    flash.OnDataDump(DumpOf({0x16, 1, 3, 4, 0, 'X', 0, 4}));
    EXPECT_TRUE(flash.GetBank(4).empty());
    EXPECT_EQ(flash.GetBank(0).size(), 1u);
}

TEST_F(FlashMemoryTest, ScanWithoutProgressIsGivenUp)
{
    CFlashMemory flash(host, 9);
    // "more" 0 leaves the position where it is; so does a dump that reports
    // nothing. Each time the same request would go out again.
    const Bytes noMore{0x16, 0, 'A', 0, 5};
    const Bytes empty{0x16, 1, 5};
    flash.OnDataDump(DumpOf(noMore));
    EXPECT_TRUE(AsksAgain(flash));
    EXPECT_EQ(host.requests.back(), (CFlashAddress{0, 0}));
    flash.OnDataDump(DumpOf(empty));
    EXPECT_TRUE(AsksAgain(flash));
    flash.OnDataDump(DumpOf(noMore));
    // Worked count: a dump without progress, then an empty one, still ask again. The third dump in
    // a row without progress ends the scan.
    EXPECT_FALSE(AsksAgain(flash));
    EXPECT_EQ(flash.GetBank(0).size(), 1u);

    // Progress in between starts the count again.
    CFlashMemory other(host, 9);
    other.OnDataDump(DumpOf(empty));
    other.OnDataDump(DumpOf(empty));
    other.OnDataDump(DumpOf({0x16, 1, 'A', 0, 5}));
    other.OnDataDump(DumpOf(empty));
    other.OnDataDump(DumpOf(empty));
    // Two dumps without progress after one with progress are still within the allowance, so the
    // scan goes on.
    EXPECT_TRUE(AsksAgain(other));
}

TEST_F(FlashMemoryTest, NoSecondRequestWhileOneAwaitsItsAnswer)
{
    CFlashMemory flash(host, 9);
    host.waiting = true;
    // The scan still counts as running, but with an answer awaited it sends nothing.
    EXPECT_TRUE(flash.ContinueScan());
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(FlashMemoryTest, DeleteDumpRemovesTheEntry)
{
    CFlashMemory flash(host, 9);
    flash.OnDataDump(DumpOf({0x16, 1, 3, 1, 7, 'P', 0, 4}));
    const uint32_t filled = flash.GetChangeCount();
    flash.OnDeleteDump(CMFlashDeleteDump({1, 8}));
    // Deleting an address with no entry leaves the change count as it was. Only a real removal
    // adds one.
    EXPECT_EQ(flash.GetChangeCount(), filled); // nothing was there
    flash.OnDeleteDump(CMFlashDeleteDump({1, 7}));
    EXPECT_TRUE(flash.GetBank(1).empty());
    EXPECT_EQ(flash.GetChangeCount(), filled + 1);
    flash.SetUsage(640);
    // The usage value round-trips unchanged through SetUsage and GetUsage.
    EXPECT_EQ(flash.GetUsage(), 640);
}
