/*
 * Builds the settings for one offline layout and runs a single radar fetch with them, blocking the
 * caller until it is over. The layout choice is used twice: once to shape the server addresses and
 * layer boxes, and once to fill in the layout memory, so both calls need the same choice. The
 * fetch runs as a thread object that reports to the caller's receiver, while a local event loop
 * waits for that object to be destroyed.
 */
#include "offline_radar_fetch.h"

#include <QEventLoop>
#include <memory>

#include "fetch/fetch_threads.h"
#include "fetch/radar/radar_fetch_thread.h"
#include "layer_services.h"
#include "sites/radar_tables.h"

namespace nimbrel::bench {

namespace {

SharedFlag NewFlag() { return std::make_shared<std::atomic<bool>>(false); }

// Both map choices fall to the default: they differ in the settings' layer boxes, not in the
// server's layout.
RadarLayout KnownLayout(RadarLayoutChoice layout)
{
    switch (layout) {
        case RadarLayoutChoice::Classic: return RadarLayout::ClassicTree;
        case RadarLayoutChoice::Stills: return RadarLayout::Stills;
        default: return RadarLayout::MapService;
    }
}

}  // namespace

Settings OfflineRadarSettings(RadarLayoutChoice layout, const QString& host)
{
    Settings settings;
    const QString url = QStringLiteral("http://") + host;
    const bool mapService =
        layout == RadarLayoutChoice::Map || layout == RadarLayoutChoice::MapWithoutLayers;
    settings.RadarServer1 = mapService ? url + QStringLiteral("/geoserver") : host;
    settings.RadarServer2.clear();
    settings.AlertsServer = url;
    const auto& services = map_service::LayerServices;
    // The indexes depend on the order of the LayerServices table: entry 0 serves topography, entry
    // 1 counties, highways and cities together, entry 2 rivers. Reordering the table would swap
    // layers here.
    settings.TopoServer = url + QLatin1String(services[0].path);
    settings.CountiesServer = settings.HighwaysServer = settings.CitiesServer =
        url + QLatin1String(services[1].path);
    settings.RiversServer = url + QLatin1String(services[2].path);
    if (layout == RadarLayoutChoice::MapWithoutLayers) {
        settings.TopoBoxChecked = settings.CountiesBoxChecked = settings.RiversBoxChecked =
            settings.HighwaysBoxChecked = settings.CitiesBoxChecked = false;
    }
    return settings;
}

void FetchRadarOnce(RadarLayoutChoice layout, const Settings& settings,
                    RadarFetchReceiver& receiver)
{
    RadarFetchContext context;
    context.settings = settings;
    context.host = std::make_shared<RadarHost>();
    context.host->Set(settings.RadarServer1);
    context.layouts = std::make_shared<RadarLayoutMemory>();
    // The layout is stored under the same RadarServer1 text the host is set to, so the two must
    // stay in step.
    context.layouts->Answered(settings.RadarServer1, KnownLayout(layout));
    context.maps = std::make_shared<MapServiceMemory>();
    context.connectionRefused = NewFlag();
    context.radarAvailable = NewFlag();
    context.stopped = NewFlag();
    context.request = {.ProductCode = RadarProductCode(settings.RadarReflectivityBoxIndex),
                       .SiteCode = RadarSiteCode(DefaultRadarSiteIndex),
                       .Animate = true};
    FetchThreads threads;
    // Nothing here deletes the thread object; its destruction is the signal that the fetch has
    // ended. The receiver is held by reference and so has to live until then.
    auto* thread = new TMyThread2(std::move(context), threads.Gate(), receiver);
    QEventLoop loop;
    // Connected before the start, so that the end of even a very short fetch is noticed.
    QObject::connect(thread, &QObject::destroyed, &loop, &QEventLoop::quit);
    threads.Start(thread);
    loop.exec();
}

}  // namespace nimbrel::bench
