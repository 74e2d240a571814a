#include "app/TerminationLastResort.h"

#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {
namespace {

// A process whose main thread never returns to take SIGTERM still ends after it, with the
// status of a process SIGTERM ended; one never signalled goes on.
TEST(TerminationLastResort, AnAppHeldAfterSigtermEndsAllTheSame)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TerminationLastResort::start(0);
        struct sigaction action {};
        action.sa_handler = [](int) { TerminationLastResort::noteSignal(); };
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        raise(SIGTERM);
        // Held, as a main thread in a call that does not return.
        for (;;)
            pause();
    }
    // The child's end is the answer waited for; the guard only ends a hang.
    const int pidfd = int(syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(pidfd, 0);
    pollfd ended {pidfd, POLLIN, 0};
    const bool endedInTime = poll(&ended, 1, 30000) == 1;
    close(pidfd);
    if (!endedInTime)
        kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(endedInTime) << "the process went on after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

} // namespace
} // namespace tarvik
