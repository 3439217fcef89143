#pragma once

#include <functional>
#include <sys/types.h>

// Tests that act as a second user of the machine (uid 65534, "nobody"), as
// another user of a shared machine would: they need root, as the project's
// CI runs the tests.
namespace testsupport {

inline constexpr uid_t kOtherUser = 65534;

// True, and the running test is told why, when the test is not run by root,
// which it needs to `do` something (act as another user, make a device
// node, mount a file system): under TORVAN_TESTS_REQUIRE_TOOLS (`make test`)
// it fails, run by hand it is skipped with a note. The caller returns at once.
[[nodiscard]] bool WithoutRoot(const char* doing);
[[nodiscard]] inline bool CannotActAsAnotherUser()
{
    return WithoutRoot("acts as another user");
}

// Runs `work` in a forked child that has become the other user; the child's
// exit status (its answer), or -1 when it could not change user.
int RunAsOtherUser(const std::function<int()>& work);

// A child process that has become the other user (its real, effective and
// saved ids, without the test's groups) and repeats `step` until it is
// stopped, at its end at the latest: another user's program that races the
// owner's. Made on the thread that forks it, `step` doing nothing but
// system calls (the child of a process with threads may take no lock).
class COtherUserRepeating {
public:
    explicit COtherUserRepeating(std::function<void()> step);
    ~COtherUserRepeating() { Stop(); }
    COtherUserRepeating(const COtherUserRepeating&) = delete;
    COtherUserRepeating& operator=(const COtherUserRepeating&) = delete;

    // Waits until the child has become the other user and begun; false when
    // it could not.
    bool Runs() const;
    // Stops and reaps the child; the steps it took, -1 when it never ran.
    long Stop();

private:
    struct Shared;
    Shared* shared_ = nullptr;
    pid_t child_ = -1;
    long steps_ = -1;
};

// While it lives the process acts as the other user (its effective user and
// group), as a program of that user meets the file system; the superuser's
// own ids come back at its end.
class CActingAsOtherUser {
public:
    CActingAsOtherUser();
    ~CActingAsOtherUser();
    CActingAsOtherUser(const CActingAsOtherUser&) = delete;
    CActingAsOtherUser& operator=(const CActingAsOtherUser&) = delete;
    bool Acts() const { return acts_; }

private:
    uid_t user_;
    gid_t group_;
    bool acts_ = false;
};

} // namespace testsupport
