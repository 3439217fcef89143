// Saves through the file writer every save of the programs uses (patch and
// bank files, preferences, the settings' value files, Bootwren's report),
// checked on disk.

#include "platform/system/AtomicFileWriter.h"
#include "platform/system/SaveTarget.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using testsupport::kOtherUser;

bool Save(const std::string& path, const std::string& text)
{
    return platform::WriteFileAtomically(path, text.data(), text.size());
}

struct stat StatusOf(const std::string& path)
{
    struct stat st { };
    lstat(path.c_str(), &st);
    return st;
}

} // namespace

// A link is followed only when it is the user's own (or the system's),
// whatever the kernel enforces and wherever it stands: another user's link
// in a folder open to all, sticky or not, or in a folder of that user's is
// refused naming where it leads, as a whole path whatever its text says; a
// link to a folder on the way counts as well. A link refused leaves its
// target and itself as they were.
TEST(AtomicFileWriter, ALinkIsFollowedOnlyWhenItIsTheUsersOwnWhereverItStands)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    const uid_t me = geteuid();
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool linkToFolder;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky folder open to all", 01777, me, kOtherUser, false, false},
        {"another user's link to a folder there", 01777, me, kOtherUser, true, false},
        {"the user's own link there", 01777, me, me, false, true},
        {"the folder owner's link there", 01777, kOtherUser, kOtherUser, false, false},
        {"another user's link in a folder open to all, not sticky", 0777, me, kOtherUser, false, false},
        {"another user's link to a folder there", 0777, me, kOtherUser, true, false},
        {"another user's link in a folder of that user's", 0755, kOtherUser, kOtherUser, false, false},
        {"another user's link in a sticky folder closed to others", 01775, me, kOtherUser, false, false},
        {"the user's own link in a folder of another user's", 0755, kOtherUser, me, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::TempDir dir;
        const std::string shared = dir.File("shared");
        ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        std::filesystem::create_directory(dir.File("mine"));
        const std::string mine = dir.File("mine/Song.pch");
        testsupport::WriteFileBytes(mine, "the user's own");
        const std::string link = shared + "/Song.pch";
        const std::string target = c.linkToFolder ? dir.File("mine") : mine;
        const char* const text = c.linkToFolder ? "../mine" : "../mine/Song.pch";
        ASSERT_EQ(symlink(text, link.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        const std::string saved = c.linkToFolder ? link + "/Song.pch" : link;
        platform::CAtomicFileWriter writer(saved);
        EXPECT_EQ(writer.IsOpen() && writer.File().WriteFully("saved", 5) && writer.Commit(), c.followed);
        if (!c.followed) {
            EXPECT_TRUE(writer.IsRefused());
            EXPECT_EQ(
                writer.GetCause(),
                (c.linkToFolder ? "its way goes through another user's link, to " : "it is another user's link, to ") +
                    target);
        }
        EXPECT_EQ(testsupport::ReadFileBytes(mine), c.followed ? "saved" : "the user's own");
        EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("mine")), {}), 1);
    }
}

// A link that leads to nothing is never followed to make a file, the user's
// own neither: the save is refused naming where it leads, and nothing is
// made there.
TEST(AtomicFileWriter, ALinkToNothingIsNotFollowedToMakeAFile)
{
    const testsupport::TempDir dir;
    std::filesystem::create_directory(dir.File("elsewhere"));
    const std::string nowhere = dir.File("elsewhere/New.pch");
    const std::string link = dir.File("Song.pch");
    ASSERT_EQ(symlink(nowhere.c_str(), link.c_str()), 0);
    platform::CAtomicFileWriter writer(link);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_TRUE(writer.IsRefused());
    EXPECT_EQ(writer.GetCause(), "it links to " + nowhere + ", which does not exist");
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("elsewhere")));
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
}

