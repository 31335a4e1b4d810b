#pragma once

#include <QFile>
#include <QString>

namespace nimbrel::testing_support {

// The folder of the sample reports the offline weather server serves.
inline QString SampleReportFolder()
{
    return QStringLiteral(NIMBREL_SOURCE_DIR "/tools/weather_server/samples");
}

// The text of one sample report, as the server sends it.
inline QString SampleReport(const QString& code)
{
    QFile file(SampleReportFolder() + u'/' + code + QStringLiteral(".TXT"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

}  // namespace nimbrel::testing_support
