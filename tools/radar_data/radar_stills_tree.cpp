/*
 * Builds the flattened still pictures, where the classic tree keeps separate layers. StillImage
 * starts from the site's terrain and lays the storms, the map lines and the cities over it, then
 * the title and legend strips, which cover the map's edges. MakeRadarStills encodes one such
 * picture per site and number, and files it and its time under the same path, so the two maps
 * match.
 */
#include "radar_stills_tree.h"

#include <algorithm>

#include "fetch/radar/radar_stills.h"
#include "gif_writer.h"
#include "pixel_digits.h"
#include "radar_pictures.h"
#include "sites/radar_tables.h"

namespace nimbrel::radar_data {

namespace {

constexpr QRgb StripColour = 0x202838;
constexpr QRgb TextColour = 0xFFFFFF;
constexpr QRgb Unused = 0xFF00FF;  // the GIF's transparent entry, which no pixel takes
constexpr int TextScale = 3;

// The layers lie on black, which stands for transparent.
void DrawLayer(QImage& picture, const QImage& layer)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels of an RGB32 image come back with full alpha, so black reads as 0xFF000000;
            // without the mask it would never equal 0 and would cover the picture.
            const QRgb colour = layer.pixel(x, y) & 0xFFFFFF;
            if (colour != 0) {
                picture.setPixel(x, y, colour);
            }
        }
    }
}

void DrawTitle(QImage& picture, const QString& site, const QDateTime& utc)
{
    for (int y = 0; y < StillStripHeight; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, StripColour);
        }
    }
    const QString icao = RadarSiteIcao(FindRadarSite(site));
    const QString title = icao + QStringLiteral(" BASE REFLECTIVITY ") +
                          utc.toString(QStringLiteral("MM/dd/yyyy hh:mm")) + QStringLiteral(" UTC");
    // The text is 5 font pixels high at scale 3, so it fills rows 5 to 19 of the 24.
    DrawPixelText(picture, QPoint(6, 5), title, TextColour, TextScale);
}

void DrawLegend(QImage& picture)
{
    const int top = picture.height() - StillStripHeight;
    const auto& scale = ReflectivityColours();
    const int width = picture.width() / static_cast<int>(scale.size());
    for (int y = top; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // At 600 pixels each of the 12 colours gets 50. For a width that does not divide
            // evenly, the limit gives the pixels left over to the last colour instead of reading
            // past the array.
            const auto level = static_cast<std::size_t>(std::min(x / width, int(scale.size()) - 1));
            picture.setPixel(x, y, y < top + 4 ? StripColour : scale[level]);
        }
    }
}

}  // namespace

QImage StillImage(const QString& site, int step, const QDateTime& utc)
{
    // The same seed as in the classic tree, so both layouts show the same map and storms for a
    // site.
    const unsigned seed = SeedOf(site);
    QImage picture = TopoImage(seed).convertToFormat(QImage::Format_RGB32);
    DrawLayer(picture, RadarImage(step, seed));
    for (const Overlay overlay :
         {Overlay::County, Overlay::Rivers, Overlay::Highways, Overlay::Cities}) {
        DrawLayer(picture, OverlayImage(overlay, seed));
    }
    DrawTitle(picture, site, utc);
    DrawLegend(picture);
    return picture;
}

RadarStillFiles MakeRadarStills(const RadarStillsOptions& options)
{
    RadarStillFiles stills;
    for (const QString& site : options.sites) {
        const QString icao = RadarSiteIcao(FindRadarSite(site));
        for (int number = 0; number < RadarStillCount; ++number) {
            const QDateTime utc = options.newest.addSecs(-60LL * options.minutesApart * number);
            const QString path = RadarStillPath(icao, number);
            // Still 0 shows the newest step of the classic tree's twelve.
            stills.files[path] = EncodeGif(
                Palettize(StillImage(site, RadarTreeOptions{}.steps - 1 - number, utc), Unused));
            stills.times[path] = utc;
        }
    }
    return stills;
}

}  // namespace nimbrel::radar_data
