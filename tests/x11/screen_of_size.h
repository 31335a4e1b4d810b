#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace nimbrel::testing_support {

// Runs the current test again, in a child process of this test program, on an X server of its
// own whose screen has the size, unless this process's screen has it already. True when the
// child ran it: its result is then this test's.
inline bool RanOnScreenOfSize(QSize size)
{
    if (QGuiApplication::primaryScreen()->size() == size) {
        return false;
    }
    QProcess server;
    server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-screen", "0",
                  QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), "-nolisten",
                  "tcp"});
    EXPECT_TRUE(server.waitForReadyRead(20000)) << "Xvfb did not start";
    const QString display = QString::fromLatin1(server.readLine()).trimmed();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()),
                          QString::fromLatin1(test->name()))});
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "the test failed on a screen of " << size.width() << "x"
                                   << size.height();
    server.terminate();
    server.waitForFinished();
    return true;
}

}  // namespace nimbrel::testing_support
