#pragma once

#include <QDateTime>
#include <memory>

#include "alerts_feed.h"
#include "radar_server.h"
#include "radar_stills_tree.h"
#include "radar_tree.h"
#include "sites/radar_tables.h"

namespace nimbrel::testing_support {

// The newest time step of the generated radar data.
inline QDateTime NewestRadarTime()
{
    return QDateTime(QDate(2008, 10, 12), QTime(22, 25), Qt::UTC);
}

// The generated radar data of OKX with twelve time steps, five minutes apart.
inline const radar_data::RadarFiles& SampleRadarFiles()
{
    static const radar_data::RadarFiles files = [] {
        radar_data::RadarTreeOptions options;
        options.newest = NewestRadarTime();
        return radar_data::MakeRadarTree(options);
    }();
    return files;
}

// A started loopback radar server with the sample data, or with none.
inline std::unique_ptr<radar_data::RadarServer> StartRadarServer(int& port, bool empty = false)
{
    auto server = std::make_unique<radar_data::RadarServer>(empty ? radar_data::RadarFiles{}
                                                                  : SampleRadarFiles());
    port = server->Start();
    return server;
}

// Today's stills of OKX, the newest taken at NewestRadarTime.
inline const radar_data::RadarStillFiles& SampleRadarStills()
{
    static const radar_data::RadarStillFiles stills = [] {
        radar_data::RadarStillsOptions options;
        options.newest = NewestRadarTime();
        return radar_data::MakeRadarStills(options);
    }();
    return stills;
}

// A started loopback server in today's layout alone: the stills of OKX and the active alerts
// around it, whose times follow the clock.
inline std::unique_ptr<radar_data::RadarServer> StartTodaysRadarServer(int& port)
{
    auto server = std::make_unique<radar_data::RadarServer>(SampleRadarStills().files,
                                                            SampleRadarStills().times);
    server->Generate(QStringLiteral("/alerts/active"), [] {
        return radar_data::ActiveAlertsFeed(DefaultRadarSiteIndex, QDateTime::currentDateTimeUtc());
    });
    port = server->Start();
    return server;
}

}  // namespace nimbrel::testing_support
