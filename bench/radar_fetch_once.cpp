// One whole animated radar fetch of the default site, decoding included, and nothing else.
//
//   radar_fetch_once HOST:PORT    fetch from a running radar server, then end
//   radar_fetch_once --paths      fetch from a server of its own and print the paths it asked for,
//                                 one a line, for a reference tool to fetch the same files
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <cstdio>
#include <memory>

#include "fetch/fetch_threads.h"
#include "fetch/radar/radar_fetch_thread.h"
#include "radar_server.h"
#include "radar_tree.h"
#include "sites/radar_tables.h"

namespace {

using namespace nimbrel;

SharedFlag NewFlag() { return std::make_shared<std::atomic<bool>>(false); }

// Takes nothing: what is timed is the download and the decoding.
class IgnoredFetch : public RadarFetchReceiver {
public:
    void RadarFetchProgress(RadarFetchId, int) override {}
    void RadarFrameFetched(RadarFetchId, int, const RadarLayers&) override {}
    void RadarStillsFetched(RadarFetchId, const RadarStills&) override {}
    void RadarMapFetched(RadarFetchId, const MapFrames&) override {}
    void RadarAlertsFetched(RadarFetchId, const AlertsOutcome&) override {}
    void RadarFramesComplete(RadarFetchId, bool) override {}
    void RadarThreadEnded(RadarFetchId) override {}
    void RadarConnectionRefused() override {}
};

void FetchOnce(const QString& server)
{
    RadarFetchContext context;
    context.settings.RadarServer1 = server;
    context.settings.RadarServer2.clear();  // no fall-back
    context.host = std::make_shared<RadarHost>();
    context.host->Set(server);
    context.layouts = std::make_shared<RadarLayoutMemory>();
    // A refresh after the first: the classic tree alone is timed, the files the reference fetches.
    context.layouts->Answered(server, RadarLayout::ClassicTree);
    context.maps = std::make_shared<MapServiceMemory>();
    context.connectionRefused = NewFlag();
    context.radarAvailable = NewFlag();
    context.stopped = NewFlag();
    context.request = {.ProductCode = RadarProductCode(context.settings.RadarReflectivityBoxIndex),
                       .SiteCode = RadarSiteCode(DefaultRadarSiteIndex),
                       .Animate = true};
    IgnoredFetch receiver;
    FetchThreads threads;
    auto* thread = new TMyThread2(std::move(context), threads.Gate(), receiver);
    QEventLoop loop;
    QObject::connect(thread, &QObject::destroyed, &loop, &QEventLoop::quit);
    threads.Start(thread);
    loop.exec();
}

int PrintPaths()
{
    radar_data::RadarTreeOptions options;
    options.sites = {RadarSiteCode(DefaultRadarSiteIndex)};
    options.newest = QDateTime::currentDateTimeUtc();
    radar_data::RadarServer server(radar_data::MakeRadarTree(options));
    FetchOnce(QStringLiteral("127.0.0.1:%1").arg(server.Start()));
    for (const QString& path : server.Requests()) {
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: radar_fetch_once HOST:PORT | --paths\n");
        return 2;
    }
    if (arguments[0] == QLatin1String("--paths")) {
        return PrintPaths();
    }
    FetchOnce(arguments[0]);
    return 0;
}
