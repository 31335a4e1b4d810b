#pragma once

#include <QProcess>
#include <QStringList>

namespace nimbrel::testing_support {

// Runs xdotool with the arguments against the test's X server; what it printed, trimmed.
inline QString RunXdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(20000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

}  // namespace nimbrel::testing_support
