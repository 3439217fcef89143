/*
 * Tests the simulator's flash storage through the editor protocol. Each test drives a
 * default-configured CSimulator: Ask frames a request for a slot, exchanges it, and returns the
 * payload of the first answer, which the test compares byte for byte or checks against Flash().
 * ReadListing parses a listing dump the way the editor does, so the scan test can follow the
 * position across several dumps. The folder tests attach a directory whose ".pch" file names give
 * the bank and location, with "105" standing for bank 0, location 4 and "210" for bank 1, location
 * 9. They also check how entries that cannot be read or written are reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sys/stat.h>

#include "SimTestSupport.h"
#include "simulator/SimPatchFile.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

using namespace sim;
using namespace simtest;

namespace {

// Builds a minimal patch: the given name plus one module in area 1, enough for two patches to
// compare equal only when both are built the same way.
SimPatch Named(const std::string& name)
{
    SimPatch p;
    p.name = name;
    p.areas[1].modules[1] = SimModule{9, 0, 0, "", {3}, {}};
    return p;
}

// A patch whose file takes more than a page of the disk.
SimPatch Large(const std::string& name)
{
    // Adds modules 2 to 79, each named, to the one that Named puts in, so the written file is
    // large.
    SimPatch p = Named(name);
    for (int i = 2; i < 80; ++i)
        p.areas[1].modules[i] = SimModule{7, i % 10, i, "Module " + std::to_string(i), {1, 0, 2, 3, 0}, {}};
    return p;
}

// Lists only the entries directly in the folder, not in subfolders; the set sorts them and ignores
// their order on disk.
std::set<std::string> FileNames(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

using Address = std::pair<int, int>;

// Reads a flash data dump as the editor does: a current address from bank 0,
// location 0; tag 1 sets the location, 2 steps it, 3 sets bank and location,
// 4 ends complete, 5 ends with more to come; anything else starts a name.
struct FlashListing {
    bool more = false;
    bool complete = false;
    std::map<Address, std::string> names;
    Address current{0, 0};
};

// Every read goes through at(), so a dump that stops early throws instead of reading past the end.
FlashListing ReadListing(const Bytes& payload)
{
    FlashListing l;
    size_t i = 0;
    // The first byte is expected to be the dump's kind; the second is the "more" flag.
    EXPECT_EQ(payload.at(i++), 0x16);
    l.more = payload.at(i++) != 0;
    for (;;) {
        const uint8_t tag = payload.at(i++);
        if (tag == 1)
            l.current.second = payload.at(i++);
        else if (tag == 2)
            l.current.second = std::min(l.current.second + 1, 98);
        else if (tag == 3) {
            l.current.first = payload.at(i++);
            l.current.second = payload.at(i++);
        } else if (tag == 4 || tag == 5) {
            l.complete = tag == 4;
            return l;
        } else {
            std::string name(1, static_cast<char>(tag));
            // A name runs until a zero byte or 16 characters, counting its first byte, which was
            // taken as the tag; a 16-character name has no zero after it, so the zero is skipped
            // only for shorter names.
            while (name.size() < 16 && payload.at(i) != 0)
                name.push_back(static_cast<char>(payload.at(i++)));
            if (name.size() < 16)
                ++i;
            l.names[l.current] = name;
            // After a name the location moves on by one, like tag 2, and neither goes past 98, the
            // highest location this reader uses.
            l.current.second = std::min(l.current.second + 1, 98);
        }
    }
}

class SimFlashTest : public ::testing::Test {
protected:
    // The fixture's simulator has the default config and the shared test types; tests that change
    // the config do so through Config() on this instance.
    SimFlashTest() : synth(SimConfig{}, TestTypes()) { }

    Bytes Ask(const Bytes& payload, uint8_t slot = 0)
    {
        // Exchange returns every answer frame. Only the first one's payload is returned here, or
        // an empty payload when there was none, which also fails the EXPECT.
        const std::vector<Bytes> out = Exchange(synth, EditorFrame(slot, 0x41, payload));
        EXPECT_GE(out.size(), 1u);
        return out.empty() ? Bytes{} : Parsed(out[0]).payload;
    }

    CSimulator synth;
};

} // namespace

TEST_F(SimFlashTest, ScanListsTwentyNamesAtATimeUntilTheLastBank)
{
    std::map<Address, std::string> stored;
    // 25 names in bank 0 (locations 0 to 24), plus one in a middle bank and one at the highest
    // location of bank 8. That makes 27 entries, more than one dump can hold.
    for (int l = 0; l < 25; ++l)
        stored[{0, l}] = "P" + std::to_string(l);
    stored[{2, 5}] = "Far";
    stored[{8, 98}] = "Last";
    for (const auto& [address, name] : stored)
        synth.Flash().Store(address.first, address.second, Named(name));

    // Follow the editor's scan: ask from the scan position; an incomplete dump
    // moves it past the dump's last address.
    std::map<Address, std::string> seen;
    Address position{0, 0};
    int dumps = 0;
    // The cap of 10 dumps ends the loop even if no complete dump ever arrives.
    for (bool done = false; !done && dumps < 10; ++dumps) {
        const Bytes payload = Ask({0x14, static_cast<uint8_t>(position.first), static_cast<uint8_t>(position.second)});
        const FlashListing l = ReadListing(payload);
        EXPECT_TRUE(l.more);
        EXPECT_LE(l.names.size(), static_cast<size_t>(CSimFlash::kNamesPerDump));
        for (const auto& [address, name] : l.names)
            EXPECT_TRUE(seen.emplace(address, name).second) << "listed twice";
        done = l.complete;
        // The scan resumes just after the dump's last address. From location 98 it moves to
        // location 0 of the next bank; for example, {3, 98} becomes {4, 0}.
        position =
            l.current.second == 98 ? Address{l.current.first + 1, 0} : Address{l.current.first, l.current.second + 1};
    }
    // Two dumps carry all 27 names, the second of them reaching the last bank and ending complete.
    EXPECT_EQ(dumps, 2);
    EXPECT_EQ(seen, stored);
}

TEST_F(SimFlashTest, EmptyFlashOfTheSmallModelIsCompleteAtOnce)
{
    SimConfig config;
    config.model = SimModel::Pebix;
    CSimulator pebix(config, TestTypes());
    // Following ReadListing, the expected answer is a dump with "more" set, no names, and the
    // complete tag straight away.
    const std::vector<Bytes> out = Exchange(pebix, EditorFrame(0, 0x41, {0x14, 0x00, 0x00, 0x7F}));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Parsed(out[0]).payload, (Bytes{0x16, 0x01, 0x04, 0x7F}));
    EXPECT_EQ(pebix.Flash().Banks(), 1);
}

TEST_F(SimFlashTest, StoreLoadAndDeleteAnswerTheirResults)
{
    synth.LoadSlot(0, Named("Bass"));
    // Store slot A at bank 1, location 4: the result, the new entry and the usage.
    EXPECT_EQ(Ask({0x0B, 0x00, 0x01, 0x04}), (Bytes{0x0D, 0x01, 0x04, 0x00, 0x00, 0x16, 0x00, 0x03, 0x01, 0x04,
                                                    'B',  'a',  's',  's',  0x00, 0x05, 0x13, 0x01, 0x00, 0x7F}));
    ASSERT_TRUE(synth.Flash().At(1, 4));

    // Load it into slot B: done, then a patch release tells the new number.
    const uint8_t before = synth.Slot(1).session;
    const std::vector<Bytes> out = Exchange(synth, EditorFrame(0, 0x41, {0x0A, 0x01, 0x01, 0x04, 0x7F}));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(Parsed(out[0]).payload, (Bytes{0x0D, 0x01, 0x04, 0x00, 0x00, 0x7F}));
    const SimFrame release = Parsed(out[1]);
    EXPECT_FALSE(release.flags & kFlagLast) << "unsolicited";
    // The session number wraps at 64: a counter of 63 is released as 0.
    EXPECT_EQ(release.payload, (Bytes{0x38, 0x01, static_cast<uint8_t>((before + 1) % 64), 0x7F}));
    EXPECT_EQ(synth.Slot(1).patch.name, "Bass");

    // The answer for an empty location differs from the success answer above only in its fifth
    // byte.
    EXPECT_EQ(Ask({0x0A, 0x00, 0x01, 0x05}), (Bytes{0x0D, 0x01, 0x05, 0x00, 0x01, 0x7F})) << "empty location";
    EXPECT_EQ(Ask({0x0C, 0x01, 0x04, 0x00}),
              (Bytes{0x0D, 0x01, 0x04, 0x00, 0x00, 0x15, 0x01, 0x04, 0x13, 0x00, 0x00, 0x7F}));
    EXPECT_FALSE(synth.Flash().At(1, 4));
    EXPECT_EQ(Ask({0x0C, 0x01, 0x06, 0x01}).at(4), 5) << "a delete of the bank transfer is a position done";
}

TEST_F(SimFlashTest, MemoryProtectRefusesEveryWrite)
{
    synth.Config().memoryProtect = true;
    EXPECT_EQ(Ask({0x0B, 0x00, 0x01, 0x04}), (Bytes{0x0D, 0x01, 0x04, 0x00, 0x04, 0x7F}));
    EXPECT_EQ(Ask({0x0C, 0x01, 0x04, 0x01}), (Bytes{0x0D, 0x01, 0x04, 0x01, 0x04, 0x7F}));
    // A bank download (a patch dump followed by the 0x37 record) is refused like the direct store
    // and delete above.
    CSimBitWriter out;
    WritePatchDump(out, Named("X"), TestTypes());
    WriteSimple(out, 0x37, {1, 3, 7}, "X");
    EXPECT_EQ(Ask(out.Bytes()), (Bytes{0x0D, 0x03, 0x07, 0x01, 0x04, 0x7F}));
    EXPECT_FALSE(synth.Flash().At(3, 7));
}

TEST_F(SimFlashTest, BankDownloadStoresTheDumpedPatch)
{
    CSimBitWriter out;
    SimPatch patch = Named("Strings");
    // A bend range that differs from a fresh patch's makes the equality below also cover the
    // header surviving the download.
    patch.header.bendRange = 12;
    WritePatchDump(out, patch, TestTypes());
    WriteSimple(out, 0x37, {1, 3, 7}, "Strings");
    const Bytes answer = Ask(out.Bytes());
    // Only the first five bytes are fixed; the rest of the answer is not checked here.
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 5), (Bytes{0x0D, 0x03, 0x07, 0x01, 0x05}));
    ASSERT_TRUE(synth.Flash().At(3, 7));
    EXPECT_EQ(*synth.Flash().At(3, 7), patch);
}

TEST_F(SimFlashTest, UploadAnswersTheMarkerFirstThenThePatch)
{
    const SimPatch patch = Named("Lead");
    synth.Flash().Store(0, 2, patch);
    const Bytes answer = Ask({0x17, 0x00, 0x02});
    CSimBitWriter expected;
    expected.Byte(0x18);
    expected.Byte(2);
    expected.Byte(0);
    expected.Byte(2);
    expected.Text16("Lead");
    WritePatchDump(expected, patch, TestTypes());
    // CSimBitWriter's bytes carry no end byte, so 0x7F is appended to match the framed answer.
    Bytes withEnd = expected.Bytes();
    withEnd.push_back(0x7F);
    EXPECT_EQ(answer, withEnd);
    EXPECT_EQ(Ask({0x17, 0x00, 0x03}), (Bytes{0x18, 0x04, 0x00, 0x03, 0x7F})) << "an empty location";
}

TEST_F(SimFlashTest, FolderKeepsTheBanksAsPatchFiles)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("105 Organ.pch"), WritePatchText(Named("Organ")));
    // A file that is not a ".pch" is ignored without being reported: AttachFolder returns an empty
    // list of failures.
    testsupport::WriteFileBytes(dir.File("notes.txt"), "not a patch");
    EXPECT_TRUE(synth.Flash().AttachFolder(dir.Path()).empty());
    ASSERT_TRUE(synth.Flash().At(0, 4));
    EXPECT_EQ(synth.Flash().At(0, 4)->name, "Organ");

    synth.LoadSlot(0, Named("Brass"));
    // The store to bank 1, location 9 is written to the folder at once, and the delete below
    // removes the file of bank 0, location 4.
    Ask({0x0B, 0x00, 0x01, 0x09});
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "210 Brass.pch"));
    Ask({0x0C, 0x00, 0x04, 0x00});
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "105 Organ.pch"));

    // A fresh simulator reading the same folder finds the stored patch; only its areas are
    // compared.
    CSimulator again(SimConfig{}, TestTypes());
    again.Flash().AttachFolder(dir.Path());
    ASSERT_TRUE(again.Flash().At(1, 9));
    EXPECT_EQ(again.Flash().At(1, 9)->areas, Named("Brass").areas);
}

TEST_F(SimFlashTest, NamesInTheListingCannotBeTakenForTags)
{
    // A name starting with a tag byte would end or shift the editor's reading.
    synth.Flash().Store(0, 0, Named(std::string("\x04") + "Odd"));
    synth.Flash().Store(0, 1, Named(""));
    const FlashListing l = ReadListing(Ask({0x14, 0x00, 0x00}));
    EXPECT_TRUE(l.complete);
    EXPECT_EQ(l.names, (std::map<Address, std::string>{{{0, 0}, "Odd"}, {{0, 1}, "No name"}}));
}

// The flash folder on a disk too full for a new file: each store is refused
// as memory full and logged with the system's reason, and the location
// keeps its whole file and its patch.
TEST_F(SimFlashTest, AStoreTheFullDiskCannotTakeLeavesTheLocationAsItWas)
{
    // A 64 KiB disk; the Organ file is written before Fill takes the remaining space, so only new
    // files can fail.
    testsupport::CSmallDisk disk(64 * 1024);
    ASSERT_TRUE(disk.Mounted()) << disk.Failure();
    const std::string organ = WritePatchText(Named("Organ"));
    testsupport::WriteFileBytes((disk.Path() / "105 Organ.pch").string(), organ);
    ASSERT_TRUE(synth.Flash().AttachFolder(disk.Path()).empty());
    ASSERT_GT(disk.Fill(), 0u);

    // Large makes the new file bigger than a page, so the full disk cannot take it.
    synth.LoadSlot(0, Large("Brass"));
    EXPECT_EQ(Ask({0x0B, 0x00, 0x00, 0x04}), (Bytes{0x0D, 0x00, 0x04, 0x00, 0x03, 0x7F})) << "a single store";
    CSimBitWriter out;
    WritePatchDump(out, Large("Brass"), TestTypes());
    WriteSimple(out, 0x37, {1, 0, 4}, "Brass");
    EXPECT_EQ(Ask(out.Bytes()), (Bytes{0x0D, 0x00, 0x04, 0x01, 0x03, 0x7F})) << "a bank download's store";

    // The old file keeps every byte, and no partly written file is left behind: the folder holds
    // only the filler and Organ's file.
    EXPECT_EQ(testsupport::ReadFileBytes((disk.Path() / "105 Organ.pch").string()), organ);
    EXPECT_EQ(FileNames(disk.Path()), (std::set<std::string>{".filler", "105 Organ.pch"}));
    ASSERT_TRUE(synth.Flash().At(0, 4));
    EXPECT_EQ(synth.Flash().At(0, 4)->name, "Organ");
    ASSERT_FALSE(synth.Log().empty());
    // The last log entry carries the operating system's text for a full disk.
    EXPECT_NE(synth.Log().back().text.find("No space left on device"), std::string::npos) << synth.Log().back().text;
}

// What stands in the flash folder that is no file: a named pipe is not read
// (nor waited on) and is reported with what it is, whatever its name; a
// store whose file name is taken by a folder is refused as memory full,
// logged with that cause. A folder name where a named pipe or a file stands
// is refused naming what it is.
TEST_F(SimFlashTest, WhatIsNoFileInTheFolderIsNamedAndLeftAlone)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("105 Organ.pch"), WritePatchText(Named("Organ")));
    // Two named pipes, one with a patch-style name and one without. Opening a pipe for reading
    // would block with no writer, which is why the attach must not open either.
    ASSERT_EQ(mkfifo(dir.File("107 Pipe.pch").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    testsupport::WriteFileBytes(dir.File("notes.txt"), "the user's own");
    // A patch file cut off after its header, reported as corrupt.
    testsupport::WriteFileBytes(dir.File("108 Cut.pch"), "[Header]\r\nVersion=Vesk Kandrel patch 3.0\r\nRealtime=1 2");
    const std::vector<std::string> failed = synth.Flash().AttachFolder(dir.Path());
    EXPECT_EQ(std::set<std::string>(failed.begin(), failed.end()),
              (std::set<std::string>{"Can't Open file " + dir.File("107 Pipe.pch") + ": it is a named pipe, not a file",
                                     "skipped " + dir.File("pipe") + ": it is a named pipe, not a file",
                                     "Can't Read file " + dir.File("108 Cut.pch") + ": File Corrupt"}));
    for (const char* name : {"pipe", "notes.txt"}) {
        SCOPED_TRACE(name);
        // A separate flash is used so that the failing attach leaves synth's folder as it is.
        CSimFlash other(3);
        try {
            other.AttachFolder(dir.Path() / name);
            ADD_FAILURE() << "taken as a folder";
        } catch (const XSimPatchFile& error) {
            EXPECT_EQ(std::string(error.what()),
                      "cannot use the flash folder " + dir.File(name) + ": it is " +
                          (name == std::string("pipe") ? "a named pipe" : "a file") + ", not a folder");
        }
    }
    // The readable patch at bank 0, location 4 loaded despite the failures; the pipe's location,
    // bank 0, location 6, stays empty.
    EXPECT_TRUE(synth.Flash().At(0, 4));
    EXPECT_FALSE(synth.Flash().At(0, 6));

    // A folder takes the file name that the store to bank 1, location 9 would write.
    std::filesystem::create_directory(dir.Path() / "210 Brass.pch");
    synth.LoadSlot(0, Named("Brass"));
    EXPECT_EQ(Ask({0x0B, 0x00, 0x01, 0x09}), (Bytes{0x0D, 0x01, 0x09, 0x00, 0x03, 0x7F})) << "memory full";
    ASSERT_FALSE(synth.Log().empty());
    EXPECT_EQ(synth.Log().back().text,
              "flash write-back failed: Can't Write file " + dir.File("210 Brass.pch") +
                  ": it is a folder, not a file");
}
