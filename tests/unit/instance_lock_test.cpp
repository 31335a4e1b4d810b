/*
 * Exercises InstanceLock within one process, against a forked process and on a path that cannot be
 * created, then checks where InstanceLockPath puts the file. The fixture gives each lock test its
 * own temporary folder. TryLock tells a lock held by another from one that cannot be had at all.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "support/scoped_environment.h"

namespace nimbrel::platform {
namespace {

using Result = InstanceLock::Result;
using testing_support::ScopedEnvironment;

class InstanceLockTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Must be declared after folder, whose path its initialiser uses.
    QString path = folder.filePath(QStringLiteral("Brindle.lock"));
};

TEST_F(InstanceLockTest, SecondHolderFailsUntilTheFirstReleases)
{
    InstanceLock first(path);
    InstanceLock second(path);
    ASSERT_EQ(first.TryLock(), Result::Taken);
    EXPECT_EQ(second.TryLock(), Result::HeldElsewhere);
    first.Release();
    // A second release must do no harm.
    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_EQ(second.TryLock(), Result::Taken);
}

TEST_F(InstanceLockTest, LockOfAKilledProcessDoesNotBlock)
{
    // The child reports through this pipe once it has tried the lock, so the parent never tests
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock(path);
        const char answer = lock.TryLock() == Result::Taken ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        // Keeps the lock held until the parent's kill.
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    InstanceLock lock(path);
    EXPECT_EQ(lock.TryLock(), Result::HeldElsewhere);

    kill(child, SIGKILL);
    // Waits until the child is really gone; trying the lock sooner could still find it held.
    waitpid(child, nullptr, 0);
    // The file outlives its holder, so its mere existence must not count as a lock.
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(lock.TryLock(), Result::Taken);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(InstanceLockTest, UnreachableFolderIsUnavailable)
{
    InstanceLock lock(QStringLiteral("/proc/nimbrel-no-such-folder/Brindle.lock"));
    EXPECT_EQ(lock.TryLock(), Result::Unavailable);
}

TEST(InstanceLockPathTest, RuntimeFolderFirstThenCacheFolder)
{
    const ScopedEnvironment cache("XDG_CACHE_HOME", "/tmp/cache-test");
    {
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR", "/run/user/test");
        EXPECT_EQ(InstanceLockPath(QStringLiteral("Brindle")), "/run/user/test/Brindle.lock");
    }
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(InstanceLockPath(QStringLiteral("Brindle")), "/tmp/cache-test/nimbrel/Brindle.lock");
}

}  // namespace
}  // namespace nimbrel::platform
