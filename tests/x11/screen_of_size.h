#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "support/test_again.h"

namespace nimbrel::testing_support {

// Runs the current test again, in a child process of this test program, on the X server of
// that display number; the child's result is this test's.
inline void RunThisTestOn(const QString& display, const QString& where)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
    RunThisTestAgain(environment, where);
}

// Starts an X server that writes its display number to standard output (-displayfd 1); the
// number, or nothing when it did not start.
inline QString StartedDisplay(QProcess& server, const QString& program, QStringList arguments)
{
    server.start(program, QStringList{"-displayfd", "1", "-nolisten", "tcp"} + arguments);
    if (!server.waitForReadyRead(20000)) {
        return {};
    }
    return QString::fromLatin1(server.readLine()).trimmed();
}

// Runs the current test again on an X server of its own whose screen has the size, unless this
// process's screen has it already. True when the child ran it: its result is then this test's.
inline bool RanOnScreenOfSize(QSize size)
{
    if (QGuiApplication::primaryScreen()->size() == size) {
        return false;
    }
    QProcess server;
    const QString display = StartedDisplay(
        server, QStringLiteral("Xvfb"),
        {"-screen", "0", QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
    EXPECT_FALSE(display.isEmpty()) << "Xvfb did not start";
    RunThisTestOn(display, QStringLiteral("a screen of %1x%2").arg(size.width()).arg(size.height()));
    server.terminate();
    server.waitForFinished();
    return true;
}

}  // namespace nimbrel::testing_support
