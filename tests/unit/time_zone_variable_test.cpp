/*
 * Sets TZ to devices, pipes, folders, zones and rules in turn, and checks that
 * DropTimeZoneThatIsNoFile removes the first three kinds with a message and leaves the rest alone.
 */
#include "platform/time_zone_variable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/scoped_environment.h"

namespace nimbrel::platform {
namespace {

using testing_support::ScopedEnvironment;

TEST(DropTimeZoneThatIsNoFile, DropsADeviceAFifoOrAFolderAndKeepsZonesAndRules)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("fifo")));
    // Opening a pipe without a writer can block, so it has to be told apart without being opened
    // for reading.
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Zones")));
    QFile zone(folder.filePath(QStringLiteral("Zones/Regular")));
    ASSERT_TRUE(zone.open(QIODevice::WriteOnly));
    zone.close();
    // Makes the relative names "fifo" and "Zones" point into this folder. Europe/London doesn't
    // exist there, which shows that a missing file is kept.
    const ScopedEnvironment zoneFolder("TZDIR", QFile::encodeName(folder.path()).constData());

    const struct {
        QByteArray tz;
        bool dropped;
    } cases[] = {
        {"/dev/zero", true},
        {":/dev/urandom", true},
        {fifo, true},
        {":" + fifo, true},
        {"fifo", true},
        {"Zones", true},
        {"Zones/Regular", false},
        {"Europe/London", false},
        {"EST5EDT,M3.2.0,M11.1.0", false},
        {"UTC0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Set anew on each pass, because a dropped case leaves TZ unset.
        const ScopedEnvironment tz("TZ", c.tz.constData());
        const QString message = DropTimeZoneThatIsNoFile();
        // An empty TZ still counts as set, so it must survive the call.
        EXPECT_EQ(qEnvironmentVariableIsSet("TZ"), !c.dropped) << c.tz.constData();
        EXPECT_EQ(message.isEmpty(), !c.dropped) << c.tz.constData();
        if (c.dropped) {
            EXPECT_TRUE(message.contains(QString::fromLocal8Bit(c.tz))) << message.toStdString();
        }
    }
}

}  // namespace
}  // namespace nimbrel::platform
