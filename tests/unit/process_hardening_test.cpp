#include "platform/process_hardening.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace nimbrel::platform {
namespace {

// In a child of its own, so that the test program keeps its core dumps and signals.
TEST(ProcessHardeningTest, NoCoreDumpAndFileSizeLimitFailsTheWrite)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        HardenProcess();
        struct sigaction action {};
        ::sigaction(SIGXFSZ, nullptr, &action);
        const bool dumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0;
        ::_exit((dumpable ? 1 : 0) | (action.sa_handler == SIG_IGN ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: dumpable, 2: SIGXFSZ not ignored";
}

}  // namespace
}  // namespace nimbrel::platform
