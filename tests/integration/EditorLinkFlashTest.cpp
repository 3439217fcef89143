// The flash between the editor and the simulated synthesizer: the name scan
// read into the editor's flash map, single load, store and delete with
// their results, and the bank transfer's upload and download.

#include "tests/integration/EditorLink.h"
#include "tests/integration/EditorLinkPatch.h"

#include "synth/protocol/FlashMemory.h"
#include "tests/integration/FilledPatch.h"
#include "synth/molecules/FlashMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/PatchMolecules.h"
#include "synth/molecules/SynthMolecules.h"

namespace {

using namespace linktest;

// Builds a patch whose only set field is its name; everything else keeps the defaults of
// `sim::SimPatch`, which is all the scan and single-command tests need.
sim::SimPatch Named(const std::string& name)
{
    sim::SimPatch patch;
    patch.name = name;
    return patch;
}

// The editor's flash map asking the simulator for names until its scan ends.
class CScanHost : public CFlashMemoryHost {
public:
    // Acts as the host of an editor flash map: each request it is handed goes through the link at
    // once, and the name dumps of the answer are fed back into the map.
    explicit CScanHost(CEditorLink& link) : link_(link) { }
    // Must be called before the map sends its first request, because `flash_` is dereferenced for
    // each name dump that comes back.
    void SetFlash(CFlashMemory& flash) { flash_ = &flash; }
    // Copies the packet's molecules into a plain list so that they can be framed by the queued
    // path like any editor request.
    void SendRequest(CMoleculePacket& packet) override
    {
        Molecules molecules;
        for (const CMolecule* molecule : packet)
            molecules.push_back(molecule);
        // Uses slot 0 with no session number, so byte 4 of each frame counts molecules; `Ask`
        // returns only after the answer frames have been gathered into one packet.
        const auto answer = link_.Ask(molecules, 0, std::nullopt);
        // Only flash data dumps go to the map; any other molecule in the answer is ignored.
        for (const CMolecule* molecule : *answer)
            if (const auto* dump = dynamic_cast<const CMFlashDataDump*>(molecule))
                flash_->OnDataDump(*dump);
        // The tests read this count as a bound on the scan loop, so that a scan that never ends
        // stops instead of hanging the test.
        ++requests;
    }
    // The answer has already been handed to the map before `SendRequest` returns, so there is
    // never a reply outstanding.
    bool IsWaitingForReply() const override { return false; }
    // The result-wait calls only record a flag that `IsResultAwaited` reports back; nothing here
    // waits.
    void AwaitResult() override { resultAwaited = true; }
    void EndResultWait() override { resultAwaited = false; }
    bool IsResultAwaited() const override { return resultAwaited; }
    bool resultAwaited = false;
    int requests = 0;

private:
    CEditorLink& link_;
    CFlashMemory* flash_ = nullptr;
};

// Stores 34 names: 30 in bank 0 at locations 0 to 29, then 0:98, 3:50, 3:52 and 8:98. The scan
// must bring every one of them back at its address and nothing else.
TEST(EditorLinkFlash, ScanEntersEveryStoredNameAtItsAddress)
{
    CEditorLink link;
    auto& flash = link.Synth().Flash();
    // More names than one dump carries, spread over banks, with gaps, at
    // the ends of a bank and of the flash.
    std::vector<std::pair<CFlashAddress, std::string>> stored;
    for (uint8_t location = 0; location < 30; ++location)
        stored.push_back({{0, location}, "Bank A " + std::to_string(location)});
    stored.push_back({{0, 98}, "Last of A"});
    // Exactly 16 characters, with location 51 left empty between this name and "X".
    stored.push_back({{3, 50}, "Sixteen letters!"});
    stored.push_back({{3, 52}, "X"});
    stored.push_back({{8, 98}, "Very last"});
    for (const auto& [address, name] : stored)
        flash.Store(address.bank, address.location, Named(name));

    CScanHost host(link);
    // The map is given the simulator's bank count, so its scan covers exactly the banks the
    // simulated flash has.
    CFlashMemory map(host, static_cast<uint8_t>(flash.Banks()));
    host.SetFlash(map);
    // `ContinueScan` sends the next request while the scan goes on; the cap of 100 requests only
    // keeps a runaway scan finite, and the next check fails if it was the cap that stopped the
    // loop.
    while (map.ContinueScan() && host.requests < 100) { }
    EXPECT_TRUE(link.Synth().FlashListEnded());
    EXPECT_LT(host.requests, 100);
    for (const auto& [address, name] : stored) {
        const auto& bank = map.GetBank(address.bank);
        // Banks are searched by location rather than by position, because entries are only kept
        // for locations that hold a patch.
        const auto found = std::find_if(bank.begin(), bank.end(),
                                        [&](const CFlashEntry& e) { return e.location == address.location; });
        ASSERT_NE(found, bank.end()) << int(address.bank) << ":" << int(address.location);
        EXPECT_EQ(found->name, name);
    }
    // Counting the map's entries over all banks shows that the scan added no entry beyond the 34
    // stored names.
    size_t entries = 0;
    for (uint8_t b = 0; b < map.GetBankCount(); ++b)
        entries += map.GetBank(b).size();
    EXPECT_EQ(entries, stored.size());
}

TEST(EditorLinkFlash, ScanOfEveryModelEndsAfterItsLastBank)
{
    // Each model is run with its own bank count, so the end of the scan is tested at a different
    // last bank.
    for (const sim::SimModel model : {sim::SimModel::Kandrel, sim::SimModel::KandrelR, sim::SimModel::Pebix}) {
        SCOPED_TRACE(sim::ModelName(model));
        sim::SimConfig config;
        config.model = model;
        CEditorLink link(config);
        const int last = link.Synth().Flash().Banks() - 1;
        // Locations 97 and 98 of the last bank are filled, so the very last names come in the
        // final dump before the list ends.
        link.Synth().Flash().Store(last, 97, Named("Next to last"));
        link.Synth().Flash().Store(last, 98, Named("Last"));
        CScanHost host(link);
        CFlashMemory map(host, static_cast<uint8_t>(link.Synth().Flash().Banks()));
        host.SetFlash(map);
        while (map.ContinueScan() && host.requests < 20) { }
        EXPECT_TRUE(link.Synth().FlashListEnded());
        EXPECT_LT(host.requests, 20);
        // The last bank must hold exactly these two entries, in location order, with no other
        // entry.
        EXPECT_EQ(map.GetBank(static_cast<uint8_t>(last)),
                  (std::vector<CFlashEntry>{{97, "Next to last"}, {98, "Last"}}));
    }
}

// Names that are not plain text: the synthesizer lists them as it can, and
// the editor reads a name for every stored patch.
TEST(EditorLinkFlash, NamesOfEveryKindAreListed)
{
    CEditorLink link;
    // These cover an empty name, a name whose first byte is a control character, a name with a
    // byte above 0x7F, and a name one letter over sixteen.
    const std::vector<std::string> names{"", "\x01starts low", "Caf\xE9", "Seventeen letters"};
    for (size_t i = 0; i < names.size(); ++i)
        link.Synth().Flash().Store(0, static_cast<int>(i), Named(names[i]));
    CScanHost host(link);
    // The map is given 9 banks directly here, not the simulator's count.
    CFlashMemory map(host, 9);
    host.SetFlash(map);
    while (map.ContinueScan() && host.requests < 20) { }
    ASSERT_EQ(map.GetBank(0).size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // The test checks only that each name comes back non-empty at its own location, not that
        // it equals the stored name.
        EXPECT_EQ(map.GetBank(0)[i].location, i);
        EXPECT_FALSE(map.GetBank(0)[i].name.empty());
    }
}

TEST(EditorLinkFlash, SingleCommandsAnswerWithTheirResultAndTheChangedLocation)
{
    CEditorLink link;
    link.Synth().Flash().Store(1, 4, Named("Stored"));
    link.Synth().Slot(0).patch = Named("In slot A");

    {
        SCOPED_TRACE("load");
        // This loads location 1:4 into slot 1; the slot's patch name is checked afterwards.
        const CMFlashLoadCommand load(1, {1, 4});
        const auto messages = link.Exchange({&load}, 0, std::nullopt);
        // A load produces two messages: the command result, and the release of slot 1 carrying
        // that slot's session number.
        ASSERT_EQ(messages.size(), 2u) << "the result, then the release of the slot";
        // `Answer` is given only the first message, so the release frame is decoded on its own.
        const auto answer = link.Answer({messages[0]});
        const auto& result = As<CMFlashCommandResult>(*answer, 0);
        EXPECT_EQ(result.address, (CFlashAddress{1, 4}));
        EXPECT_EQ(result.requester, CMFlashCommandResult::kRequesterSingle);
        EXPECT_EQ(result.result, 0);
        const auto release = link.Decode(messages[1]);
        EXPECT_EQ(As<CMSessionPatchRelease>(*release, 0).slot, 1);
        EXPECT_EQ(As<CMSessionPatchRelease>(*release, 0).number, link.Synth().Slot(1).session);
        EXPECT_EQ(link.Synth().Slot(1).patch.name, "Stored");
    }
    {
        SCOPED_TRACE("load from an empty location fails");
        const CMFlashLoadCommand load(1, {1, 5});
        const auto answer = link.Ask({&load}, 0, std::nullopt);
        // An empty location gives result 1 instead of 0.
        EXPECT_EQ(As<CMFlashCommandResult>(*answer, 0).result, 1);
    }
    {
        SCOPED_TRACE("store");
        // This stores slot 0's patch ("In slot A") at 2:7. The answer holds three molecules in
        // order: the result, a one-item name dump for the new location, and the usage.
        const CMFlashStoreCommand store(0, {2, 7});
        const auto answer = link.Ask({&store}, 0, std::nullopt);
        ASSERT_EQ(answer->GetCount(), 3u);
        EXPECT_EQ(As<CMFlashCommandResult>(*answer, 0).result, 0);
        const auto& names = As<CMFlashDataDump>(*answer, 1);
        ASSERT_EQ(names.GetItems().size(), 1u);
        EXPECT_EQ(names.GetItems()[0].address, (CFlashAddress{2, 7}));
        EXPECT_EQ(names.GetItems()[0].name, "In slot A");
        EXPECT_FALSE(names.HasMore());
        // The usage reported must equal the simulator's flash usage after the store.
        EXPECT_EQ(As<CMFlashUsageDump>(*answer, 2).usage, link.Synth().Flash().Usage());
        ASSERT_NE(link.Synth().Flash().At(2, 7), nullptr);
    }
    {
        SCOPED_TRACE("delete");
        // With 0 as the second argument, the delete answers result 0; compare the later deletes
        // that pass 1.
        const CMFlashDeleteCommand erase({2, 7}, 0);
        const auto answer = link.Ask({&erase}, 0, std::nullopt);
        ASSERT_EQ(answer->GetCount(), 3u);
        EXPECT_EQ(As<CMFlashCommandResult>(*answer, 0).result, 0);
        EXPECT_EQ(As<CMFlashDeleteDump>(*answer, 1).address, (CFlashAddress{2, 7}));
        EXPECT_EQ(link.Synth().Flash().At(2, 7), nullptr);
    }
}

TEST(EditorLinkFlash, MemoryProtectRefusesStoreAndDelete)
{
    sim::SimConfig config;
    // With memory protect set, both store and delete answer result 4, and the stored patch at 0:0
    // stays where it is.
    config.memoryProtect = true;
    CEditorLink link(config);
    link.Synth().Flash().Store(0, 0, Named("Kept"));
    const CMFlashStoreCommand store(0, {0, 1});
    EXPECT_EQ(As<CMFlashCommandResult>(*link.Ask({&store}, 0, std::nullopt), 0).result, 4);
    // Passing 1 as the second argument makes the result name the bank transfer as its requester.
    const CMFlashDeleteCommand erase({0, 0}, 1);
    const auto answer = link.Ask({&erase}, 0, std::nullopt);
    EXPECT_EQ(As<CMFlashCommandResult>(*answer, 0).result, 4);
    EXPECT_EQ(As<CMFlashCommandResult>(*answer, 0).requester, CMFlashCommandResult::kRequesterBankTransfer);
    EXPECT_NE(link.Synth().Flash().At(0, 0), nullptr);
}

// Upload: the synthesizer answers a dump request with a marker; a stored
// patch follows the marker in the same packet and reads as the editor's
// whole-patch dump.
TEST(EditorLinkFlash, UploadGivesTheMarkerAndThePatchThatFollowsIt)
{
    CEditorLink link;
    const sim::SimPatch patch = RichPatch();
    link.Synth().Flash().Store(4, 10, patch);

    // An empty location answers with a single marker of kind empty that carries the requested
    // address.
    const CMFlashDumpRequest empty(CFlashAddress{4, 11});
    const auto none = link.Ask({&empty}, 0, std::nullopt);
    ASSERT_EQ(none->GetCount(), 1u);
    EXPECT_EQ(As<CMFlashDumpMarker>(*none, 0).kind, CMFlashDumpMarker::kKindEmpty);
    EXPECT_EQ(As<CMFlashDumpMarker>(*none, 0).address, (CFlashAddress{4, 11}));

    const CMFlashDumpRequest request(CFlashAddress{4, 10});
    const auto answer = link.Ask({&request}, 0, std::nullopt);
    // The packet's target must be 1 when a patch follows the marker.
    EXPECT_EQ(answer->GetTarget(), 1u);
    const auto& marker = As<CMFlashDumpMarker>(*answer, 0);
    EXPECT_EQ(marker.kind, CMFlashDumpMarker::kKindPatch);
    EXPECT_TRUE(marker.AnnouncesPatch());
    EXPECT_EQ(marker.address, (CFlashAddress{4, 10}));
    EXPECT_EQ(marker.name, patch.name);

    // The dump the editor itself would build for this patch is the reference for the type of each
    // molecule after the marker.
    const auto expected = EditorPatchDump(patch);
    // The answer holds the marker followed by the editor's 15-molecule dump; the patch name
    // travels in the marker.
    ASSERT_EQ(answer->GetCount(), 1 + expected.size()) << "the marker, then the dump; the name is the marker's";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(typeid(answer->At(static_cast<uint32_t>(i + 1))), typeid(*expected[i])) << "molecule " << i + 1;
    // Answer index 7 is dump index 6, the parameter dump of area 1 (header 0, modules 1 and 2,
    // notes 3, cables 4 and 5, params 6 and 7).
    EXPECT_EQ(As<CMModuleParamDump>(*answer, 7).GetModules().size(), patch.areas[1].modules.size());
    // Answer index 15 is dump index 14, the last one in the dump: the name dump of area 0.
    EXPECT_EQ(As<CMModuleNameDump>(*answer, 15).GetNames().size(), patch.areas[0].modules.size());
}

// Download: a whole patch with the store flag set lands at the address and
// the position is reported done.
TEST(EditorLinkFlash, DownloadStoresTheDumpedPatchAtTheAddress)
{
    CEditorLink link;
    const sim::SimPatch patch = RichPatch();
    // Store flag 1, bank 6 and location 42 go into the bubble destination that ends the message.
    const CPatchMessage download(patch, 1, 6, 42, patch.name);
    const Molecules& message = download.Molecules();
    // Without a session number each frame counts the molecules that end in it.
    const auto frames = QueuedFrames(message, 0, std::nullopt);
    ASSERT_GT(frames.size(), 1u);
    size_t counted = 0;
    for (const Bytes& frame : frames) {
        // With no session number, every frame sets the no-number bit, and the masked low bits give
        // how many molecules end in that frame. Summed over all frames, these counts must give the
        // message's molecule count.
        EXPECT_NE(frame[4] & SysexFrame::kNoNumber, 0);
        counted += frame[4] & SysexFrame::kNumberMask;
    }
    EXPECT_EQ(counted, message.size());
    const auto answer = link.Ask(message, 0, std::nullopt);
    ASSERT_GE(answer->GetCount(), 1u);
    const auto& result = As<CMFlashCommandResult>(*answer, 0);
    EXPECT_EQ(result.requester, CMFlashCommandResult::kRequesterBankTransfer);
    // A successful bank-transfer store answers 5, where the single commands above answered 0.
    EXPECT_EQ(result.result, 5);
    EXPECT_EQ(result.address, (CFlashAddress{6, 42}));
    const sim::SimPatch* stored = link.Synth().Flash().At(6, 42);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, patch.name);
    EXPECT_EQ(stored->areas, patch.areas);
    EXPECT_EQ(stored->morph, patch.morph);
    // Slot 0 keeps its default name, so the download wrote only to flash.
    EXPECT_EQ(link.Synth().Slot(0).patch.name, "No name") << "a download leaves the slot alone";