// A save that may not replace takes its name only while it is free: what
// stands there as it begins (a file, a link that leads nowhere, a named
// pipe) or comes while it writes is kept, and the save says the name is
// taken; a free name gets the file.
TEST(AtomicFileWriter, ASaveThatMayNotReplaceKeepsWhatComesAtItsName)
{
    const testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("file.pch"), "kept");
    ASSERT_EQ(symlink("nowhere.pch", dir.File("link.pch").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.File("pipe.pch").c_str(), 0600), 0);
    for (const char* name : {"file.pch", "link.pch", "pipe.pch"}) {
        SCOPED_TRACE(name);
        platform::CAtomicFileWriter writer(dir.File(name), platform::Replacing::kNever);
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_TRUE(writer.IsNameTaken());
        EXPECT_EQ(writer.GetCause(), "File exists");
    }
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("file.pch")), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere.pch")));

    platform::CAtomicFileWriter late(dir.File("late.pch"), platform::Replacing::kNever);
    ASSERT_TRUE(late.IsOpen() && late.File().WriteFully("saved", 5));
    testsupport::WriteFileBytes(dir.File("late.pch"), "came meanwhile");
    EXPECT_FALSE(late.Commit());
    EXPECT_TRUE(late.IsNameTaken());
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("late.pch")), "came meanwhile");

    platform::CAtomicFileWriter fresh(dir.File("free.pch"), platform::Replacing::kNever);
    ASSERT_TRUE(fresh.IsOpen() && fresh.File().WriteFully("saved", 5));
    EXPECT_TRUE(fresh.Commit());
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("free.pch")), "saved");
    // Only the files named: no temporary is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 5);
}

// A save into a place found before goes to the folder found then, through
// the folder held open, wherever its path leads now.
TEST(AtomicFileWriter, ASaveIntoAPlaceFoundBeforeGoesToTheFolderFoundThen)
{
    const testsupport::TempDir dir;
    std::filesystem::create_directory(dir.File("out"));
    const platform::CSaveTarget place(dir.File("out/os.bin"));
    ASSERT_TRUE(place.GetProblem().empty());
    ASSERT_EQ(rename(dir.File("out").c_str(), dir.File("moved").c_str()), 0);
    std::filesystem::create_directory(dir.File("out"));

    std::string whyNot;
    EXPECT_TRUE(platform::WriteFileAtomically(place, "system", 6, &whyNot)) << whyNot;
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("moved/os.bin")), "system");
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("out")));
}

// A new file gets the mode the umask gives a new file; a replaced one keeps
// its own mode, and its owner where the superuser saves it.
TEST(AtomicFileWriter, ANewFileTakesItsModeFromTheUmaskAndAReplacedOneKeepsItsModeAndOwner)
{
    const testsupport::TempDir dir;
    const mode_t before = umask(027);
    EXPECT_TRUE(Save(dir.File("new.txt"), "new"));
    umask(before);
    EXPECT_EQ(StatusOf(dir.File("new.txt")).st_mode & 07777, 0640u);

    const std::string kept = dir.File("kept.txt");
    testsupport::WriteFileBytes(kept, "old");
    ASSERT_EQ(chmod(kept.c_str(), 0646), 0);
    const bool superuser = geteuid() == 0;
    if (superuser) {
        ASSERT_EQ(chown(kept.c_str(), kOtherUser, kOtherUser), 0);
    }
    EXPECT_TRUE(Save(kept, "replaced"));
    EXPECT_EQ(testsupport::ReadFileBytes(kept), "replaced");
    const struct stat st = StatusOf(kept);
    EXPECT_EQ(st.st_mode & 07777, 0646u);
    if (superuser) {
        EXPECT_EQ(st.st_uid, kOtherUser);
        EXPECT_EQ(st.st_gid, kOtherUser);
    }
}

// The name a save goes through turns from the user's link into a file and
// back while saves run, as a racing program of the user's own would make
// it: each save either goes through or says why, never with the system's
// "Invalid argument" of a link read after it had become a file.
TEST(AtomicFileWriter, ANameThatTurnsFromLinkToFileMeanwhileNeverGivesInvalidArgument)
{
    const testsupport::TempDir dir;
    const std::string name = dir.File("Song.pch");
    const std::string target = dir.File("Target.pch");
    testsupport::WriteFileBytes(target, "target");
    std::atomic<bool> stop{false};
    // A file and the link trade places with the name as fast as the
    // system lets them.
    const std::string other = dir.File("other.tmp");
    ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
    testsupport::WriteFileBytes(other, "file");
    std::thread racer([&] {
        while (!stop)
            renameat2(AT_FDCWD, other.c_str(), AT_FDCWD, name.c_str(), RENAME_EXCHANGE);
    });
    int invalid = 0;
    for (int save = 0; save < 300; ++save) {
        platform::CAtomicFileWriter writer(name);
        if (writer.IsOpen() ? !(writer.File().WriteFully("saved", 5) && writer.Commit()) : true)
            invalid += writer.GetCause() == "Invalid argument";
    }
    stop = true;
    racer.join();
    EXPECT_EQ(invalid, 0);
}

