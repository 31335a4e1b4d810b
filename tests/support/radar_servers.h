#pragma once

#include <QDateTime>
#include <memory>

#include "radar_server.h"
#include "radar_tree.h"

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

}  // namespace nimbrel::testing_support
