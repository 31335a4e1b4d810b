/*
 * Starts the saver twice in one isolated environment and checks that the second copy exits with
 * status 0 while the first keeps running. The second start waits until /proc/locks shows a lock
 * held by the first, since otherwise either copy could win the race.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/nimbrel_program.h"
#include "support/offline_settings.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// Whether the process holds an flock, as the kernel lists it in /proc/locks.
bool HoldsFileLock(qint64 pid)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The spaces on both sides keep process 123 from matching a line of process 1234.
    const QString owner = QStringLiteral(" %1 ").arg(pid);
    const QStringList lines = QString::fromLatin1(locks.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("FLOCK")) && line.contains(owner)) {
            return true;
        }
    }
    return false;
}

TEST(SingleInstanceTest, SecondFullScreenCopyEndsWhileTheFirstRuns)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = IsolatedEnvironment(home);
    StoreSettings(OfflineSettings(), environment);
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(NimbrelProgram(), {"/s"});
    ASSERT_TRUE(first.waitForStarted());
    const QDeadlineTimer deadline(60000);
    // Stops early when the first copy exits, so a failed start does not cost the full 60 seconds.
    while (!HoldsFileLock(first.processId()) && first.state() == QProcess::Running &&
           !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    ASSERT_TRUE(HoldsFileLock(first.processId())) << first.readAllStandardError().toStdString();

    const ProgramRun second = RunNimbrel({"/s"}, environment);

    EXPECT_TRUE(second.finished);
    EXPECT_EQ(second.exitCode, 0) << second.standardError.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    // A copy that ignores the polite request is killed, so none outlives the test.
    if (!first.waitForFinished(10000)) {
        first.kill();
        first.waitForFinished();
    }
}

}  // namespace
}  // namespace nimbrel
