#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "display_state.h"
#include "support/nimbrel_program.h"
#include "support/offline_settings.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// The processes whose parent is this one, with their command lines.
QStringList Children()
{
    QStringList children;
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // pid (name) state ppid ...: the name may hold spaces, so read after its last ')'.
        const QString line = QString::fromLocal8Bit(stat.readAll());
        const QStringList fields = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        if (fields.size() > 1 && fields.at(1) == self) {
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
            command.open(QIODevice::ReadOnly);
            children << pid + QLatin1Char(' ') + QString::fromLocal8Bit(command.readAll()).replace(u'\0', u' ');
        }
    }
    return children;
}

// A run of the full-screen saver in an X session without a session bus, ended with a key, leaves
// nothing running: without care, Qt's first widget makes libdbus start dbus-launch and a
// dbus-daemon for the display, which outlive the program.
TEST(NoProcessLeftTest, TheSaverWithoutASessionBusLeavesNoProcessBehind)
{
    // Whatever the run leaves behind becomes this test's child, to be seen and ended here.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QTemporaryDir home;
    QProcessEnvironment environment = IsolatedEnvironment(home);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    StoreSettings(OfflineSettings(), environment);
    QProcess saver;
    saver.setProcessEnvironment(environment);
    saver.start(NimbrelProgram(), {"/s"});
    ASSERT_TRUE(saver.waitForStarted());
    // The saver closes on a key from 2 seconds on; its widgets exist well before.
    ASSERT_TRUE(WaitFor([&] {
        QProcess::execute(QStringLiteral("xdotool"), {"key", "x"});
        return saver.state() == QProcess::NotRunning || saver.waitForFinished(500);
    }, 20000));
    EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(saver.exitCode(), 0) << saver.readAllStandardError().toStdString();

    const QStringList left = Children();
    EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();
    for (const QString& child : left) {
        ::kill(child.section(u' ', 0, 0).toInt(), SIGTERM);
    }
}

}  // namespace
}  // namespace nimbrel
