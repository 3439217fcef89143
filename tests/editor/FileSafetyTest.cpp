// Saves and opens that another user, or the owner's own mistakes, could turn
// against the owner: a name that is no file, a link another user planted, a
// temporary file another user watches for, a full disk, a file that cannot
// be read. Each goes through the editor as a person works it, and the files
// on disk are checked.

#include "tests/editor/EditorFixture.h"

#include "editor/app/EditorCommands.h"
#include "editor/patches/PatchManager.h"
#include "editor/prefs/Preferences.h"
#include "editor/windows/PatchView.h"
#include "framework/files/DirSpec.h"
#include "framework/alerts/AlertHook.h"
#include "framework/files/FileSpec.h"
#include "patch/document/Patch.h"
#include "platform/filedialogs/FileBrowser.h"
#include "platform/filedialogs/FileBrowserWindow.h"
#include "platform/controls/Controls.h"
#include "platform/windows/Window.h"
#include "platform/system/File.h"
#include "tests/support/OtherUser.h"
#include "tests/support/SmallDisk.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace NSHarrowen;
using namespace editorcommands;

namespace editortest {

namespace {

// What stands at a path, as lstat tells it.
mode_t TypeAt(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// A device node of our own (the null device's numbers), never a real one:
// a save that went wrong must not replace a device of the machine.
bool MakeDevice(const std::string& path)
{
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool MakeSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

// Something that is no file, made at `path` directly or as a link to one made
// at `elsewhere`.
struct NotAFile {
    const char* what;
    mode_t type;
    bool throughLink;
    bool needsRoot;
    const char* cause;
};

const NotAFile kNotFiles[] = {
    {"a named pipe", S_IFIFO, false, false, "it is a named pipe, not a file"},
    {"a link to a named pipe", S_IFIFO, true, false, "it links to a named pipe, not a file"},
    {"a device", S_IFCHR, false, true, "it is a device, not a file"},
    {"a link to a device", S_IFCHR, true, true, "it links to a device, not a file"},
    {"a folder", S_IFDIR, false, false, "it is a folder, not a file"},
    {"a socket", S_IFSOCK, false, false, "it is a socket, not a file"},
};

bool Make(const NotAFile& node, const std::string& path, const std::string& elsewhere)
{
    const std::string& at = node.throughLink ? elsewhere : path;
    bool made = false;
    switch (node.type) {
    case S_IFIFO:
        made = mkfifo(at.c_str(), 0666) == 0;
        break;
    case S_IFCHR:
        made = MakeDevice(at);
        break;
    case S_IFDIR:
        made = mkdir(at.c_str(), 0777) == 0;
        break;
    default:
        made = MakeSocket(at);
        break;
    }
    return made && (!node.throughLink || symlink(elsewhere.c_str(), path.c_str()) == 0);
}

size_t CountEntries(const std::filesystem::path& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Another user who watches a folder and opens every new entry the moment it
// is made, as one who wants to read what the owner saves would. Its count
// comes back when it is stopped.
class FolderWatcher {
public:
    explicit FolderWatcher(const std::string& folder)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(stop_) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(stop_[1]);
            if (setgid(testsupport::kOtherUser) != 0 || setuid(testsupport::kOtherUser) != 0)
                _exit(255);
            _exit(Watch(folder, ready[1], stop_[0]));
        }
        close(ready[1]);
        close(stop_[0]);
        char byte = 0;
        ready_ = child_ > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~FolderWatcher() { Stop(); }
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;
    bool IsReady() const { return ready_; }
    // How many entries it could open; -1 when it could not watch.
    int Stop()
    {
        if (child_ <= 0)
            return -1;
        close(stop_[1]);
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = 0;
        return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
    }

private:
    // In the forked child: system calls only, no allocation.
    static int Watch(const std::string& folder, int ready, int stop)
    {
        const int events = inotify_init1(IN_CLOEXEC);
        if (events < 0 || inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
            return 255;
        if (write(ready, "r", 1) != 1)
            return 255;
        int opened = 0;
        alignas(inotify_event) char buffer[4096];
        char path[PATH_MAX];
        for (;;) {
            pollfd waits[2] = {{events, POLLIN, 0}, {stop, POLLIN, 0}};
            if (poll(waits, 2, -1) < 0 || (waits[1].revents != 0 && waits[0].revents == 0))
                return opened < 254 ? opened : 254;
            const ssize_t got = read(events, buffer, sizeof buffer);
            for (ssize_t at = 0; got > 0 && at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                const size_t length = folder.size() + 1 + std::strlen(event->name);
                if (event->len == 0 || event->name[0] != '.' || length >= sizeof path)
                    continue;
                std::memcpy(path, folder.data(), folder.size());
                path[folder.size()] = '/';
                std::strcpy(path + folder.size() + 1, event->name);
                const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ++opened;
                    close(fd);
                }
            }
        }
    }

    pid_t child_ = -1;
    int stop_[2] = {-1, -1};
    bool ready_ = false;
};

class FileSafetyTest : public EditorTest {
protected:
    // A new patch saved once at `path`: its file.
    CPatch* SavedPatch(const std::string& path)
    {
        PressCtrl('N');
        Step(100);
        CPatch* patch = Patches().back();
        EXPECT_TRUE(patch->SaveToFile(CFileSpec(path)));
        return patch;
    }
    std::string TitleOf(CPatch* patch) const { return static_cast<CPatchView*>(patch->GetWindow())->GetTitle(); }
    // Save As through the file dialog, which answers `path`.
    void SaveAs(const std::string& path)
    {
        const platform::FileDialogResponder previous = platform::SetFileDialogResponder(
            [path](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
        Choose(kSaveAs);
        Step(100);
        platform::SetFileDialogResponder(previous);
    }
    // Save As through the save dialog as a person works it: the path typed
    // into its name field and Return; `whileAsked` runs while the replace
    // question is up, before the operator answers it with its OK.
    void SaveAsInTheDialog(const std::string& path, const std::function<void()>& whileAsked)
    {
        // The replace question is answered with its OK once `whileAsked` ran.
        const AlertPresenter previous = SetAlertPresenter([&](uint32_t id, const std::vector<std::string>& args) {
            alerts.push_back(FormatAlertText(id, args));
            whileAsked();
            return 1;
        });
        bool typed = false;
        onOperatorTick = [&] {
            const platform::WindowHandle dialog = typed ? 0 : FileDialog();
            if (dialog == 0)
                return;
            typed = true;
            // A click, taken once this tick is over.
            platform::SetControlText(DialogItem(dialog, platform::filedialog::kName), path);
            const platform::WindowHandle ok = DialogItem(dialog, platform::filedialog::kOk);
            const platform::Rect rect = platform::GetClientRect(ok);
            desktop.Host().Click(platform::ClientToScreen(ok, {rect.Width() / 2, rect.Height() / 2}));
        };
        Choose(kSaveAs);
        Step(100);
        onOperatorTick = nullptr;
        SetAlertPresenter(previous);
    }
    static platform::WindowHandle FileDialog()
    {
        for (int i = 0; i < platform::CountTopLevelWindows(); ++i)
            if (platform::GetClassName(platform::GetTopLevelWindow(i)) == platform::kFileDialogClass)
                return platform::GetTopLevelWindow(i);
        return 0;
    }
    static platform::WindowHandle DialogItem(platform::WindowHandle dialog, uint16_t id)
    {
        for (int i = 0; i < platform::CountChildren(dialog); ++i)
            if (platform::GetChildId(platform::GetChild(dialog, i)) == id)
                return platform::GetChild(dialog, i);
        return 0;
    }
    std::string PreferencesPath() const
    {
        return MakeSettingsDirSpec()->MakeFileSpec(CPreferences::kFileName)->GetFullPath();
    }
};

} // namespace

// Ctrl+S where the patch's file has become a named pipe, a device, a folder
// or a socket, or a link to one: the save is refused with what it is, the
// node stays as it was, no temporary file is left, and the patch stays
// unsaved.
TEST_F(FileSafetyTest, SavingOverANameThatIsNoFileIsRefusedAndLeavesItAsItWas)
{
    Launch();
    for (const NotAFile& node : kNotFiles) {
        SCOPED_TRACE(node.what);
        if (node.needsRoot && testsupport::WithoutRoot("makes device nodes"))
            continue;
        const std::filesystem::path place = folder.Path() / node.what;
        std::filesystem::create_directories(place / "elsewhere");
        const std::string path = (place / "Pad.pch").string();
        const std::string elsewhere = (place / "elsewhere" / "node").string();
        CPatch* patch = SavedPatch(path);
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_TRUE(Make(node, path, elsewhere));
        alerts.clear();
        patch->SetNotes(node.what);
        PressCtrl('S');
        Step(100);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], std::string("File Save Error\rCan't Write file: ") + node.cause);
        EXPECT_EQ(TypeAt(path), node.throughLink ? S_IFLNK : node.type);
        EXPECT_EQ(TypeAt(elsewhere), node.throughLink ? node.type : 0);
        EXPECT_EQ(CountEntries(place), 2u) << "a temporary file left";
        EXPECT_TRUE(patch->IsDirty());
        EXPECT_EQ(TitleOf(patch), "Pad*");
    }
}

// Save As onto a file through the save dialog: the yes to its replace
// question is for the file it asked about. With nothing changed the file is
// replaced, and a later Ctrl+S replaces the new one as any save does;
// another file put at the name while the question is up (renamed over it,
// or a link of the user's to another file) is not replaced: the save says
// so, that file keeps its bytes, and the patch stays unsaved.
TEST_F(FileSafetyTest, SaveAsReplacesOnlyTheFileItsQuestionAskedAbout)
{
    Launch();
    const struct {
        const char* what;
        void (*meanwhile)(const std::string& path, const std::string& other);
        bool replaces;
    } cases[] = {
        {"nothing changes", [](const std::string&, const std::string&) {}, true},
        {"another file is renamed over it",
         [](const std::string& path, const std::string& other) { ASSERT_EQ(rename(other.c_str(), path.c_str()), 0); },
         false},
        {"a link to another file is put in its place",
         [](const std::string& path, const std::string& other) {
             const std::string link = path + ".link";
             ASSERT_EQ(symlink(other.c_str(), link.c_str()), 0);
             ASSERT_EQ(rename(link.c_str(), path.c_str()), 0);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path place = folder.Path() / c.what;
        std::filesystem::create_directories(place);
        const std::string path = (place / "Pad.pch").string();
        const std::string other = (place / "Other.pch").string();
        testsupport::WriteFileBytes(path, "asked about");
        testsupport::WriteFileBytes(other, "another");
        PressCtrl('N');
        Step(100);
        CPatch* patch = Patches().back();
        patch->SetNotes("new");
        alerts.clear();
        SaveAsInTheDialog(path, [&] { c.meanwhile(path, other); });
        ASSERT_GE(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], "[WARN]" + path + " already exists.\rDo you want to replace it?[OK][Cancel]");
        if (!c.replaces) {
            ASSERT_EQ(alerts.size(), 2u);
            EXPECT_EQ(alerts[1],
                      "File Save Error\rCan't Write file: the file at that name changed after it was "
                      "chosen, so nothing was saved");
            EXPECT_EQ(testsupport::ReadFileBytes(path), "another");
            EXPECT_TRUE(patch->IsDirty());
            EXPECT_EQ(CountEntries(place), std::filesystem::exists(other) ? 2u : 1u) << "a temporary file left";
            continue;
        }
        EXPECT_EQ(alerts.size(), 1u);
        EXPECT_NE(testsupport::ReadFileBytes(path), "asked about");
        EXPECT_EQ(TitleOf(patch), "Pad");
        patch->SetNotes("later");
        const std::string saved = testsupport::ReadFileBytes(path);
        PressCtrl('S');
        Step(100);
        EXPECT_EQ(alerts.size(), 1u);
        EXPECT_NE(testsupport::ReadFileBytes(path), saved);
        EXPECT_FALSE(patch->IsDirty());
    }
}

// The preferences, written when the editor quits, where their file is a
// named pipe, a device, a folder or a socket, or a link to one: the node
// stays as it was, and before the editor ends an alert names the file and
// why it was not saved.
TEST_F(FileSafetyTest, ThePreferencesWrittenAtQuitLeaveANameThatIsNoFileAsItWas)
{
    for (const NotAFile& node : kNotFiles) {
        SCOPED_TRACE(node.what);
        if (node.needsRoot && testsupport::WithoutRoot("makes device nodes"))
            continue;
        Launch();
        const std::string path = PreferencesPath();
        const std::string elsewhere = folder.File(std::string(node.what) + " node");
        ASSERT_EQ(unlink(path.c_str()) == 0 || errno == ENOENT, true);
        ASSERT_TRUE(Make(node, path, elsewhere));
        alerts.clear();
        ASSERT_TRUE(Quit());
        EXPECT_EQ(alerts,
                  std::vector<std::string>{"Can't save the preferences to \"" + path +
                                           "\".\rCan't Write file: " + node.cause});
        testing::internal::CaptureStderr();
        TearDown(); // the exit after the quit leaves them alone
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(TypeAt(path), node.throughLink ? S_IFLNK : node.type);
        if (node.throughLink) {
            EXPECT_EQ(TypeAt(elsewhere), node.type);
        }
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(elsewhere);
        SetUp();
    }
}

// A settings folder on a read-only file system (read-only for the superuser
// too): the quit tells in an alert why the preferences were not saved.
TEST_F(FileSafetyTest, PreferencesInAReadOnlySettingsFolderAreToldAtQuit)
{
    if (testsupport::WithoutRoot("mounts a small file system"))
        return;
    const testsupport::CSmallDisk disk(64 * 1024);
    ASSERT_TRUE(disk.Mounted()) << disk.Failure();
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", disk.Path().c_str(), 1), 0);
    Launch();
    const std::string path = PreferencesPath();
    ASSERT_EQ(mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr), 0);
    alerts.clear();
    ASSERT_TRUE(Quit());
    EXPECT_EQ(alerts,
              std::vector<std::string>{"Can't save the preferences to \"" + path +
                                       "\".\rCan't Create file: Read-only file system"});
}

// Another user watches the folder of a patch file only its owner may read
// and opens every new entry at once: none of the saves' temporary files
// ever opens for them, in a folder open to all (Debian's home folders) nor
// in a shared sticky one.
TEST_F(FileSafetyTest, NoOtherUserOpensTheTemporaryFileOfASave)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    const mode_t oldMask = umask(022);
    Launch();
    for (const mode_t folderMode : {0755, 01777}) {
        SCOPED_TRACE(folderMode);
        const std::filesystem::path shared = folder.Path() / std::to_string(folderMode);
        std::filesystem::create_directory(shared);
        ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(shared.c_str(), folderMode), 0);
        const std::string path = (shared / "Private.pch").string();
        CPatch* patch = SavedPatch(path);
        ASSERT_EQ(chmod(path.c_str(), 0600), 0);
        FolderWatcher watcher(shared.string());
        ASSERT_TRUE(watcher.IsReady()) << "could not watch as another user";
        alerts.clear();
        for (int save = 0; save < 100; ++save) {
            patch->SetNotes("secret " + std::to_string(save));
            PressCtrl('S');
            Step(10);
        }
        EXPECT_EQ(watcher.Stop(), 0) << "another user opened a temporary file";
        EXPECT_TRUE(alerts.empty());
        EXPECT_FALSE(patch->IsDirty());
        struct stat st { };
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    umask(oldMask);
}

// Another user plants a link to the owner's precious patch where the owner
// saves: in a shared sticky folder before Save As, and in a folder open to
// all without the sticky bit or in a folder of that user's in the place of
// the owner's file before Ctrl+S. Each save is refused naming the file the
// link leads to as a whole path, whatever the link's text ("../precious.pch");
// the precious patch and the link stay as they were.
TEST_F(FileSafetyTest, SavingThroughALinkAnotherUserPlantedIsRefusedInAnyFolder)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    const std::string precious = folder.File("precious.pch");
    testsupport::WriteFileBytes(precious, "the owner's precious patch");
    Launch();
    const struct {
        const char* name;
        mode_t mode;
        bool otherUsersFolder;
        bool saveAs; // else Ctrl+S after the link took the file's place
        const char* linkText;
    } cases[] = {
        {"sticky", 01777, false, true, nullptr},
        {"open", 0777, false, false, "../precious.pch"},
        {"theirs", 0755, true, false, "./../theirs/../precious.pch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path shared = folder.Path() / c.name;
        std::filesystem::create_directory(shared);
        ASSERT_EQ(chmod(shared.c_str(), c.mode), 0);
        const std::string song = (shared / "Song.pch").string();
        CPatch* patch = nullptr;
        if (c.saveAs) {
            PressCtrl('N');
            Step(100);
            patch = Patches().back();
        } else {
            patch = SavedPatch(song);
        }
        if (c.otherUsersFolder) {
            ASSERT_EQ(chown(shared.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
        }
        ASSERT_EQ(testsupport::RunAsOtherUser([&] {
                      return (unlink(song.c_str()) == 0 || errno == ENOENT) &&
                              symlink(c.linkText ? c.linkText : precious.c_str(), song.c_str()) == 0
                          ? 0
                          : 1;
                  }),
                  0);
        patch->SetNotes("new");
        alerts.clear();
        if (c.saveAs) {
            SaveAs(song);
        } else {
            PressCtrl('S');
            Step(100);
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], "File Save Error\rCan't Write file: it is another user's link, to " + precious);
        EXPECT_EQ(testsupport::ReadFileBytes(precious), "the owner's precious patch");
        EXPECT_EQ(TypeAt(song), S_IFLNK);
        EXPECT_EQ(CountEntries(shared), 1u);
        EXPECT_TRUE(patch->IsDirty());
    }
}

// Another user exchanges the folder of the owner's patch, in a folder open to
// all without the sticky bit, with a real folder of their own (no link),
// back and forth as fast as the system lets them, while the owner presses
// Ctrl+S again and again: each save lands in the owner's folder, or is
// refused with an alert that names the folder swapped in and why, the
// patch kept unsaved; nothing is ever written into the other user's folder.
TEST_F(FileSafetyTest, CtrlSNeverSavesIntoAFolderAnotherUserSwappedIn)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    const std::string shared = folder.File("pub");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const std::string mine = shared + "/mine";
    const std::string theirs = shared + "/theirs";
    ASSERT_EQ(mkdir(mine.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(theirs.c_str(), 0777), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 0777), 0);
    ASSERT_EQ(chown(theirs.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
    const platform::CFileHandle meant(open(mine.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const platform::CFileHandle astray(open(theirs.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(meant.IsOpen() && astray.IsOpen());
    Launch();
    CPatch* patch = SavedPatch(mine + "/Song.pch");

    testsupport::COtherUserRepeating racer(
        [&] { renameat2(AT_FDCWD, mine.c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE); });
    ASSERT_TRUE(racer.Runs());
    const std::string why = "Can't Write file: its way goes through another user's folder, " + mine +
        ", in a folder that user may write to";
    // Each refusal is an alert the operator answers: a few dozen saves, on
    // until both a save and a refusal have come.
    int tried = 0, saved = 0, refused = 0;
    for (; tried < 200 && (tried < 30 || saved == 0 || refused == 0); ++tried) {
        const std::string notes = "save " + std::to_string(tried);
        patch->SetNotes(notes);
        alerts.clear();
        PressCtrl('S');
        Step(100);
        if (!patch->IsDirty()) {
            ++saved;
            EXPECT_TRUE(alerts.empty());
            platform::CFileHandle file(openat(meant.Descriptor(), "Song.pch", O_RDONLY | O_CLOEXEC));
            std::string text(64 * 1024, '\0');
            const auto got = file.IsOpen() ? file.ReadUpTo(text.data(), text.size()) : std::nullopt;
            EXPECT_NE(text.substr(0, got.value_or(0)).find(notes), std::string::npos)
                << "a save said it was saved and is not in its folder";
        } else {
            ++refused;
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].find(why), std::string::npos) << alerts[0];
        }
    }
    const long swaps = racer.Stop();
    const size_t outside = CountEntries("/proc/self/fd/" + std::to_string(astray.Descriptor()));
    std::printf("%d Ctrl+S tried, %d saved, %d refused, %ld swaps; %zu files in the other user's folder\n", tried,
                saved, refused, swaps, outside);
    EXPECT_EQ(outside, 0u) << "a save wrote into the other user's folder";
    EXPECT_GT(swaps, 0);
    EXPECT_GT(refused, 0) << "the saves never met the folder swapped in";
    EXPECT_GT(saved, 0);
}

// A link another user planted that leads to nothing yet, in a folder open to
// all: Save As there makes no file where it leads, and says where that is.
TEST_F(FileSafetyTest, SaveAsOverALinkToNothingMakesNoFileWhereItLeads)
{
    if (testsupport::CannotActAsAnotherUser())
        return;
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    const std::filesystem::path shared = folder.Path() / "open";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const std::string startup = folder.File("startup.pch");
    const std::string song = (shared / "Song.pch").string();
    ASSERT_EQ(testsupport::RunAsOtherUser([&] { return symlink(startup.c_str(), song.c_str()) == 0 ? 0 : 1; }), 0);
    Launch();
    PressCtrl('N');
    Step(100);
    Patches().back()->SetNotes("new");
    SaveAs(song);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "File Save Error\rCan't Write file: it is another user's link, to " + startup);
    EXPECT_EQ(TypeAt(startup), 0u);
    EXPECT_EQ(TypeAt(song), S_IFLNK);
}

// Ctrl+S where the disk is full says so; the file keeps its old content and
// the patch stays unsaved.
TEST_F(FileSafetyTest, ASaveOnAFullDiskSaysSoAndKeepsTheFile)
{
    if (testsupport::WithoutRoot("mounts a small file system"))
        return;
    const testsupport::CSmallDisk disk(64 * 1024);
    ASSERT_TRUE(disk.Mounted()) << disk.Failure();
    Launch();
    const std::string path = (disk.Path() / "Pad.pch").string();
    CPatch* patch = SavedPatch(path);
    const std::string before = testsupport::ReadFileBytes(path);
    disk.Fill();
    patch->SetNotes(std::string(20000, 'n'));
    PressCtrl('S');
    Step(100);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "File Save Error\rCan't Write file: No space left on device");
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    EXPECT_EQ(CountEntries(disk.Path()), 2u) << "a temporary file left";
    EXPECT_EQ(TitleOf(patch), "Pad*");
}

// File > Open of what cannot be read names the file and says why: what the
// name is when it is no file, that it is too large, or the system's own
// words (a loop of links in plain ones).
TEST_F(FileSafetyTest, OpeningWhatCannotBeReadSaysWhy)
{
    Launch();
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;
        bool needsRoot;
        const char* alert;
    } cases[] = {
        {"pipe.pch", [](const std::string& p) { return mkfifo(p.c_str(), 0666) == 0; }, false,
         "Can't Open file: it is a named pipe, not a file"},
        {"device.pch", MakeDevice, true, "Can't Open file: it is a device, not a file"},
        {"large.pch",
         [](const std::string& p) {
             testsupport::WriteFileBytes(p, std::string(300 * 1024, ' '));
             return true;
         },
         false, "File format or Alias is not a Kandrel file! It is over 256 KB."},
        {"empty.pch",
         [](const std::string& p) {
             testsupport::WriteFileBytes(p, "");
             return true;
         },
         false, "File format or Alias is not a Kandrel file! It is empty."},
        {"private.pch",
         [](const std::string& p) {
             testsupport::WriteFileBytes(p, "[Header]\r\n");
             return chmod(p.c_str(), 0) == 0;
         },
         false, "Can't Open file: Permission denied"},
        // Beyond what 32 bits count (a sparse file: no disk is used).
        {"huge.pch",
         [](const std::string& p) {
             testsupport::WriteFileBytes(p, "");
             return truncate(p.c_str(), off_t{5} << 30) == 0;
         },
         false, "File format or Alias is not a Kandrel file! It is over 256 KB."},
        // The system tells no size for it, but it has a content.
        {"status.pch", [](const std::string& p) { return symlink("/proc/self/status", p.c_str()) == 0; }, false,
         "File format is not a known Kandrel file"},
        {"itself.pch", [](const std::string& p) { return symlink(p.c_str(), p.c_str()) == 0; }, false,
         "Can't Open file: a link on its way loops (or it goes through too many links)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && testsupport::WithoutRoot("makes device nodes"))
            continue;
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(c.make(path));
        const mode_t type = TypeAt(path);
        alerts.clear();
        const platform::FileDialogResponder previous = platform::SetFileDialogResponder(
            [path](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
        {
            // The superuser reads any file: the unreadable one is opened as
            // a user the system holds to its modes.
            std::optional<testsupport::CActingAsOtherUser> plainUser;
            if (geteuid() == 0)
                plainUser.emplace();
            PressCtrl('O');
            Step(200);
        }
        platform::SetFileDialogResponder(previous);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], "Can't load file \"" + path + "\".\r" + c.alert);
        EXPECT_EQ(app->GetPatches()->CountOpenWindows(), 0);
        EXPECT_EQ(TypeAt(path), type);
    }
}

} // namespace editortest
