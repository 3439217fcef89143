#pragma once

#include <string>
#include <sys/stat.h>

namespace platform {

// The file that a save under a name replaces, or makes: the name with every
// symbolic link on its way followed. A link is followed only where the
// kernel's protected_symlinks rule lets it be, whether or not the system
// enforces that rule: in a sticky folder that every user may write (as
// /tmp), only a link of the user's own or of the folder's owner, so that a
// link another user planted there leads no save to a file of the user's. A
// name that leads to anything but a regular file (or to nothing yet) is
// refused as well: a save never puts a file in the place of a device, a
// named pipe, a folder or a socket.
class CSaveTarget {
public:
    explicit CSaveTarget(const std::string& name);

    // A refusal: the name leads to something a save must not replace.
    bool IsRefused() const { return refused_; }
    // Why the name leads nowhere a save may write (a refusal, or the
    // system's error on the way); empty when the save may go on.
    const std::string& GetProblem() const { return problem_; }
    // The file replaced or made: an absolute path without links.
    const std::string& GetPath() const { return path_; }
    bool Exists() const { return exists_; }
    // The existing file's status.
    const struct stat& GetStatus() const { return status_; }

private:
    void Walk(const std::string& name);
    bool Follow(std::string& resolved, const std::string& link, const struct stat& linkStatus, std::string& rest);
    void Fail(int error);
    void Refuse(std::string why);

    std::string path_;
    std::string problem_;
    struct stat status_ { };
    bool exists_ = false;
    bool refused_ = false;
    bool throughLink_ = false;
    int links_ = 0;
};

} // namespace platform
