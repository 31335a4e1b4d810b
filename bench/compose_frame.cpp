// Composing one radar frame from all its layers, timed inside the process.
//
//   compose_frame [RUNS]       prints the median time of one composition of a classic frame from
//                              its nine layers, in milliseconds
//   compose_frame --map [RUNS] the same for a frame of the map service with all five map layers,
//                              the warnings, the range ring, the legend and the dots, as one fetch
//                              from an offline map service of its own brings them
//   compose_frame --write DIR  writes the nine classic layer files to DIR, bottom layer first, for
//                              a reference tool to compose the same pictures
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "offline_map_service.h"
#include "offline_radar_fetch.h"
#include "platform/jpeg_image.h"
#include "radar_tree.h"
#include "session/map_frame_composition.h"
#include "session/radar_composition.h"
#include "session/warning_areas.h"
#include "sites/radar_tables.h"

namespace {

using namespace nimbrel;

// The newest short-range file of each layer, bottom first.
struct LayerFile {
    RadarLayer layer;
    const char* pathPart;
};
constexpr LayerFile LayerFiles[] = {
    {RadarLayer::Topo, "Overlays/Topo/Short/"},     {RadarLayer::Radar, "RadarImg/N0R/"},
    {RadarLayer::County, "Overlays/County/Short/"}, {RadarLayer::Rivers, "Overlays/Rivers/Short/"},
    {RadarLayer::Highways, "Overlays/Highways/Short/"},
    {RadarLayer::Cities, "Overlays/Cities/Short/"}, {RadarLayer::Warnings, "Warnings/Short/"},
    {RadarLayer::RangeRing, "Overlays/RangeRings/Short/"}, {RadarLayer::Legend, "Legend/N0R/"},
};

// The last file of the tree whose path holds the part: the newest time step.
std::pair<QString, QByteArray> NewestFile(const radar_data::RadarFiles& tree, const char* part)
{
    std::pair<QString, QByteArray> found;
    for (const auto& [path, bytes] : tree) {
        if (path.contains(QLatin1String(part))) {
            found = {path, bytes};
        }
    }
    return found;
}

radar_data::RadarFiles SampleTree()
{
    radar_data::RadarTreeOptions options;
    options.sites = {RadarSiteCode(DefaultRadarSiteIndex)};
    options.newest = QDateTime::currentDateTimeUtc();
    return radar_data::MakeRadarTree(options);
}

RadarLayers DecodedLayers(const radar_data::RadarFiles& tree)
{
    RadarLayers layers;
    for (const LayerFile& file : LayerFiles) {
        const QByteArray bytes = NewestFile(tree, file.pathPart).second;
        // Decoded and cleaned as a fetch does it, once per download.
        if (file.layer == RadarLayer::Topo) {
            layers.RadarJpegImage = platform::DecodeJpeg(bytes);
        } else {
            auto& image = layers.RadarGifImages[GifSlotOf(file.layer)];
            image = platform::GifImage::Decode(bytes);
            image->OptimizeColorMap();
        }
        layers.Loaded(file.layer) = true;
    }
    return layers;
}

int WriteLayers(const QString& folder)
{
    const radar_data::RadarFiles tree = SampleTree();
    QDir().mkpath(folder);
    int i = 0;
    for (const LayerFile& file : LayerFiles) {
        const auto [path, bytes] = NewestFile(tree, file.pathPart);
        QFile out(QDir(folder).filePath(
            QStringLiteral("%1-%2").arg(i++).arg(path.section(u'/', -1))));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            return 1;
        }
        std::printf("%s\n", qPrintable(out.fileName()));
    }
    return 0;
}

double MedianMilliseconds(int runs, const std::function<QImage()>& compose)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = compose();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double ClassicMilliseconds(int runs)
{
    const RadarLayers layers = DecodedLayers(SampleTree());
    const Settings settings;
    return MedianMilliseconds(runs, [&] {
        WarningKinds detected;
        return ComposeRadarFrame(9, layers, settings, detected);
    });
}

// What a map-service fetch hands over: the frames with their map layers, and the alerts.
class KeptMapFetch : public bench::IgnoredRadarFetch {
public:
    void RadarMapFetched(RadarFetchId, const MapFrames& frames) override { map = frames; }
    void RadarAlertsFetched(RadarFetchId, const AlertsOutcome& outcome) override
    {
        alerts = outcome;
    }

    MapFrames map;
    AlertsOutcome alerts;
};

double MapMilliseconds(int runs)
{
    // The fetch keeps its map layers in a cache folder of its own, gone with it.
    const QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    int port = 0;
    const auto server = map_service::StartOfflineMapService(port);
    const Settings settings = bench::OfflineRadarSettings(bench::RadarLayoutChoice::Map,
                                                          QStringLiteral("127.0.0.1:%1").arg(port));
    KeptMapFetch fetched;
    bench::FetchRadarOnce(bench::RadarLayoutChoice::Map, settings, fetched);
    const auto missing = std::count_if(fetched.map.layers.begin(), fetched.map.layers.end(),
                                       [](const QImage& layer) { return layer.isNull(); });
    if (fetched.map.frames.empty() || missing > 0 || !fetched.map.legend ||
        fetched.alerts.areas.empty()) {
        std::fprintf(stderr, "compose_frame: the offline map service did not bring every layer\n");
        return -1;
    }
    // Drawn once a fetch, as the radar feed does; composing lays it over each frame.
    const QImage warnings = DrawWarningAreas(fetched.alerts.areas, fetched.map.georeference,
                                             QDateTime::currentDateTimeUtc());
    return MedianMilliseconds(runs, [&] {
        return ComposeMapFrame(fetched.map.frames.back(), fetched.map, warnings, settings);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("--write")) {
        return WriteLayers(arguments[1]);
    }
    const bool map = !arguments.isEmpty() && arguments[0] == QLatin1String("--map");
    if (map) {
        arguments.removeFirst();
    }
    const int runs = arguments.isEmpty() ? 200 : arguments[0].toInt();
    if (runs < 1 || arguments.size() > 1) {
        std::fprintf(stderr, "usage: compose_frame [--map] [RUNS] | --write DIR\n");
        return 2;
    }
    const double milliseconds = map ? MapMilliseconds(runs) : ClassicMilliseconds(runs);
    if (milliseconds < 0) {
        return 1;
    }
    std::printf("%.3f\n", milliseconds);
    return 0;
}
