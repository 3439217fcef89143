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
