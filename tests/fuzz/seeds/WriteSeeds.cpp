// Writes the fuzz targets' seed corpus with the project's own writers: patch
// files and patch lists as the editor saves them, the editor's frames as its
// send queues build them, the simulated synthesizer's answers to those, the
// compiled-in resources and pictures, and synthetic update images. Each
// target gets its largest real inputs too (the largest patch, a whole-bank
// list of long names, a full-size update image, the largest pictures and
// frames) and, where its reader has a size limit, one input past it.
//
// Usage: fuzz_seeds FOLDER (one subfolder per target).

#include "editor/prefs/Preferences.h"
#include "framework/application/ApplicationValues.h"
#include "platform/system/SharedInstanceBlock.h"
#include "framework/files/DirSpec.h"
#include "framework/files/FileSpec.h"
#include "framework/resources/ResourceModule.h"
#include "framework/resources/TextTable.h"
#include "modules/ModuleCatalogueContent.h"
#include "patch/files/PatchFile.h"
#include "resources/BootwrenResources.h"
#include "resources/HarrowenResources.h"
#include "resources/PictureResources.h"
#include "simulator/SimCatalogueTypes.h"
#include "simulator/SimFrame.h"
#include "simulator/SimPatchFile.h"
#include "simulator/Simulator.h"
#include "synth/files/PatchListFile.h"
#include "synth/files/SectionedTextFile.h"
#include "synth/molecules/AssignMolecules.h"
#include "synth/molecules/CableMolecules.h"
#include "synth/molecules/FlashMolecules.h"
#include "synth/molecules/ModuleMolecules.h"
#include "synth/molecules/ParamMolecules.h"
#include "synth/molecules/PatchMolecules.h"
#include "synth/molecules/SynthMolecules.h"
#include "platform/system/ConfigStore.h"
#include "tests/integration/EditorLink.h"
#include "tests/integration/EditorLinkPatch.h"
#include "tests/integration/FilledPatch.h"
#include "tests/patch/PatchFileFixtures.h"
#include "simulator/update/SimUpdateSynth.h"
#include "tests/updater/support/SyntheticImages.h"
#include "updater/image/UpdateFile.h"
#include "updater/link/UpdateMessages.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class CSeedFolder {
public:
    // Seeds already in the folder stay: new ones are numbered after them.
    CSeedFolder(const fs::path& root, const std::string& target) : path_(root / target)
    {
        fs::create_directories(path_);
        count_ = static_cast<int>(std::distance(fs::directory_iterator(path_), {}));
    }
    const fs::path& Path() const { return path_; }
    // A seed of a leading choice byte (none when negative) and the bytes.
    void Add(const Bytes& bytes, int choice = -1)
    {
        Bytes seed;
        if (choice >= 0)
            seed.push_back(static_cast<uint8_t>(choice));
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        std::ofstream out(path_ / ("seed-" + std::to_string(count_++)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }

private:
    fs::path path_;
    int count_ = 0;
};

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The bytes over and over until they run `past` bytes beyond `limit`: an
// input just over a reader's size limit.
Bytes PastLimit(const Bytes& bytes, size_t limit, size_t past = 1024)
{
    Bytes grown;
    while (grown.size() < limit + past)
        grown.insert(grown.end(), bytes.begin(), bytes.end());
    grown.resize(limit + past);
    return grown;
}

// The patches at the flash's size limit: the largest a location holds and
// the smallest it refuses.
sim::SimPatch LargestHeld()
{
    return linktest::FilledPatch("Largest held", linktest::CablesOfTheLargestHeld(sim::CSimFlash::kPatchMemory));
}
sim::SimPatch SmallestRefused()
{
    return linktest::FilledPatch("Refused", linktest::CablesOfTheLargestHeld(sim::CSimFlash::kPatchMemory) + 1);
}
// As large as the editor's documents are: more than one message carries.
sim::SimPatch Full()
{
    return linktest::FilledPatch("Full", 502);
}

// Wire bytes as the receive targets take them: a count of buffer lengths,
// the lengths, then the bytes.
Bytes InCuts(const Bytes& wire, const Bytes& cuts = {})
{
    Bytes seed{static_cast<uint8_t>(cuts.size())};
    seed.insert(seed.end(), cuts.begin(), cuts.end());
    seed.insert(seed.end(), wire.begin(), wire.end());
    return seed;
}

std::vector<Bytes> PatchDumpFrames(const CMoleculePacket& packet)
{
    linktest::Molecules molecules;
    for (uint32_t i = 0; i < packet.GetCount(); ++i)
        molecules.push_back(&packet.At(i));
    return linktest::QueuedFrames(molecules, 0, 1);
}

void WritePatchSeeds(const fs::path& root, const fs::path& patchFolder)
{
    CSeedFolder files(root, "patch_file");
    for (const std::string& path : patchfixtures::WriteSeedPatchFiles(patchFolder.string()))
        files.Add(ReadBytes(path));
    // The largest patch the editor's writer makes, its notes as long as
    // they may be, and one as large from the simulator's writer.
    CMoleculePacket largest;
    patchfixtures::BuildPatch(patchfixtures::LargestShape(), largest);
    const fs::path editorWritten = patchFolder / "Largest.pch";
    WritePatchFile(NSHarrowen::CFileSpec(editorWritten.string()), largest, std::string(5000, 'n'));
    const Bytes largestBytes = ReadBytes(editorWritten);
    files.Add(largestBytes);
    const fs::path simulatorWritten = patchFolder / "Full.pch";
    sim::WritePatchFile(simulatorWritten, Full());
    files.Add(ReadBytes(simulatorWritten));
    files.Add(PastLimit(largestBytes, CSectionedTextFile::kMaxReadSize));
}

void WriteLinkSeeds(const fs::path& root, const fs::path& patchFolder)
{
    CSeedFolder toSynth(root, "simulator_codec");
    CSeedFolder fromSynth(root, "sysex_receive");
    const auto identify = MakeIdentifyFrame();
    const Bytes identifyFrame(identify.begin(), identify.end());

    CMoleculePacket patch;
    patchfixtures::CPatchShape shape;
    shape.types = {7, 19};
    patchfixtures::BuildPatch(shape, patch);
    const Bytes dump = Join(PatchDumpFrames(patch));
    CMModuleRequest modules(1);
    CMCableRequest cables(0);
    CMKnobMapRequest knobs;
    const Bytes requests = Join(linktest::QueuedFrames({&modules, &cables, &knobs}, 0, 1));

    for (uint8_t model = 0; model < 3; ++model)
        toSynth.Add(InCuts(identifyFrame), model);
    toSynth.Add(InCuts(Join({identifyFrame, dump})), 0);
    toSynth.Add(InCuts(Join({identifyFrame, dump, requests}), {5, 200, 17}), 1);
    toSynth.Add(InCuts(requests), 2);
    // Bank downloads of the largest patch a location holds and of one it
    // refuses, frame by frame as the editor cuts them.
    for (const sim::SimPatch& patch : {LargestHeld(), SmallestRefused()}) {
        const linktest::CPatchMessage download(patch, 1, 0, 1, patch.name);
        toSynth.Add(InCuts(Join(linktest::QueuedFrames(download.Molecules(), 0, std::nullopt))), 0);
    }

    // What the synthesizer sends: its identify reply, its answers, and a
    // patch changed on its own panel.
    sim::CSimulator synth(sim::SimConfig{}, sim::CatalogueTypes());
    std::vector<Bytes> sent;
    auto exchange = [&](const Bytes& bytes) {
        synth.Receive(bytes);
        synth.AdvanceMs(2000);
        for (Bytes& buffer : synth.TakeOutput())
            sent.push_back(std::move(buffer));
    };
    exchange(identifyFrame);
    exchange(dump);
    exchange(requests);
    // A bank upload of the largest patch a location holds (its answer the
    // largest frame the synthesizer sends) and of one it refuses.
    synth.Flash().Store(0, 1, LargestHeld());
    synth.Flash().Store(0, 2, SmallestRefused());
    for (uint8_t location : {1, 2}) {
        const CMFlashDumpRequest upload(CFlashAddress{0, location});
        exchange(Join(linktest::QueuedFrames({&upload}, 0, std::nullopt)));
    }
    synth.PanelPatchChange(1, sim::ReadPatchFile(patchFolder / "Seed 0.pch"));
    synth.AdvanceMs(2000);
    for (Bytes& buffer : synth.TakeOutput())
        sent.push_back(std::move(buffer));
    for (const Bytes& buffer : sent)
        fromSynth.Add(InCuts(buffer));
    fromSynth.Add(InCuts(Join(sent), {3, 64, 255, 1}));
    // A patch answered in one frame past the 8,191 bytes a message may take.
    sim::CSimBitWriter whole;
    sim::WritePatchDump(whole, Full(), sim::CatalogueTypes());
    Bytes payload = whole.Bytes();
    payload.push_back(sim::kEndOfMolecules);
    fromSynth.Add(InCuts(sim::BuildFrame(sim::kFlagFirst | sim::kFlagLast, 0, sim::kNoNumber | 1, payload)));

    // The answer to every request the editor makes, each a seed of its own,
    // for the slots and the synthesizer as a whole: settings, maps, names,
    // notes, parameter values and the flash.
    CMPatchHeaderRequest header;
    CMPatchNameRequest name;
    CMCurrentNotesRequest notes;
    CMCtrlMapRequest controllers;
    CMMorphMapRequest morphs;
    CMParamFocusRequest focus;
    CMSynthDataRequest synthData;
    CMNumberOfVoicesRequest voices;
    CMSlotSelectionRequest selection;
    CMSlotFocusRequest slotFocus;
    CMSessionNumberRequest session;
    CMFlashDumpRequest flashDump;
    CMFlashDataRequest flashData;
    std::vector<const CMolecule*> asked{&header,  &name,      &notes,    &controllers, &morphs,
                                        &focus,   &synthData, &voices,   &selection,   &slotFocus,
                                        &session, &flashDump, &flashData};
    std::vector<std::unique_ptr<CMolecule>> areaRequests;
    for (uint8_t area = 0; area < 3; ++area) {
        areaRequests.push_back(std::make_unique<CMModuleRequest>(area));
        areaRequests.push_back(std::make_unique<CMCableRequest>(area));
        areaRequests.push_back(std::make_unique<CMModuleParamRequest>(area));
        areaRequests.push_back(std::make_unique<CMModuleNameRequest>(area));
        areaRequests.push_back(std::make_unique<CMModuleCustomDataRequest>(area));
    }
    for (const auto& request : areaRequests)
        asked.push_back(request.get());
    for (uint8_t slot = 0; slot < 4; ++slot) {
        for (const CMolecule* request : asked) {
            for (const Bytes& frame : linktest::QueuedFrames({request}, slot, slot + 1))
                synth.Receive(frame);
            synth.AdvanceMs(2000);
            Bytes answer;
            for (Bytes& buffer : synth.TakeOutput())
                answer.insert(answer.end(), buffer.begin(), buffer.end());
            if (!answer.empty())
                fromSynth.Add(InCuts(answer));
        }
    }
}

// For the port: what the synthesizer sent, over and over in one buffer, past
// the 64 KB its receive ring holds.
void WriteBurstSeed(const fs::path& root)
{
    std::vector<fs::path> seeds(fs::directory_iterator(root / "sysex_receive"), {});
    std::sort(seeds.begin(), seeds.end());
    Bytes sent;
    for (const fs::path& seed : seeds) {
        const Bytes bytes = ReadBytes(seed);
        // Past the seed's count of cuts (0: none), its wire bytes.
        if (!bytes.empty() && bytes[0] == 0)
            sent.insert(sent.end(), bytes.begin() + 1, bytes.end());
    }
    CSeedFolder(root, "synth_port").Add(InCuts(PastLimit(sent, 64 * 1024)));
}

void WriteResourceSeeds(const fs::path& root)
{
    CSeedFolder resources(root, "resources");
    const std::vector<std::pair<const char*, int>> tables{{"SSTR", 0}, {"SALR", 1}, {"SMNU", 2}};
    std::string longest;
    for (const NSHarrowen::CResourceModule* module : {&HarrowenResources(), &BootwrenResources()}) {
        for (const auto& [type, choice] : tables) {
            module->ForEach(type, [&](const NSHarrowen::CResourceEntry& entry) {
                resources.Add(Bytes(entry.data, entry.data + entry.size), choice);
                // The scripts the table holds, each alone.
                NSHarrowen::CTextTable table(type, static_cast<uint16_t>(entry.id));
                NSHarrowen::ParseResourceTable({entry.data, entry.size}, table);
                for (int i = 0; i < NSHarrowen::CTextTable::kEntryCount; ++i) {
                    const std::string* text = table.Entry(i);
                    if (text != nullptr && choice > 0)
                        resources.Add(Bytes(text->begin(), text->end()), choice == 1 ? 3 : 4);
                    if (text != nullptr && choice == 0 && text->size() > longest.size())
                        longest = *text;
                }
            });
        }
        module->ForEach("DLOG", [&](const NSHarrowen::CResourceEntry& entry) {
            resources.Add(Bytes(entry.data, entry.data + entry.size), 5);
        });
    }
    // A string past the longest a table keeps: the longest there is, over
    // and over.
    const Bytes past = PastLimit(Bytes(longest.begin(), longest.end()), NSHarrowen::CTextTable::kMaxTextLength, 100);
    const std::string entry = "1 = {" + std::string(past.begin(), past.end()) + "}\r\n";
    resources.Add(Bytes(entry.begin(), entry.end()), 0);
}

void WriteImageSeeds(const fs::path& root)
{
    CSeedFolder images(root, "images");
    // A few of each kind, smallest first, keep the corpus small; and the
    // largest of each.
    auto addSmallest = [&](const char* type, int choice, size_t count) {
        std::vector<Bytes> found;
        PictureResources().ForEach(type, [&](const NSHarrowen::CResourceEntry& entry) {
            found.emplace_back(entry.data, entry.data + entry.size);
        });
        std::sort(found.begin(), found.end(), [](const Bytes& a, const Bytes& b) { return a.size() < b.size(); });
        for (size_t i = 0; i < found.size() && i < count; ++i)
            images.Add(found[i], choice + static_cast<int>(i % 4));
        if (found.size() > count)
            images.Add(found.back(), choice);
    };
    addSmallest("JPEG", 0, 8);
    addSmallest("SMTB", 0x80, 3);
    addSmallest("CBMP", 0x80, 3);
}

void WriteListSeeds(const fs::path& root, const fs::path& folder)
{
    CSeedFolder lists(root, "patch_list");
    std::vector<std::string> third(CPatchListFile::kPositions);
    for (size_t i = 2; i < third.size(); i += 3)
        third[i] = "Third " + std::to_string(i + 1) + ".pch";
    std::vector<std::string> lastOnly(CPatchListFile::kPositions);
    lastOnly.back() = "Last.pch";
    // A whole bank of the longest names a file may have.
    std::vector<std::string> longest(CPatchListFile::kPositions);
    for (size_t i = 0; i < longest.size(); ++i)
        longest[i] = std::to_string(i + 1) + std::string(240, 'L') + ".pch";
    const std::vector<std::vector<std::string>> orders{
        longest,
        {"First.pch", "", "", "Fourth.pch", "Fifth.pch"},
        {"Only.pch"},
        std::vector<std::string>(CPatchListFile::kPositions, "Every.pch"),
        {"", "", "Three.pch", "Four.pch"},
        third,
        lastOnly,
        {"A name with blanks.pch", "Caf\xC3\xA9.pch", "x.pch.pch", "", "[Section].pch"},
    };
    int count = 0;
    for (const auto& order : orders) {
        const fs::path path = folder / ("Seed " + std::to_string(count++) + ".pchList");
        CPatchListFile list;
        if (!list.Write(NSHarrowen::CFileSpec(path.string()), order))
            throw std::runtime_error("patch list not written: " + list.GetFailure());
        lists.Add(ReadBytes(path));
    }
    lists.Add(PastLimit(ReadBytes(folder / "Seed 0.pchList"), CSectionedTextFile::kMaxReadSize));
}

void WriteUpdateSeeds(const fs::path& root)
{
    CSeedFolder images(root, "update_image");
    images.Add(updatertest::SmallSyntheticImage(64).Bytes());
    updatertest::SyntheticImage commented = updatertest::SmallSyntheticImage(16, "Kandrel");
    commented.comment = "Synthetic";
    images.Add(commented.Bytes());
    updatertest::SyntheticImage lying = updatertest::SmallSyntheticImage(8);
    lying.lengthDelta = 1;
    images.Add(lying.Bytes());
    images.Add(updatertest::FullSizeSyntheticImage().Bytes());
    // A comment as long as a text field may be.
    updatertest::SyntheticImage longest = updatertest::SmallSyntheticImage(16);
    longest.comment.assign(NSBootwren::CUpdateFile::kTextFieldLimit - 1, 'c');
    images.Add(longest.Bytes());
    // A dump file as large as Bootwren reads, and one byte larger.
    updatertest::SyntheticImage largest = updatertest::SmallSyntheticImage(1);
    const size_t header = largest.Bytes().size() - largest.payload.size();
    largest.payload = updatertest::SyntheticPayload(NSBootwren::CUpdateFile::kMaxDumpFileBytes - header, 3);
    images.Add(largest.Bytes());
    largest.payload.push_back(0);
    images.Add(largest.Bytes());
}

void WritePreferencesSeeds(const fs::path& root, const fs::path& folder)
{
    CSeedFolder seeds(root, "preferences");
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const auto file = NSHarrowen::MakeSettingsDirSpec()->MakeFileSpec(CPreferences::kFileName);
    fs::create_directories(file->GetDirectoryPath());
    CPreferences defaults;
    defaults.Save();
    seeds.Add(ReadBytes(file->GetFullPath()));
    CPreferences changed;
    changed.SetPortEnabled(0, true);
    changed.SetPortInputName(0, "Kandrel In");
    changed.SetPortOutputName(0, "Kandrel Out");
    changed.SetPortEnabled(3, true);
    changed.SetCableStyle(2);
    changed.SetKeyboardSettings(72, CPreferences::kKeyboardRepeat);
    changed.notesFloater = {NSHarrowen::CRect(10, 20, 300, 200), true};
    changed.Save();
    const Bytes full = ReadBytes(file->GetFullPath());
    seeds.Add(full);
    seeds.Add(PastLimit(full, CSectionedTextFile::kMaxReadSize));
}

void WriteValueSeeds(const fs::path& root)
{
    CSeedFolder values(root, "value_files");
    NSHarrowen::CWindowPlacement placement;
    placement.left = 10;
    placement.top = 20;
    placement.right = 810;
    placement.bottom = 620;
    const auto normal = placement.ToBytes();
    values.Add(Bytes(normal.begin(), normal.end()));
    placement.showState = NSHarrowen::CWindowPlacement::kShowMaximized;
    const auto maximized = placement.ToBytes();
    values.Add(Bytes(maximized.begin(), maximized.end()));
    values.Add(Bytes{1});
    values.Add(PastLimit(Bytes(normal.begin(), normal.end()), platform::CConfigStore::kMaxValueBytes));
}

// Argument lists (each argument ended by a NUL), naming what the target's
// folder holds.
void WriteCommandLineSeeds(const fs::path& root)
{
    CSeedFolder lists(root, "command_line");
    const auto listOf = [](const std::vector<std::string>& names) {
        Bytes bytes;
        for (const std::string& name : names) {
            bytes.insert(bytes.end(), name.begin(), name.end());
            bytes.push_back(0);
        }
        return bytes;
    };
    lists.Add(listOf({"my patch.pch"}));
    lists.Add(listOf({"b.pch", "a folder", "a"}));
    lists.Add(listOf({"x\"y.pch", "missing.pch", "", "new\nline.pch"}));
    lists.Add(listOf({"--", "--", "a b.pch", "a", "b.pch"}));
    lists.Add(listOf({}));
    // Names handed over in their thousands, past what a hand-over holds.
    std::vector<std::string> names;
    for (int i = 0; names.size() < 6500; ++i)
        names.push_back("a folder/a patch of a long name " + std::to_string(i) + ".pch");
    lists.Add(PastLimit(listOf(names), platform::kInstanceTextMax));
    // A name that crosses that limit.
    lists.Add(listOf({std::string(1000, 'a'), std::string(platform::kInstanceTextMax, 'b'), "b.pch"}));
}

// The update-mode synthesizer's answers to an identify request, in the cuts
// it sends them, under its faults.
void WriteUpdateReplySeeds(const fs::path& root)
{
    CSeedFolder replies(root, "update_replies");
    const Bytes request = NSBootwren::MakeIdentifyRequest(6);
    Bytes all;
    const std::vector<std::function<void(sim::CSimUpdateSynth&)>> setups{
        [](sim::CSimUpdateSynth&) {},
        [](sim::CSimUpdateSynth& s) { s.Config().replyLength = 11; },
        [](sim::CSimUpdateSynth& s) { s.Config().replyLength = 12; },
        [](sim::CSimUpdateSynth& s) { s.Config().updateMode = false; },
        [](sim::CSimUpdateSynth& s) { s.Config().modelByte = 1; },
        [](sim::CSimUpdateSynth& s) { s.Faults().replyKind = 0x09; },
        [](sim::CSimUpdateSynth& s) { s.Faults().otherMaker = true; },
        [](sim::CSimUpdateSynth& s) { s.Faults().splitReply = true; },
        [](sim::CSimUpdateSynth& s) { s.Faults().twoInOneBlock = true; },
        [](sim::CSimUpdateSynth& s) { s.Faults().oversizedFirst = true; },
    };
    for (const auto& setup : setups) {
        sim::CSimUpdateSynth synth;
        setup(synth);
        synth.Receive(request.data(), request.size(), 0);
        Bytes cuts;
        Bytes wire;
        for (const sim::SimUpdateOutput& block : synth.TakeDue(1000000)) {
            cuts.push_back(static_cast<uint8_t>(std::min<size_t>(block.bytes.size(), 255)));
            wire.insert(wire.end(), block.bytes.begin(), block.bytes.end());
        }
        if (cuts.size() > 15)
            cuts.resize(15);
        replies.Add(InCuts(wire, cuts), 1);
        all.insert(all.end(), wire.begin(), wire.end());
    }
    // Every reply over and over in one buffer, past the 64 KB the link's
    // queue of messages holds.
    replies.Add(InCuts(PastLimit(all, 64 * 1024)), 1);
}

// Trees of odd entries: kind, folder index, name length, name.
void WriteFolderSeeds(const fs::path& root)
{
    CSeedFolder trees(root, "folder_walkers");
    auto entry = [](uint8_t kind, uint8_t folder, const std::string& name) {
        Bytes bytes{kind, folder, static_cast<uint8_t>(name.size())};
        bytes.insert(bytes.end(), name.begin(), name.end());
        return bytes;
    };
    trees.Add(Join({entry(0, 0, "Bass.pch"), entry(2, 0, "Pipe.pch"), entry(1, 0, "Sub"), entry(0, 1, "Lead.pch"),
                    entry(4, 1, "Gone.pch"), entry(5, 0, "Loop.pch"), entry(6, 0, "Closed"), entry(7, 0, "Locked.pch"),
                    entry(8, 1, "Up")}));
    trees.Add(Join({entry(0, 0, std::string(250, 'n') + ".pch"), entry(0, 0, "\xff\xfe\x80.pch"),
                    entry(1, 0, std::string(255, 'd')), entry(2, 1, "x.pch"), entry(3, 0, "Link.pch")}));
    // A folder of links back to itself: every one leads to a folder already
    // walked, never a level deeper.
    std::vector<Bytes> loops{entry(0, 0, "Bass.pch")};
    for (char name = 'a'; loops.size() < 32; ++name)
        loops.push_back(entry(8, 0, std::string(1, name)));
    trees.Add(Join(loops));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds FOLDER\n";
        return 2;
    }
    try {
        const fs::path root = argv[1];
        const fs::path scratch = root / "scratch";
        fs::create_directories(scratch);
        InstallSharedModuleTypeInfo();
        WritePatchSeeds(root, scratch);
        WriteLinkSeeds(root, scratch);
        // The port's whole receive path takes the same wire bytes.
        fs::copy(root / "sysex_receive", root / "synth_port");
        WriteBurstSeed(root);
        WriteResourceSeeds(root);
        WriteImageSeeds(root);
        WriteListSeeds(root, scratch);
        WriteUpdateSeeds(root);
        WritePreferencesSeeds(root, scratch);
        WriteValueSeeds(root);
        WriteCommandLineSeeds(root);
        WriteUpdateReplySeeds(root);
        WriteFolderSeeds(root);
        fs::remove_all(scratch);
    } catch (const std::exception& error) {
        std::cerr << "fuzz_seeds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
