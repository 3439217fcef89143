#pragma once

#include <string>
#include <sys/stat.h>

namespace platform {

// The file that a save under a name replaces, or makes: the name with every
// symbolic link on its way followed. A link is followed only when it is the
// user's own or the system's (root's), in any folder and whatever the kernel
// enforces, so that a link another user planted (in a folder open to all,
// sticky or not, or in a folder of theirs) leads no save to a file of the
// user's. A link that leads to nothing is never followed to make a file
// there. A name that leads to anything but a regular file (or to nothing
// yet) is refused as well: a save never puts a file in the place of a
// device, a named pipe, a folder or a socket.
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
    bool Follow(std::string& resolved, int link, const struct stat& linkStatus, std::string& rest);
    void Fail(int error);
    void Refuse(std::string why);

    std::string path_;
    std::string problem_;
    struct stat status_ { };
    bool exists_ = false;
    bool refused_ = false;
    bool throughLink_ = false;
    bool endsInLink_ = false;  // the name's last part was a link, followed
    std::string lastLinkText_; // what the last link followed says
    int links_ = 0;
};

} // namespace platform