    const CMFlashDeleteCommand erase({6, 42}, 1);
    const auto erased = link.Ask({&erase}, 0, std::nullopt);
    EXPECT_EQ(As<CMFlashCommandResult>(*erased, 0).result, 5);
    EXPECT_EQ(link.Synth().Flash().At(6, 42), nullptr);
}

// A location holds a patch only as large as one answer frame carries back
// to the editor: the largest the synthesizer takes comes back whole through
// the editor's input, and one cable more is refused at its location, both
// when it is sent and when a folder already holds it.
TEST(EditorLinkFlash, APatchOverTheMemoryIsRefusedAtItsLocation)
{
    CEditorLink link;
    // This finds the cable count of the largest `FilledPatch` that still fits one location; one
    // cable more must be refused.
    const size_t cables = CablesOfTheLargestHeld(sim::CSimFlash::kPatchMemory);
    ASSERT_LT(cables, 502u) << "no patch is over the memory";
    const sim::SimPatch largest = FilledPatch("Largest", cables);
    const sim::SimPatch over = FilledPatch("Over", cables + 1);

    const CPatchMessage fits(largest, 1, 0, 1, largest.name);
    // The largest patch that fits is stored at 0:1 with the bank-transfer success result 5.
    EXPECT_EQ(As<CMFlashCommandResult>(*link.Ask(fits.Molecules(), 0, std::nullopt), 0).result, 5);
    const CPatchMessage refused(over, 1, 0, 1, over.name);
    const auto answer = link.Ask(refused.Molecules(), 0, std::nullopt);
    const auto& result = As<CMFlashCommandResult>(*answer, 0);
    // The patch one cable larger answers 3 at the same address, and the location still holds the
    // earlier patch.
    EXPECT_EQ(result.result, 3) << "memory full";
    EXPECT_EQ(result.address, (CFlashAddress{0, 1}));
    ASSERT_NE(link.Synth().Flash().At(0, 1), nullptr);
    EXPECT_EQ(link.Synth().Flash().At(0, 1)->areas, largest.areas) << "the location keeps what it held";

    const CMFlashDumpRequest back(CFlashAddress{0, 1});
    const auto whole = link.Ask({&back}, 0, std::nullopt);
    // Reading 0:1 back gives the marker and the whole dump, so the largest stored patch fits in
    // the answer.
    ASSERT_EQ(whole->GetCount(), 1 + EditorPatchDump(largest).size());
    EXPECT_EQ(As<CMFlashDumpMarker>(*whole, 0).kind, CMFlashDumpMarker::kKindPatch);

    // Storing straight into the simulated flash bypasses the size check, so the location holds a
    // patch that is too large. The dump request for it must then answer with a single marker of
    // kind full.
    link.Synth().Flash().Store(0, 2, over);
    const CMFlashDumpRequest tooLarge(CFlashAddress{0, 2});
    const auto marker = link.Ask({&tooLarge}, 0, std::nullopt);
    ASSERT_EQ(marker->GetCount(), 1u);
    EXPECT_EQ(As<CMFlashDumpMarker>(*marker, 0).kind, CMFlashDumpMarker::kKindFull);
    EXPECT_EQ(As<CMFlashDumpMarker>(*marker, 0).address, (CFlashAddress{0, 2}));
}

TEST(EditorLinkFlash, FlashUpdateOnThePanelIsToldToTheEditor)
{
    CEditorLink link;
    link.Synth().Flash().Store(2, 3, Named("Panel store"));
    // Simulates a store made on the panel; with no request sent, `Run` must deliver exactly one
    // message telling the editor about it.
    link.Synth().PanelFlashUpdate(2, 3);
    const auto messages = link.Run();
    ASSERT_EQ(messages.size(), 1u);
    const auto packet = link.Decode(messages[0]);
    // The unrequested message is a name dump with one item: the panel-stored name at 2:3.
    const auto& names = As<CMFlashDataDump>(*packet, 0);
    ASSERT_EQ(names.GetItems().size(), 1u);
    EXPECT_EQ(names.GetItems()[0].address, (CFlashAddress{2, 3}));
    EXPECT_EQ(names.GetItems()[0].name, "Panel store");
}

} // namespace
