#include "tests/support/OtherUser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

bool WithoutRoot(const char* doing)
{
    if (geteuid() == 0)
        return false;
    if (getenv("TORVAN_TESTS_REQUIRE_TOOLS"))
        ADD_FAILURE() << "this test " << doing << ": run it as root";
    else
        std::printf("skipped: this test %s and needs root\n", doing);
    return true;
}

int RunAsOtherUser(const std::function<int()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
            std::_Exit(255);
        std::_Exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

CActingAsOtherUser::CActingAsOtherUser() : user_(geteuid()), group_(getegid())
{
    acts_ = setegid(kOtherUser) == 0 && seteuid(kOtherUser) == 0;
}

CActingAsOtherUser::~CActingAsOtherUser()
{
    if (seteuid(user_) != 0 || setegid(group_) != 0)
        std::abort(); // the rest of the tests would run as the wrong user
}

} // namespace testsupport
