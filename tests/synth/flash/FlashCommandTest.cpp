// The flash map and the flash dialogs' single commands against simulated
// synthesizers at the MIDI port: the scan that fills the bank tables, and
// load, store and delete with the results and texts the dialogs show.
#include "tests/synth/flash/FlashRig.h"

#include "platform/base/DroppedExceptions.h"
#include "synth/molecules/FlashMolecules.h"
#include "synth/molecules/MoleculePacket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using flashrig::CFlashRig;
using flashrig::MakePatch;

// A configuration that differs from the default only in its model.
sim::SimConfig Model(sim::SimModel model)
{
    sim::SimConfig config;
    config.model = model;
    return config;
}

// True once the flash memory no longer waits for an answer; false if it is still waiting after 100
// steps.
bool Answered(CFlashRig& rig)
{
    return rig.rig.StepUntil([&] { return !rig.Flash().IsCommandPending(); }, 100);
}

TEST(FlashMap, TheScanFillsTheBankTablesOfEachModel)
{
    // Each model gets a fresh rig, so no stored patches carry over from one model to the next.
    for (const sim::SimModel model : {sim::SimModel::Kandrel, sim::SimModel::KandrelR, sim::SimModel::Pebix}) {
        SCOPED_TRACE(sim::ModelName(model));
        CFlashRig rig({Model(model)});
        const int banks = sim::BankCount(model);
        // More names than one answer carries, the ends of every bank.
        for (int bank = 0; bank < banks; ++bank) {
            for (int location : {0, 1, 2, 50, 97, 98})
                rig.Store(0, bank, location, MakePatch("P" + std::to_string(bank * 100 + location), location));
        }
        // Bank 0 then holds 6 + 37 = 43 patches.
        for (int location = 3; location < 40; ++location)
            rig.Store(0, 0, location, MakePatch("Many " + std::to_string(location), location));
        ASSERT_TRUE(rig.Connect());
        ASSERT_TRUE(rig.rig.StepUntil([&] { return rig.rig.FlashScanEnded(); }, 400));

        EXPECT_EQ(rig.Flash().GetBankCount(), banks);
        for (int bank = 0; bank < banks; ++bank) {
            const auto stored = rig.Stored(0, bank);
            const auto& table = rig.Flash().GetBank(static_cast<uint8_t>(bank));
            ASSERT_EQ(table.size(), stored.size()) << "bank " << bank;
            for (size_t i = 0; i < table.size(); ++i) {
                // The table keeps zero-based locations while Stored gives display numbers: bank 1,
                // location 50 is 251. Comparing entry by entry also requires the table to be in
                // location order.
                EXPECT_EQ(table[i].location + 1 + (bank + 1) * 100, stored[i].first);
                EXPECT_EQ(table[i].name, stored[i].second.name);
            }
        }
        // A bank index one past the last gives an empty table.
        EXPECT_TRUE(rig.Flash().GetBank(static_cast<uint8_t>(banks)).empty());
    }
}

TEST(FlashCommands, LoadStoreAndDeleteGiveTheSynthesizersResults)
{
    CFlashRig rig;
    rig.Store(0, 1, 4, MakePatch("Stored", 1));
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.rig.StepUntil([&] { return rig.rig.FlashScanEnded(); }));
    CFlashMemory& flash = rig.Flash();

    flash.LoadToSlot(1, {1, 4});
    // The command is pending as soon as it is issued, before any step.
    EXPECT_TRUE(flash.IsCommandPending());
    ASSERT_TRUE(Answered(rig));
    EXPECT_EQ(flash.GetLastResult(), CFlashMemory::kResultDone);
    EXPECT_EQ(flash.GetLastResultText(), "");
    EXPECT_EQ(rig.Sim().Slot(1).patch.name, "Stored");

    // Location 5 of bank 1 is empty.
    flash.LoadToSlot(0, {1, 5});
    ASSERT_TRUE(Answered(rig));
    EXPECT_EQ(flash.GetLastResult(), CFlashMemory::kResultLoadFailed);
    EXPECT_EQ(flash.GetLastResultText(), "Can't load from flash");

    // Slot 1 now holds the patch loaded above, so its name is the one expected in bank 2.
    flash.StoreFromSlot(1, {2, 7});
    ASSERT_TRUE(Answered(rig));
    EXPECT_EQ(flash.GetLastResult(), CFlashMemory::kResultDone);
    // The map follows the synthesizer's notice of the stored location.
    ASSERT_TRUE(rig.rig.StepUntil([&] { return flash.GetBank(2).size() == 1; }, 20));
    EXPECT_EQ(flash.GetBank(2)[0], (CFlashEntry{7, "Stored"}));

    flash.DeleteLocation({1, 4});
    ASSERT_TRUE(Answered(rig));
    EXPECT_EQ(flash.GetLastResult(), CFlashMemory::kResultDone);
    // The map drops the deleted location only on a later notice, as with the store.
    ASSERT_TRUE(rig.rig.StepUntil([&] { return flash.GetBank(1).empty(); }, 20));
    EXPECT_EQ(rig.Sim().Flash().At(1, 4), nullptr);
}

