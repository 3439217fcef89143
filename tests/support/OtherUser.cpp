/*
 * Runs test work as uid 65534 in three ways. A one-shot forked child's exit status is the answer.
 * A forked child loops a step until told to stop, sharing flags with the parent through anonymous
 * shared memory. A scope switches only this process's effective ids and switches them back.
 */
#include "tests/support/OtherUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <grp.h>
#include <new>
#include <sched.h>
#include <sys/mman.h>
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
        // Group comes before user because once the uid is dropped the process can no longer change
        // its group; exit code 255 marks the failed switch.
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
            std::_Exit(255);
        std::_Exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal, or one exiting 255 (including work returning 255), gives -1;
    // only the low 8 bits of work's result survive, so 256 reads as 0.
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

struct COtherUserRepeating::Shared {
    std::atomic<int> state{0}; // 1 running, -1 could not become the other user
    std::atomic<bool> stop{false};
    std::atomic<long> steps{0};
};

COtherUserRepeating::COtherUserRepeating(std::function<void()> step)
{
    // A shared anonymous mapping keeps the same pages across fork, so the child's writes to the
    // atomics reach the parent; on failure shared_ stays null and Runs and Stop report not
    // running.
    void* const memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    shared_ = new (memory) Shared;
    child_ = fork();
    if (child_ != 0)
        return;
    // Supplementary groups go first, then the group ids, then the user ids, since after setresuid
    // the child could change neither of the others.
    if (setgroups(0, nullptr) != 0 || setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
        setresuid(kOtherUser, kOtherUser, kOtherUser) != 0) {
        shared_->state = -1;
        std::_Exit(1);
    }
    shared_->state = 1;
    while (!shared_->stop) {
        step();
        ++shared_->steps;
    }
    std::_Exit(0);
}

bool COtherUserRepeating::Runs() const
{
    if (shared_ == nullptr || child_ < 0)
        return false;
    // Spins until the child reports either way, or until it has exited without reporting.
    while (shared_->state == 0 && waitpid(child_, nullptr, WNOHANG) == 0)
        sched_yield();
    return shared_->state == 1;
}

long COtherUserRepeating::Stop()
{
    if (shared_ == nullptr)
        return steps_;
    if (child_ > 0) {
        shared_->stop = true;
        waitpid(child_, nullptr, 0);
        // Steps are read only from a child that became the other user; otherwise steps_ stays -1.
        if (shared_->state == 1)
            steps_ = shared_->steps;
    }
    shared_->~Shared();
    munmap(shared_, sizeof(Shared));
    shared_ = nullptr;
    return steps_;
}

CActingAsOtherUser::CActingAsOtherUser() : user_(geteuid()), group_(getegid())
{
    acts_ = setegid(kOtherUser) == 0 && seteuid(kOtherUser) == 0;
}

CActingAsOtherUser::~CActingAsOtherUser()
{
    // The user comes back first: only with root's effective uid regained may the effective group
    // be set back.
    if (seteuid(user_) != 0 || setegid(group_) != 0)
        std::abort(); // the rest of the tests would run as the wrong user
}

} // namespace testsupport
