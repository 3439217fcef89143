/*
 * Tests for file specs, folder specs, directory listing and file type helpers. Most tests work on
 * real files and folders made inside a temporary folder, so the expected paths are built from that
 * folder's own path. The relative-path test changes the process's current folder and puts it back
 * before any check runs. The file type tests use the fixed type entries, such as text, MIDI and
 * JPEG, and expect the filter strings to hold NUL bytes between their parts.
 */
#include "framework/files/DirIterator.h"
#include "framework/base/Exceptions.h"
#include "framework/files/FileSpec.h"
#include "framework/files/DirSpec.h"
#include "framework/files/FileTypes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

using namespace NSHarrowen;
namespace fs = std::filesystem;

namespace {

TEST(FileSpecTest, SplitsAPathIntoFolderNameAndExtension)
{
    // Each row gives a path and the folder, base name and extension it is expected to split into;
    // the full file name is expected to be base name plus extension.
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* extension;
    };
    // A folder that does not exist keeps its parts as written.
    const Case cases[] = {
        {"/no-such-torvan/data/archive.backup2", "/no-such-torvan/data/", "archive", ".backup2"},
        {"/no-such-torvan/data/archive.backup22", "/no-such-torvan/data/", "archive.backup22", ""},
        {"/no-such-torvan/.hidden", "/no-such-torvan/", "", ".hidden"},
        {"/no-such-torvan/song.tar.gz", "/no-such-torvan/", "song.tar", ".gz"},
        {"/no-such-torvan/README", "/no-such-torvan/", "README", ""},
        {"/no-such-torvan//a/./b.pch", "/no-such-torvan/a/", "b", ".pch"},
        {"/no-such-torvan/folder/", "/no-such-torvan/folder/", "", ""},
        {"/Straße/Lied.pch", "/Straße/", "Lied", ".pch"},
    };
    // Rows to note: ".backup2" counts as an extension but ".backup22" stays part of the name;
    // ".hidden" is all extension with an empty name; only the last dot splits "song.tar.gz"; "//"
    // and "./" collapse away.
    for (const Case& c : cases) {
        const CFileSpec spec(c.path);
        EXPECT_EQ(spec.GetDirectoryPath(), c.directory) << c.path;
        EXPECT_EQ(spec.GetBaseName(), c.name) << c.path;
        EXPECT_EQ(spec.GetFileName(), std::string(c.name) + c.extension) << c.path;
    }
    // An empty path is rejected with an exception, not turned into an empty spec.
    EXPECT_THROW(CFileSpec(""), XBase);
}

TEST(FileSpecTest, LongFormTakesTheFileSystemsLetterCase)
{
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "Patches");
    testsupport::WriteFileBytes((dir.Path() / "Patches" / "MySong.PCH").string(), "x");

    // Typed all in lower case, yet the spec is expected to take both the folder's and the file's
    // case from the disk.
    const CFileSpec spec(dir.Path().string() + "/patches/mysong.pch");
    EXPECT_EQ(spec.GetDirectoryPath(), dir.Path().string() + "/Patches/");
    EXPECT_EQ(spec.GetBaseName(), "MySong");
    EXPECT_EQ(spec.GetFileName(), "MySong.PCH");
    EXPECT_TRUE(spec.Exists());

    // A name that does not exist yet keeps the case it was typed in.
    const CFileSpec fresh(dir.Path().string() + "/PATCHES/New.pch");
    // The folder that exists gets its on-disk case ("Patches") while the new name keeps "New.pch"
    // as typed.
    EXPECT_EQ(fresh.GetFullPath(), dir.Path().string() + "/Patches/New.pch");
    EXPECT_FALSE(fresh.Exists());
    EXPECT_FALSE(CFileSpec(dir.Path().string() + "/Patches/").Exists()) << "a folder is not a file";
}

TEST(FileSpecTest, RelativePathsAreTakenFromTheCurrentFolder)
{
    testsupport::TempDir dir;
    const fs::path before = fs::current_path();
    // The path is resolved when the spec is constructed, so the current folder can be restored
    // before the check and other tests never see it changed.
    fs::current_path(dir.Path());
    const CFileSpec spec("sub/x.txt");
    fs::current_path(before);
    EXPECT_EQ(spec.GetFullPath(), dir.Path().string() + "/sub/x.txt");
}

TEST(FileSpecTest, FolderSpecsAndTheirFiles)
{
    testsupport::TempDir dir;
    const CDirSpec folder(dir.Path().string());
    // Folder paths are expected to end in a slash.
    EXPECT_EQ(folder.GetPath(), dir.Path().string() + "/");

    const auto file = folder.MakeFileSpec("bank/03.pch");
    EXPECT_EQ(file->GetDirectoryPath(), dir.Path().string() + "/bank/");
    EXPECT_EQ(file->GetBaseName(), "03");
    EXPECT_EQ(file->MakeDirSpec()->GetPath(), dir.Path().string() + "/bank/");

    // Builds a spec from folder, name and extension; an extension with no known type gives a
    // CUnknownFileType carrying that extension.
    const CFileSpec copy(folder.GetPath(), "Name", ".txt");
    EXPECT_EQ(copy.GetFullPath(), dir.Path().string() + "/Name.txt");
    EXPECT_EQ(copy.GetFileType(), CUnknownFileType(".txt"));
    const auto clone = copy.Clone();
    // The reference dynamic_cast throws std::bad_cast if Clone returns something other than a
    // CFileSpec.
    EXPECT_EQ(dynamic_cast<CFileSpec&>(*clone).GetFullPath(), copy.GetFullPath());
}