TEST(FlashCommands, MemoryProtectMakesAStoreFail)
{
    sim::SimConfig config;
    config.memoryProtect = true;
    CFlashRig rig({config});
    ASSERT_TRUE(rig.Connect());
    rig.Flash().StoreFromSlot(0, {0, 0});
    ASSERT_TRUE(Answered(rig));
    EXPECT_EQ(rig.Flash().GetLastResult(), CFlashMemory::kResultMemoryProtect);
    EXPECT_EQ(rig.Flash().GetLastResultText(), "Memory protect on");
    // The refused store leaves the location empty.
    EXPECT_EQ(rig.Sim().Flash().At(0, 0), nullptr);
}

TEST(FlashCommands, AStoreBeyondTheSmallModelsBankIsRefusedAsMemoryFull)
{
    CFlashRig rig({Model(sim::SimModel::Pebix)});
    ASSERT_TRUE(rig.Connect());
    // Bank 1 on this model gets memory full, not a result of its own.
    rig.Flash().StoreFromSlot(0, {1, 0});
    ASSERT_TRUE(Answered(rig));
    EXPECT_EQ(rig.Flash().GetLastResult(), CFlashMemory::kResultMemoryFull);
    EXPECT_EQ(rig.Flash().GetLastResultText(), "Flash memory full");
}

// Every code the synthesizer can answer a single command with, as its
// message arrives at the port, against the stored results the dialogs know:
// 1 memory full, 2 memory protect, 3 load failed, 4 done.
TEST(FlashCommands, EveryResultCodeGivesItsResultAndText)
{
    struct Case {
        std::vector<uint8_t> codes;
        uint32_t result;
        const char* text;
    };
    // Several codes can give one result: 0, 2 and 5 all read as done, and 9 as memory full.
    const Case cases[] = {
        {{0, 2, 5}, 4, ""},
        {{1}, 3, "Can't load from flash"},
        {{3, 9}, 1, "Flash memory full"}, // 9 is read as 3
        {{4}, 2, "Memory protect on"},
    };
    CFlashRig rig;
    ASSERT_TRUE(rig.Connect());
    for (const Case& c : cases) {
        for (const uint8_t code : c.codes) {
            SCOPED_TRACE(int(code));
            // The answer arrives with no command sent; it is still stored as the last result and
            // nothing stays pending.
            const CMFlashCommandResult answer({0, 3}, CMFlashCommandResult::kRequesterSingle, code);
            rig.rig.Inject(linkrig::SynthMessage(answer, 0, std::nullopt));
            // One step is enough for the injected message to be read.
            rig.rig.Step();
            EXPECT_EQ(rig.Flash().GetLastResult(), c.result);
            EXPECT_EQ(rig.Flash().GetLastResultText(), c.text);
            EXPECT_FALSE(rig.Flash().IsCommandPending());
        }
    }
}

TEST(FlashCommands, ACommandWhileAnAnswerIsAwaitedIsNotSent)
{
    CFlashRig rig;
    rig.Store(0, 0, 0, MakePatch("Stored", 1));
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.rig.StepUntil([&] { return rig.rig.FlashScanEnded(); }));
    // The commands the synthesizer received so far are taken here, so that the count at the end
    // holds only what this test sends.
    rig.rig.SynthReceived();
    rig.Flash().LoadToSlot(0, {0, 0});
    // The load's answer is still awaited, so the delete is refused as busy and never sent.
    rig.Flash().DeleteLocation({0, 0});
    EXPECT_EQ(rig.Flash().GetLastResult(), CFlashMemory::kResultBusy);
    EXPECT_EQ(rig.Flash().GetLastResultText(), "");
    ASSERT_TRUE(Answered(rig));
    // The load's answer then replaces the busy result.
    EXPECT_EQ(rig.Flash().GetLastResult(), CFlashMemory::kResultDone);
    EXPECT_NE(rig.Sim().Flash().At(0, 0), nullptr) << "the delete was not sent";
    EXPECT_EQ(rig.rig.SynthReceived().size(), 1u);
}

// A synthesizer whose send throws, as an overlong packet does.
class CThrowingHost : public CFlashMemoryHost {
public:
    // Every send throws, so no command ever leaves this host.
    void SendRequest(CMoleculePacket&) override { throw XMStreamOverflow(); }
    // Never waiting for a reply, so the flash memory goes on to send.
    bool IsWaitingForReply() const override { return false; }
    void AwaitResult() override { resultAwaited = true; }
    void EndResultWait() override { resultAwaited = false; }
    bool IsResultAwaited() const override { return resultAwaited; }
    bool resultAwaited = false;
};

TEST(FlashCommands, ASendThatFailsGivesItsResultWithoutAText)
{
    CThrowingHost host;
    CFlashMemory flash(host, 9);
    // The throw is caught inside the flash memory: the result is send failed, nothing is left
    // pending, and the exception's name and text go to the dropped exceptions record.
    flash.StoreFromSlot(0, {0, 1});
    EXPECT_EQ(flash.GetLastResult(), CFlashMemory::kResultSendFailed);
    EXPECT_EQ(flash.GetLastResultText(), "");
    EXPECT_FALSE(flash.IsCommandPending());
    // What failed is kept on record.
    EXPECT_EQ(platform::TakeDroppedExceptions(),
              std::vector<std::string>{"dropped in a bank command: XMStreamOverflow (Stream too long)"});
}

} // namespace