namespace {

// Everything a folder holds, its files' bytes, modes and times included, as
// one text: two snapshots differ when anything in it changed.
std::string Snapshot(const std::string& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const struct stat st = StatusOf(entry.path().string());
        all += entry.path().string() + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " +
            std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "\n";
        if (S_ISREG(st.st_mode))
            all += testsupport::ReadFileBytes(entry.path().string()) + "\n";
    }
    return all;
}

// What the file `name` of a folder held open holds.
std::string ReadAt(const platform::CFileHandle& folder, const char* name)
{
    platform::CFileHandle file(openat(folder.Descriptor(), name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    std::string text(64, '\0');
    const auto got = file.IsOpen() ? file.ReadUpTo(text.data(), text.size()) : std::nullopt;
    return got ? text.substr(0, *got) : "(unreadable)";
}

} // namespace

// A folder on the way that another user owns is trusted only where that
// user could not have put it: in a folder that user may write to (open to
// all or to a group, or their own) without the sticky bit it is refused,
// naming it and why, as the folder that holds the file and as one further
// up; the user's own folders, sticky folders and another user's folder in
// a folder only the user (or root) may change stay usable. The refused
// folder is left as it was.
TEST(AtomicFileWriter, AnotherUsersFolderIsUsedOnlyWhereThatUserCouldNotHavePutIt)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    const uid_t me = geteuid();
    const struct {
        const char* what;
        mode_t parentMode;
        uid_t parentOwner;
        uid_t folderOwner;
        bool used;
    } cases[] = {
        {"the user's own folder in a folder open to all", 0777, me, me, true},
        {"another user's folder in a sticky folder open to all", 01777, me, kOtherUser, true},
        {"another user's folder in the user's folder", 0755, me, kOtherUser, true},
        {"another user's folder in a folder open to all, not sticky", 0777, me, kOtherUser, false},
        {"another user's folder in a folder open to a group, not sticky", 0775, me, kOtherUser, false},
        {"another user's folder in a folder of that user's", 0755, kOtherUser, kOtherUser, false},
        {"another user's folder in a sticky folder of that user's", 01755, kOtherUser, kOtherUser, true},
    };
    for (const auto& c : cases) {
        for (const bool furtherUp : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (furtherUp ? ", further up" : ", holding the file"));
            const testsupport::TempDir dir;
            ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
            const std::string parent = dir.File("parent");
            const std::string folder = parent + "/folder";
            std::filesystem::create_directories(folder + "/sub");
            ASSERT_EQ(chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
            ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
            ASSERT_EQ(chown(parent.c_str(), c.parentOwner, c.parentOwner), 0);
            ASSERT_EQ(chmod(parent.c_str(), c.parentMode), 0);
            const std::string name = furtherUp ? folder + "/sub/Song.pch" : folder + "/Song.pch";
            const std::string before = Snapshot(folder);

            platform::CAtomicFileWriter writer(name);
            EXPECT_EQ(writer.IsOpen() && writer.File().WriteFully("saved", 5) && writer.Commit(), c.used);
            if (c.used) {
                EXPECT_EQ(testsupport::ReadFileBytes(name), "saved");
            } else {
                EXPECT_TRUE(writer.IsRefused());
                EXPECT_EQ(writer.GetCause(),
                          "its way goes through another user's folder, " + folder +
                              ", in a folder that user may write to");
                EXPECT_EQ(Snapshot(folder), before);
            }
        }
    }
}

