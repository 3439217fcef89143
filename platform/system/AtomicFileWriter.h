#pragma once

#include "platform/system/File.h"
#include "platform/system/Replacing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace platform {

// Writes a new version of a file beside it and puts it in place only when it
// is complete: until Commit succeeds the old file stays as it was, and a
// writer that is given up (or fails) removes its temporary file. A writer
// first removes the temporaries of the same file that writers which died
// before their rename left (those no live writer holds locked).
//
// The file written is the one CSaveTarget finds for the name: a link is
// followed only when it is the user's own (or root's), and only a regular
// file is replaced. Everything after that (the clean-up, the temporary, the
// rename, the folder's sync) goes through the folder it found, held open. The temporary file is open to its user alone from its
// first instant; it gets the replaced file's mode (or a new file's, after
// the umask), owner and group where the user may give them just before it
// takes the file's place.
class CSaveTarget;

class CAtomicFileWriter {
public:
    explicit CAtomicFileWriter(const std::string& target, Replacing replacing = Replacing::kAllowed);
    // The save that follows the user's answer for the name: it replaces the
    // file agreed to and nothing else, and takes a name that was free only
    // while it stays free. Anything else found there, when the writer opens
    // or just before its rename, is a name taken.
    CAtomicFileWriter(const std::string& target, const ReplaceConsent& consent);
    // A save into the place a walk found before, through its folder held
    // open: the path is not walked again, and what stands at the name now is
    // what the save replaces (a regular file) or refuses.
    explicit CAtomicFileWriter(const CSaveTarget& place);
    ~CAtomicFileWriter() { Discard(); }
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // False when the temporary file could not be made, or the save is
    // refused: the name leads to no regular file, through a link that may
    // not be followed, or to a file the user may not write.
    bool IsOpen() const { return file_.IsOpen(); }
    bool IsRefused() const { return refused_; }
    // A save that may not replace found its name taken (then or at Commit),
    // or one that follows the user's answer found another file there.
    bool IsNameTaken() const { return taken_; }
    // Why the writer is not open, was refused or failed to commit, in a
    // user's words; empty while nothing failed.
    const std::string& GetCause() const { return cause_; }
    CFileHandle& File() { return file_; }

    // Syncs the data, renames it over the target and syncs the folder. On
    // failure the temporary file is removed and the target left alone.
    // Committing again answers as the first time did.
    bool Commit();
    void Discard();

private:
    void Open(const CSaveTarget& place);
    bool GiveFileItsPlace();
    bool Rename(bool replace);
    bool Fail(int error);
    bool MayReplace(const struct stat& found) const;
    bool NameTaken();

    std::string name_;   // the target's name in its folder
    CFileHandle folder_; // the target's folder as found, held so that no other takes its place
    std::string temporary_;
    CFileHandle file_;
    // Holds the temporary file's lock from its creation until it is renamed
    // or removed, also after the file is closed.
    CFileHandle lock_;
    struct stat replaced_ { };
    bool replacing_ = false;
    bool mayReplace_ = true;
    bool consented_ = false;             // the save follows the user's answer for the name
    std::optional<FileIdentity> agreed_; // the one file that answer agreed to replace
    std::string cause_;
    bool refused_ = false;
    bool taken_ = false;
    bool committed_ = false;
};

// Replaces a file's content in one step (through CAtomicFileWriter). On
// failure `whyNot`, when given, tells why in a user's words.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* whyNot = nullptr);
// The same into a place found before.
bool WriteFileAtomically(const CSaveTarget& place, const void* data, size_t size, std::string* whyNot = nullptr);

} // namespace platform