TEST(FileSpecTest, SettingsFolderLiesInTheUsersConfigHome)
{
    testsupport::ScopedConfigHome home;
    const auto folder = MakeSettingsDirSpec();
    const std::string prefix = (home.Path() / "config" / "Torvan").string() + "/";
    // rfind(prefix, 0) is a starts-with test, so the folder may lie deeper below the prefix.
    EXPECT_EQ(folder->GetPath().rfind(prefix, 0), 0u) << folder->GetPath();
    // Asking for the settings folder is expected to create it on disk.
    EXPECT_TRUE(fs::is_directory(folder->GetPath()));
}

TEST(FileSpecTest, DirectoryListingSkipsDotEntries)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("a.pch"), "12345");
    testsupport::WriteFileBytes(dir.File(".hidden"), "");
    fs::create_directory(dir.Path() / "Bank 1");

    std::map<std::string, CFileTypeEntry> seen;
    CDirIterator it(CDirSpec(dir.Path().string()));
    // Next returns null once the listing is done, which ends the loop.
    while (auto entry = it.Next())
        seen[entry->name] = *entry;
    EXPECT_EQ(it.Next(), nullptr);
    // Three entries: "." and ".." are left out, while the dot-file is kept and flagged hidden.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen["a.pch"].size, 5u);
    EXPECT_EQ(seen["a.pch"].type, CUnknownFileType(".pch"));
    EXPECT_GT(seen["a.pch"].writeTime, 0);
    EXPECT_FALSE(seen["a.pch"].directory);
    EXPECT_TRUE(seen[".hidden"].hidden);
    EXPECT_TRUE(seen["Bank 1"].directory);

    // A folder that does not exist lists nothing rather than throwing.
    CDirIterator missing(CDirSpec(dir.Path().string() + "/none"));
    EXPECT_EQ(missing.Next(), nullptr);
}

TEST(FileTypesTest, OpenAndSaveFilters)
{
    using namespace std::string_literals;
    const CFileTypeList types{kFileTypeText, kFileTypeJPEG};
    // The s suffix keeps the embedded NULs; a plain literal would stop at the first one. The open
    // filter adds an "All files" pair joining every extension.
    EXPECT_EQ(MakeOpenFilter(types),
              "Text File (*.txt;*.doc)\0*.txt;*.doc\0"
              "JPEG Bitmap (*.jpeg;*.jpg)\0*.jpeg;*.jpg\0"
              "All files (*.txt;*.doc;*.jpeg;*.jpg)\0*.txt;*.doc;*.jpeg;*.jpg\0"s);
    EXPECT_EQ(MakeSaveFilter(kFileTypeBinary), "Undefined Binary (*.bin)\0*.bin\0"s);
    const CFileTypeInfo patchList{"Patch list", ".pchList", "PCHL"};
    EXPECT_EQ(MakeSaveFilter(patchList), "Patch list (*.pchList)\0*.pchList\0"s);
}

TEST(FileTypesTest, MatchingByTypeCodeOrExtension)
{
    struct Case {
        const CFileTypeInfo* type;
        const char* fileName;
        const char* code;
        bool matches;
    };
    // Extensions match in any case; a name with no dot does not match; a matching type code wins
    // whatever the name; only the last extension counts, so "a.wav.bak" fails.
    const Case cases[] = {
        {&kFileTypeMidi, "SONG.MID", "", true},     {&kFileTypeMidi, "song.midi", "", true},
        {&kFileTypeMidi, "song.mi", "", false},     {&kFileTypeMidi, "midi", "", false},
        {&kFileTypeMidi, "whatever", "Midi", true}, {&kFileTypeBMP, "x.jpg", "BMP ", true},
        {&kFileTypeJPEG, "photo.JPeG", "", true},   {&kFileTypeWave, "a.wav.bak", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFileType(*c.type, c.fileName, c.code), c.matches) << c.fileName << " / " << c.type->type;

    const CFileTypeList types{kFileTypeText, kFileTypeMidi, kFileTypeBinary};
    // FindFileType returns a pointer to the matching list element, here the third.
    EXPECT_EQ(FindFileType(types, "x.BIN"), &*(types.begin() + 2));
    EXPECT_EQ(FindFileType(types, "x.pch"), nullptr);
    EXPECT_TRUE(MatchesFileType(kFileTypeText, CFileSpec("/no-such-torvan/READ.ME.TXT")));

    // An index past the last extension gives an empty string, and an overlong extension is cut to
    // ten characters, dot included.
    EXPECT_EQ(GetExtensionAt(kFileTypeJPEG, 1), ".jpg");
    EXPECT_EQ(GetExtensionAt(kFileTypeJPEG, 2), "");
    EXPECT_EQ(GetExtensionAt({"Long", ".abcdefghijkl", "LONG"}, 0), ".abcdefghi");
}

} // namespace