// Another user swaps a folder on the way to the owner's save, as fast as the
// system lets them, for a link to the owner's other folder or for a real
// folder of that user's own, while the owner saves there thousands of
// times: in a folder open to all without the sticky bit and in a folder of
// that user's. Every save either lands in the folder meant or is refused
// naming what was swapped in; nothing in the other folder changes.
TEST(AtomicFileWriter, AFolderSwappedByAnotherUserMeanwhileLeadsNoSaveElsewhere)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    const struct {
        const char* what;
        mode_t mode;
        uid_t owner;
    } layouts[] = {
        {"a folder open to all, not sticky", 0777, 0},
        {"a folder of the other user's", 0755, kOtherUser},
    };
    for (const auto& layout : layouts) {
        for (const bool realFolder : {false, true}) {
            SCOPED_TRACE(std::string(layout.what) + (realFolder ? ", a folder swapped in" : ", a link swapped in"));
            const testsupport::TempDir dir;
            ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
            const std::string shared = dir.File("pub");
            ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
            ASSERT_EQ(chown(shared.c_str(), layout.owner, layout.owner), 0);
            ASSERT_EQ(chmod(shared.c_str(), layout.mode), 0);
            std::filesystem::create_directories(shared + "/d/sub");
            const std::string swap = shared + "/swap";
            // Where a save that went astray would land: the owner's other
            // patch, or the other user's empty folder, which a save would
            // fill.
            const std::string other = realFolder ? swap : dir.File("vic");
            std::filesystem::create_directories(other + "/sub");
            if (realFolder) {
                for (const std::string& theirs : {swap, swap + "/sub"})
                    ASSERT_EQ(chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
                ASSERT_EQ(chmod((swap + "/sub").c_str(), 0777), 0);
            } else {
                testsupport::WriteFileBytes(other + "/sub/x.pch", "the owner's other patch");
                ASSERT_EQ(symlink("../vic", swap.c_str()), 0);
                ASSERT_EQ(lchown(swap.c_str(), kOtherUser, kOtherUser), 0);
            }
            const platform::CFileHandle meant(open((shared + "/d/sub").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            ASSERT_TRUE(meant.IsOpen());
            const std::string before = Snapshot(other);

            const std::string folder = shared + "/d";
            testsupport::COtherUserRepeating racer(
                [&] { renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE); });
            ASSERT_TRUE(racer.Runs());
            const std::string name = folder + "/sub/x.pch";
            const std::string why = realFolder
                ? "its way goes through another user's folder, " + folder + ", in a folder that user may write to"
                : "its way goes through another user's link, to " + dir.File("vic");
            int tried = 0, saved = 0, refused = 0;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            for (; tried < 3000 && std::chrono::steady_clock::now() < end; ++tried) {
                const std::string text = "save " + std::to_string(tried);
                platform::CAtomicFileWriter writer(name);
                if (writer.IsOpen() && writer.File().WriteFully(text.data(), text.size()) && writer.Commit()) {
                    ++saved;
                    EXPECT_EQ(ReadAt(meant, "x.pch"), text) << "a save said it was saved and is not in its folder";
                } else {
                    ++refused;
                    EXPECT_EQ(writer.GetCause(), why);
                }
            }
            const long swaps = racer.Stop();
            if (realFolder && StatusOf(folder).st_uid == kOtherUser) { // put back where it was
                ASSERT_EQ(renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE), 0);
            }
            const std::string after = Snapshot(other);
            const size_t outside =
                static_cast<size_t>(std::distance(std::filesystem::directory_iterator(other + "/sub"),
                                                  std::filesystem::directory_iterator())) -
                (realFolder ? 0 : 1);
            EXPECT_EQ(after, before) << "a save changed the other folder";
            std::printf("%s, %s: %d saves tried, %d saved, %d refused, %ld swaps; %zu files outside, the other "
                        "folder %s\n",
                        layout.what, realFolder ? "a folder swapped in" : "a link swapped in", tried, saved, refused,
                        swaps, outside, after == before ? "unchanged" : "CHANGED");
            EXPECT_EQ(outside, 0u);
            EXPECT_GT(swaps, 0);
            EXPECT_GT(refused, 0) << "the saves never met what was swapped in";
            EXPECT_GT(saved, 0);
        }
    }
}
