// Composing one radar frame from all nine layers, timed inside the process.
//
//   compose_frame [RUNS]     prints the median time of one composition in milliseconds
//   compose_frame --write DIR  writes the nine layer files to DIR, bottom layer first, for a
//                              reference tool to compose the same pictures
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/jpeg_image.h"
#include "radar_tree.h"
#include "session/radar_composition.h"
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

double MedianMilliseconds(int runs)
{
    const RadarLayers layers = DecodedLayers(SampleTree());
    const Settings settings;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        WarningKinds detected;
        const auto start = std::chrono::steady_clock::now();
        const QImage frame = ComposeRadarFrame(9, layers, settings, detected);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("--write")) {
        return WriteLayers(arguments[1]);
    }
    const int runs = arguments.isEmpty() ? 200 : arguments[0].toInt();
    if (runs < 1) {
        std::fprintf(stderr, "usage: compose_frame [RUNS] | --write DIR\n");
        return 2;
    }
    std::printf("%.3f\n", MedianMilliseconds(runs));
    return 0;
}
