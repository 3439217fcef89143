/*
 * Tests the patch-list file, which stores a bank of 99 patch file names as text. A position line
 * (the number, a blank and CRLF) stands before each run of consecutive names, and empty slots are
 * left out. The fixture either writes through CPatchListFile::Write and reads the bytes back from
 * disk, or writes raw bytes and parses them through Read, so both directions meet at the same
 * file. A failed Read is expected to empty its output, a successful one to fill all 99 slots, and
 * GetFailure to give the message of the last failed call.
 */
#include "framework/files/FileSpec.h"
#include "synth/files/PatchListFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NSHarrowen::CFileSpec;

namespace {

class PatchListFileTest : public ::testing::Test {
protected:
    // Every helper uses this one file in the temporary folder, so each write replaces whatever the
    // previous step left there.
    CFileSpec Spec() const { return CFileSpec(dir.File("bank.pchList")); }

    std::string WriteList(const std::vector<std::string>& entries)
    {
        // A failed write is reported with its failure text, but the helper still goes on to read
        // the file back.
        EXPECT_TRUE(list.Write(Spec(), entries)) << list.GetFailure();
        return testsupport::ReadFileBytes(Spec().GetFullPath());
    }

    // The entries read from the bytes, or the failure's text.
    std::vector<std::string> ReadList(const std::string& bytes)
    {
        testsupport::WriteFileBytes(Spec().GetFullPath(), bytes);
        // Seeded with a non-empty entry so that the check below proves a failed Read empties the
        // vector rather than leaving it untouched.
        std::vector<std::string> entries{"stale"};
        if (!list.Read(Spec(), entries)) {
            EXPECT_TRUE(entries.empty());
            // The failure comes back as a one-element vector, so tests compare success and failure
            // through the same EXPECT_EQ.
            return {list.GetFailure()};
        }
        // A successful read always gives the full bank of 99 slots, however few names the file
        // held.
        EXPECT_EQ(entries.size(), 99u);
        return entries;
    }

    static std::vector<std::string> Positions(std::initializer_list<std::pair<size_t, std::string>> named)
    {
        // Builds the expected bank: 99 empty slots with the given 1-based positions filled, so {5,
        // "Five.pch"} sets index 4; at() throws for a position above 99.
        std::vector<std::string> entries(99);
        for (const auto& [position, name] : named)
            entries.at(position - 1) = name;
        return entries;
    }

    testsupport::TempDir dir;
    CPatchListFile list;
};

TEST_F(PatchListFileTest, PositionLinesStandBeforeEachRunOfNames)
{
    std::vector<std::string> entries{"One.pch", "Two.pch", "", "", "Five.pch"};
    const std::string text = WriteList(entries);
    // Slot 1 starts a run, so "1 " comes before One and Two; the empty slots 3 and 4 break the
    // run, so slot 5 gets its own "5 " line.
    EXPECT_EQ(text, "1 \r\nOne.pch\r\nTwo.pch\r\n5 \r\nFive.pch\r\n");
    EXPECT_EQ(ReadList(text), Positions({{1, "One.pch"}, {2, "Two.pch"}, {5, "Five.pch"}}));

    // Leading empty slots make the first position line name 3, not 1.
    EXPECT_EQ(WriteList({"", "", "Three.pch", "Four.pch"}), "3 \r\nThree.pch\r\nFour.pch\r\n");

    std::vector<std::string> full;
    for (int i = 1; i <= 99; ++i)
        full.push_back("P" + std::to_string(i) + ".pch");
    const std::string fullText = WriteList(full);
    // All 99 names form one unbroken run, so a single position line at the start covers them; the
    // find from offset 2 looks past that first line.
    EXPECT_EQ(fullText.rfind("1 \r\n", 0), 0u);
    EXPECT_EQ(fullText.find(" \r\n", 2), std::string::npos); // one position line only
    EXPECT_EQ(ReadList(fullText), full);
}

TEST_F(PatchListFileTest, ReadingFillsPositionsAndIgnoresWhatLiesBeyondTheBank)
{
    // A file without any position line starts at slot 1, and bare LF line ends are accepted.
    EXPECT_EQ(ReadList("A.pch\nB.pch\n"), Positions({{1, "A.pch"}, {2, "B.pch"}}));
    // Blank lines are skipped, and a position line may carry blanks on both sides.
    EXPECT_EQ(ReadList("\r\n 4 \r\n\r\nD.pch\r\n"), Positions({{4, "D.pch"}}));
    std::string tooMany = "98 \r\n";
    for (int i = 98; i <= 102; ++i)
        tooMany += "N" + std::to_string(i) + ".pch\r\n";
    // Starting at 98, only N98 and N99 fit; the names for 100 to 102 are dropped without failing,
    // unlike a position line of 100.
    EXPECT_EQ(ReadList(tooMany), Positions({{98, "N98.pch"}, {99, "N99.pch"}}));
}

TEST_F(PatchListFileTest, FailuresHaveTheirTexts)
{
    const std::string corrupt = "List file corrupt";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"position going back", "5 \r\nE.pch\r\n2 \r\nB.pch\r\n"},
        {"position 100", "100 \r\nX.pch\r\n"},
        {"position 0", "0 \r\n"},
        {"not a number", "five\r\n"},
        {"a path", "../elsewhere/Bass.pch\r\n"},
        {"an absolute path", "/etc/Bass.pch\r\n"},
        {"a Windows path", "C:\\Bass.pch\r\n"},
        {"a backslash", "sub\\Bass.pch\r\n"},
    };
    // Every malformed input gives the same corrupt message, so the case name is streamed to tell
    // failures apart.
    for (const auto& c : cases)
        EXPECT_EQ(ReadList(c.bytes), std::vector<std::string>{corrupt}) << c.what;

    // An empty file fails with the same message as a missing one.
    EXPECT_EQ(ReadList(""), std::vector<std::string>{"Can't read dump file"});
    std::vector<std::string> entries;
    EXPECT_FALSE(list.Read(CFileSpec(dir.File("absent.pchList")), entries));
    EXPECT_EQ(list.GetFailure(), "Can't read dump file");

    EXPECT_FALSE(list.Write(Spec(), {}));
    EXPECT_EQ(list.GetFailure(), "No patches to upload.");
    EXPECT_FALSE(list.Write(CFileSpec(dir.File("missing/bank.pchList")), {"A.pch"}));
    // The system's text for the missing folder is carried inside the list-file message.
    EXPECT_EQ(list.GetFailure(), "Could not write list file (Can't Create file: No such file or directory)");
}

} // namespace
