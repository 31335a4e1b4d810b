/*
 * Checks that TerminationSignals holds a signal back until the process has cleaned up, and that
 * EndBySignal then ends the process by that same signal. This runs in a forked child, because it
 * would otherwise end the test program.
 */
#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace nimbrel::platform {
namespace {

// In a child: catches the signal, tells through the pipe that it got to clean up, then ends by it.
[[noreturn]] void CatchCleanUpAndEnd(int signal, int reportTo)
{
    // Must exist before the raise, or the signal's default action would end the child at once.
    TerminationSignals termination;
    std::raise(signal);
    const char caught = static_cast<char>(termination.Caught());
    [[maybe_unused]] const ssize_t written = ::write(reportTo, &caught, 1);
    EndBySignal(termination.Caught());
}

TEST(TerminationSignalsTest, ACaughtSignalEndsTheProcessByItAfterTheCleanUp)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CatchCleanUpAndEnd(signal, report[1]);
        }
        ::close(report[1]);
        char caught = 0;
        // With the parent's write end closed, a child that dies without reporting gives 0 here
        // instead of a hang.
        EXPECT_EQ(::read(report[0], &caught, 1), 1);
        ::close(report[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(caught, signal);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

TEST(TerminationSignalsTest, NothingCaughtIsZero)
{
    TerminationSignals termination;
    EXPECT_EQ(termination.Caught(), 0);
}

}  // namespace
}  // namespace nimbrel::platform
