#pragma once

#include "platform/system/File.h"
#include "platform/system/Replacing.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {

// The file that a save under a name replaces, or makes: the name with every
// symbolic link on its way followed. A link is followed only when it is the
// user's own or the system's (root's), in any folder and whatever the kernel
// enforces, so that a link another user planted (in a folder open to all,
// sticky or not, or in a folder of theirs) leads no save to a file of the
// user's. A link that leads to nothing is never followed to make a file
// there. A name that leads to anything but a regular file (or to nothing
// yet) is refused as well: a save never puts a file in the place of a
// device, a named pipe, a folder or a socket. A folder on the way that
// another user owns is entered only where that user could not have put it:
// in a folder that user may write to (their own, or one open to a group or
// to all) without the sticky bit it is refused, since they may have
// swapped the folder meant for one of theirs.
//
// The path is walked once, name by name, each opened relative to the folder
// before it and never followed by the system, and the file's folder is held
// open: what is done next goes through that folder, so that another user who
// swaps a folder on the way for a link meanwhile leads the save nowhere else.
class CSaveTarget {
public:
    // How the name's last part is taken: followed where it is a link and
    // refused where it is no regular file (a save that may replace), or
    // taken as it stands, anything there telling the name taken (a save
    // that makes a new file only).
    enum class LastPart { kFollowed, kAsItStands };

    explicit CSaveTarget(const std::string& name, LastPart last = LastPart::kFollowed);

    // A refusal: the name leads to something a save must not replace.
    bool IsRefused() const { return refused_; }
    // Why the name leads nowhere a save may write (a refusal, or the
    // system's error on the way); empty when the save may go on.
    const std::string& GetProblem() const { return problem_; }
    // The file replaced or made: an absolute path without links, as the
    // walk found it.
    const std::string& GetPath() const { return path_; }
    // The folder found for the file (a descriptor of its own, open only to
    // be walked from) and the file's name in it, when the save may go on.
    CFileHandle OpenFolder() const;
    const std::string& GetName() const { return name_; }
    // Whether something stood at the name when it was walked.
    bool Exists() const { return exists_; }
    // The regular file the name led to when it was walked; none where
    // nothing (or no regular file) stood there.
    const std::optional<FileIdentity>& GetFileIdentity() const { return identity_; }

private:
    using Trail = std::vector<CFileHandle>; // the folders walked, the root first

    void Walk(std::string rest);
    bool Follow(Trail& trail, std::string& resolved, int link, const struct stat& linkStatus, std::string& rest);
    void Found(CFileHandle& folder, const std::string& resolved, const std::string& name);
    void Fail(int error);
    void Refuse(std::string why);

    std::string path_;
    std::string name_;
    CFileHandle folder_;
    std::string problem_;
    std::optional<FileIdentity> identity_;
    bool followLast_ = true;
    bool exists_ = false;
    bool refused_ = false;
    bool throughLink_ = false;
    bool endsInLink_ = false; // the name's last part was a link, followed
    int links_ = 0;
};

// Opens the file that a save of the name would replace (or makes it, as a
// new file's mode is after the umask) to add to its end, found by the same
// walk and rules. It never waits: anything but a regular file found there,
// a named pipe put in its place meanwhile too, is refused. On failure
// `whyNot` tells why in a user's words.
CFileHandle OpenForAppending(const std::string& name, std::string& whyNot);

} // namespace platform
