/*
 * Builds the classic layout of the radar server as a map from path to file content. For each site,
 * MakeRadarTree derives one seed, adds the fixed layers and then the files of each time step. The
 * same seed goes to the terrain, the overlays and the radar images, so they belong to one map. The
 * names come from shared helpers, which keep the site and time part alike in frames, legends and
 * warnings.
 */
#include "radar_tree.h"

#include <array>

#include "radar_pictures.h"

namespace nimbrel::radar_data {

namespace {

const QString Root = QStringLiteral("/ridge/");

// Folder and stem are separate because they can differ: the cities of OKX lie at
// "/ridge/Overlays/Cities/Short/OKX_City_Short.gif".
struct OverlayFile {
    Overlay overlay;
    const char* folder;
    const char* stem;
};

constexpr std::array<OverlayFile, 5> OverlayFiles{{
    {Overlay::County, "County", "County_"},
    {Overlay::Rivers, "Rivers", "Rivers_"},
    {Overlay::Highways, "Highways", "Highways_"},
    {Overlay::Cities, "Cities", "City_"},
    {Overlay::RangeRing, "RangeRings", "RangeRing_"},
}};

QString Stamp(const QString& site, const QDateTime& utc)
{
    // The time is written as given, without conversion, so it must already be UTC. Names resolve
    // to the minute: steps less than a minute apart could share a path, and the later one would
    // replace the earlier.
    return site + u'_' + utc.toString(QStringLiteral("yyyyMMdd_hhmm"));
}

QString OverlayPath(const QString& folder, const QString& range, const QString& site,
                    const QString& stem, const QString& extension)
{
    return Root + QStringLiteral("Overlays/") + folder + u'/' + range + u'/' + site + u'_' + stem +
           range + extension;
}

void AddFixedLayers(RadarFiles& files, const QString& site, unsigned seed)
{
    // Both ranges get the same pictures; only their paths differ.
    for (const QString& range : {QStringLiteral("Short"), QStringLiteral("Long")}) {
        files[OverlayPath(QStringLiteral("Topo"), range, site, QStringLiteral("Topo_"),
                          QStringLiteral(".jpg"))] = TopoJpeg(seed);
        for (const OverlayFile& file : OverlayFiles) {
            files[OverlayPath(QLatin1String(file.folder), range, site, QLatin1String(file.stem),
                              QStringLiteral(".gif"))] = OverlayGif(file.overlay, seed);
        }
    }
}

void AddTimeSteps(RadarFiles& files, const RadarTreeOptions& options, const QString& site,
                  unsigned seed)
{
    for (int step = 0; step < options.steps; ++step) {
        const QDateTime utc =
            options.newest.addSecs(-60LL * options.minutesApart * (options.steps - 1 - step));
        const bool newest = step == options.steps - 1;
        // Warnings are filed by range and not by product, so they are added once per step, outside
        // the product loop.
        for (const QString& range : {QStringLiteral("Short"), QStringLiteral("Long")}) {
            files[Root + QStringLiteral("Warnings/") + range + u'/' + site + u'/' +
                  WarningsFileName(site, utc, range)] = WarningsGif(step, newest);
        }
        for (const QString& product : options.products) {
            const QString folder = product + u'/' + site + u'/';
            files[Root + QStringLiteral("RadarImg/") + folder + FrameFileName(site, utc, product)] =
                RadarGif(step, seed);
            files[Root + QStringLiteral("Legend/") + folder + LegendFileName(site, utc, product)] =
                LegendGif(utc);
        }
    }
}

}  // namespace

unsigned SeedOf(const QString& site)
{
    unsigned seed = 17;
    for (const QChar c : site) {
        // Overflow wraps, as the type is unsigned. "OKX" gives 606, 18861 and then 584779; an
        // empty site gives 17.
        seed = seed * 31 + c.unicode();
    }
    return seed;
}

QString RangeWordOf(const QString& product)
{
    return product == QStringLiteral("N0Z") ? QStringLiteral("Long") : QStringLiteral("Short");
}

QString FrameFileName(const QString& site, const QDateTime& utc, const QString& product)
{
    return Stamp(site, utc) + u'_' + product + QStringLiteral(".gif");
}

QString LegendFileName(const QString& site, const QDateTime& utc, const QString& product)
{
    return Stamp(site, utc) + u'_' + product + QStringLiteral("_Legend.gif");
}

QString WarningsFileName(const QString& site, const QDateTime& utc, const QString& range)
{
    return Stamp(site, utc) + u'_' + range + QStringLiteral("_Warnings.gif");
}

RadarFiles MakeRadarTree(const RadarTreeOptions& options)
{
    RadarFiles files;
    // With the default options a site gets 84 files: 12 fixed layers, and 6 for each of the 12
    // steps. Without steps only the fixed layers remain.
    for (const QString& site : options.sites) {
        const unsigned seed = SeedOf(site);
        AddFixedLayers(files, site, seed);
        AddTimeSteps(files, options, site, seed);
    }
    return files;
}

}  // namespace nimbrel::radar_data
