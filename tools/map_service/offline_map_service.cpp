/*
 * Sets up a loopback radar server for the map services and counts WMS operations in its request
 * log. Stills and their times are made first and handed to the server, the alerts feed and the
 * service routes are added next, and the server starts last, giving the port that the address
 * helpers take.
 */
#include "offline_map_service.h"

#include <QUrlQuery>

#include "alerts_feed.h"
#include "radar_stills_tree.h"
#include "sites/radar_tables.h"

namespace nimbrel::map_service {

std::unique_ptr<radar_data::RadarServer> StartOfflineMapService(int& port, RadarMapOptions options)
{
    radar_data::RadarStillsOptions stills;
    stills.sites = {RadarSiteCode(DefaultRadarSiteIndex)};
    stills.newest = options.clock();
    radar_data::RadarStillFiles files = radar_data::MakeRadarStills(stills);
    auto server = std::make_unique<radar_data::RadarServer>(std::move(files.files),
                                                            std::move(files.times));
    // The feed holds its own copy of the clock, because options is moved into the map service
    // route just below.
    server->Generate(QStringLiteral("/alerts/active"), [clock = options.clock] {
        return radar_data::ActiveAlertsFeed(DefaultRadarSiteIndex, clock());
    });
    ServeRadarMapService(*server, std::move(options));
    ServeLayerServices(*server);
    port = server->Start();
    return server;
}

QString MapServiceRoot(int port)
{
    return QStringLiteral("http://127.0.0.1:%1/geoserver").arg(port);
}

QString LayerServiceUrl(int port, const LayerService& service)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port) + QLatin1String(service.path);
}

int CountWmsRequests(const radar_data::RadarServer& server, const QString& operation)
{
    int count = 0;
    for (const radar_data::SeenRequest& seen : server.Seen()) {
        const qsizetype mark = seen.target.indexOf(u'?');
        if (mark < 0) {
            continue;
        }
        for (const auto& [name, value] :
             QUrlQuery(seen.target.mid(mark + 1)).queryItems(QUrl::FullyDecoded)) {
            // Name and value are compared without regard to case, so "?REQUEST=getmap" counts
            // towards "GetMap".
            if (name.compare(QStringLiteral("request"), Qt::CaseInsensitive) == 0 &&
                value.compare(operation, Qt::CaseInsensitive) == 0) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace nimbrel::map_service
