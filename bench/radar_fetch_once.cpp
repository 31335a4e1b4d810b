// One whole radar fetch of the default site, decoding included, and nothing else, in one of the
// radar layouts.
//
//   radar_fetch_once [LAYOUT] HOST:PORT    fetch from a running offline weather server, then end
//   radar_fetch_once [LAYOUT] --paths      fetch from a server of its own and print what it asked
//                                          for (path and query), one a line, for a reference tool
//                                          to fetch the same files
//   radar_fetch_once [LAYOUT] --timed HOST:PORT
//                                          the same, printing the fetch's own wall time in
//                                          milliseconds: a refresh inside a running saver
//
// LAYOUT: --classic (the default: the animated classic tree), --stills (today's ten stills and
// the alerts), --map (the map service: capabilities, ten frames, legend and alerts, and the map
// layers from the server's layer services, kept in $XDG_CACHE_HOME/nimbrel) or --map-no-layers
// (the same with every map layer box off). The map layouts print the requests of a refresh whose
// map layers are kept or off: the layers of a refresh are composed, not fetched.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "offline_map_service.h"
#include "offline_radar_fetch.h"
#include "radar_server.h"
#include "radar_tree.h"
#include "sites/radar_tables.h"

namespace {

using namespace nimbrel;
using bench::RadarLayoutChoice;

// The classic tree alone, as `weather_server --layout both` serves it beside today's stills.
std::unique_ptr<radar_data::RadarServer> StartClassicServer(int& port)
{
    radar_data::RadarTreeOptions options;
    options.sites = {RadarSiteCode(DefaultRadarSiteIndex)};
    options.newest = QDateTime::currentDateTimeUtc();
    auto server = std::make_unique<radar_data::RadarServer>(radar_data::MakeRadarTree(options));
    port = server->Start();
    return server;
}

void FetchOnce(RadarLayoutChoice layout, const QString& host)
{
    bench::IgnoredRadarFetch receiver;
    bench::FetchRadarOnce(layout, bench::OfflineRadarSettings(layout, host), receiver);
}

int PrintPaths(RadarLayoutChoice layout)
{
    int port = 0;
    // Else today's stills, the alerts, the map service and its layer services, as
    // `weather_server --layout map` serves them.
    const std::unique_ptr<radar_data::RadarServer> server =
        layout == RadarLayoutChoice::Classic ? StartClassicServer(port)
                                             : map_service::StartOfflineMapService(port);
    // Kept or off, the map layers ask nothing.
    FetchOnce(layout == RadarLayoutChoice::Map ? RadarLayoutChoice::MapWithoutLayers : layout,
              QStringLiteral("127.0.0.1:%1").arg(port));
    for (const radar_data::SeenRequest& seen : server->Seen()) {
        std::printf("%s\n", qPrintable(seen.target));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QStringList layouts{"--classic", "--stills", "--map", "--map-no-layers"};
    RadarLayoutChoice layout = RadarLayoutChoice::Classic;
    if (arguments.size() >= 2 && layouts.contains(arguments[0])) {
        layout = static_cast<RadarLayoutChoice>(layouts.indexOf(arguments.takeFirst()));
    }
    const bool timed = arguments.size() == 2 && arguments[0] == QLatin1String("--timed");
    if (timed) {
        arguments.removeFirst();
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr,
                     "usage: radar_fetch_once [--classic | --stills | --map | --map-no-layers] "
                     "[--timed] HOST:PORT | --paths\n");
        return 2;
    }
    if (arguments[0] == QLatin1String("--paths")) {
        return PrintPaths(layout);
    }
    QElapsedTimer clock;
    clock.start();
    FetchOnce(layout, arguments[0]);
    if (timed) {
        std::printf("%.1f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return 0;
}
