#pragma once

#include <QString>
#include <string>

#include "support/sample_reports.h"
#include "weather_server.h"

namespace nimbrel::testing_support {

// The offline weather server serving the sample reports, with the given faults.
inline weather_server::WeatherServerOptions SampleServerOptions()
{
    weather_server::WeatherServerOptions options;
    options.reportFolder = SampleReportFolder().toStdString();
    return options;
}

// "127.0.0.1:port"
inline QString LoopbackHost(int port) { return QStringLiteral("127.0.0.1:%1").arg(port); }

// The URL of a report on a loopback server.
inline QString ReportUrl(int port, const char* code)
{
    return QStringLiteral("http://") + LoopbackHost(port) +
           QString::fromLatin1(weather_server::ReportPath) + QString::fromLatin1(code) +
           QStringLiteral(".TXT");
}

inline std::string ReportPath(const char* code)
{
    return std::string(weather_server::ReportPath) + code + ".TXT";
}

// A loopback port nobody listens on any more: a server bound it and has stopped.
inline int ClosedLoopbackPort()
{
    weather_server::WeatherServer server(SampleServerOptions());
    const int port = server.Start();
    server.Stop();
    return port;
}

}  // namespace nimbrel::testing_support
