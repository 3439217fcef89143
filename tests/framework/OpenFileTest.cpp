/*
 * Tests writing and reading through COpenFile. One made with two extra arguments writes, replacing
 * the named file on Commit or when it goes away without an error; one made from the spec alone
 * reads. The tests check that operations the mode does not allow throw XRead or XWrite and that
 * failed opens throw XCreateFailed. They also check that a replacement keeps the file mode,
 * follows a symbolic link and leaves only the one file in the folder, and that a save that throws
 * or hits a write error leaves the previous content as it was.
 */
#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "framework/files/OpenFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

using namespace NSHarrowen;
namespace fs = std::filesystem;

namespace {

// Content put in place before each replacement test, so a failed save can be seen to have left it
// untouched.
const std::string kOldContent = "the user's previous patch\r\n";

// Counts every entry of the folder, temporary files included; the tests expect exactly one.
size_t EntriesIn(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(OpenFileTest, WrittenFileReadsBack)
{
    testsupport::TempDir dir;
    const CFileSpec spec(dir.File("values.bin"));
    {
        COpenFile out(spec, 0, 0);
        // Six bytes are written, then the position returns to 0 and the first byte is overwritten:
        // the size stays 6 and only byte 0 becomes FF.
        out.Write(6, "\x01\x02\x03\x04\xA0\xB0");
        out.SetPosition(0);
        out.Write(1, "\xFF");
        EXPECT_EQ(out.GetSize(), 6u);
        out.Commit();
    }
    // The bytes are checked on disk after the writer's scope has ended.
    EXPECT_EQ(testsupport::ReadFileBytes(spec.GetFullPath()), std::string("\xFF\x02\x03\x04\xA0\xB0", 6));

    COpenFile in(spec);
    EXPECT_EQ(in.GetSize(), 6u);
    char bytes[6]{};
    in.Read(6, bytes);
    EXPECT_EQ(std::string(bytes, 6), std::string("\xFF\x02\x03\x04\xA0\xB0", 6));
    // All six bytes have been read, so one more is past the end and throws XRead; a file opened
    // for reading also refuses writes with XWrite.
    EXPECT_THROW(in.Read(1, bytes), XRead);
    in.SetPosition(1);
    EXPECT_EQ(in.GetPosition(), 1u);
    EXPECT_THROW(in.Write(1, "x"), XWrite);
}

TEST(OpenFileTest, OpeningFailuresThrowCreateFailed)
{
    testsupport::TempDir dir;
    // Opening fails for a missing file, for a path that names a folder, and when creating in a
    // folder that does not exist.
    EXPECT_THROW(COpenFile(CFileSpec(dir.File("missing.pch"))), XCreateFailed);
    EXPECT_THROW(COpenFile(CFileSpec(dir.Path().string() + "/")), XCreateFailed);
    EXPECT_THROW(COpenFile(CFileSpec(dir.File("no-folder/x.pch")), 0, 0), XCreateFailed);
}

TEST(OpenFileTest, ReplacingAFileKeepsNothingOfTheOld)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("p.pch"), kOldContent);
    // A mode other than the default, so the replacing file must carry it over.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir.File("p.pch"), mode);
    // The temporary object writes one byte and is destroyed at the end of the statement.
    COpenFile(CFileSpec(dir.File("p.pch")), 0, 0).Write(1, "n"); // committed when it goes away
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("p.pch")), "n");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_EQ(fs::status(dir.File("p.pch")).permissions(), mode) << "the replaced file keeps its mode";
}

// A save that stops midway, by an error of the writer or of the disk, must
// leave the previous file exactly as it was and no temporary file behind.
TEST(OpenFileTest, FailedSaveLeavesThePreviousFileIntact)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("song.pch");
    testsupport::WriteFileBytes(path, kOldContent);
    const CFileSpec spec(path);

    // A local exception type nothing else throws, so the test sees the writer's own failure leave
    // the scope.
    struct WriterFailure { };
    EXPECT_THROW(
        {
            COpenFile out(spec, 0, 0);
            out.Write(5, "[Head");
            throw WriterFailure();
        },
        WriterFailure);
    EXPECT_EQ(testsupport::ReadFileBytes(path), kOldContent);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    // A write error caught inside the writer's scope does not let the half
    // file through either.
    {
        COpenFile out(spec, 0, 0);
        out.Write(5, "[Head");
        // The file size limit is lowered only around the big write and then restored. SIGXFSZ is
        // ignored so that going past the limit gives a write error instead of ending the process.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 64; // the disk is "full" past 64 bytes
        auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const std::string big(1000, 'x');
        EXPECT_THROW(out.Write(static_cast<uint32_t>(big.size()), big.data()), XWrite);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        // After a failed write, Commit throws XWrite too, and the object's destruction at the
        // closing brace must not replace the file.
        EXPECT_THROW(out.Commit(), XWrite);
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), kOldContent);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(OpenFileTest, SavingThroughALinkReplacesTheLinkedFile)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("real.pch"), kOldContent);
    fs::create_symlink(dir.File("real.pch"), dir.File("link.pch"));
    {
        COpenFile out(CFileSpec(dir.File("link.pch")), 0, 0);
        out.Write(3, "new");
        out.Commit();
        out.Commit(); // a second commit changes nothing
    }
    // The link stays a link; the new content goes to the file it points at.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.pch")));
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("real.pch")), "new");
}

} // namespace
