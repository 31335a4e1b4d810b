#pragma once

#include <QPointF>
#include <QSize>

namespace nimbrel::map_service {

// An area between two meridians and two parallels, in degrees (east and north positive).
struct GeoBox {
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;

    double Width() const { return east - west; }
    double Height() const { return north - south; }
    bool Contains(double longitude, double latitude) const
    {
        return longitude >= west && longitude <= east && latitude >= south && latitude <= north;
    }
    // The same centre, each side `factor` times as long.
    GeoBox Scaled(double factor) const
    {
        const double halfWidth = Width() * factor / 2;
        const double halfHeight = Height() * factor / 2;
        const double centreLongitude = (west + east) / 2;
        const double centreLatitude = (south + north) / 2;
        return {centreLongitude - halfWidth, centreLatitude - halfHeight,
                centreLongitude + halfWidth, centreLatitude + halfHeight};
    }
};

// Where the centre of pixel (x, y) lies when `box` is drawn at `size`: x as longitude, y as
// latitude. A map is sampled at its pixels' centres, so that any two boxes agree where they meet.
inline QPointF PixelCentre(const GeoBox& box, QSize size, int x, int y)
{
    return {box.west + (x + 0.5) * box.Width() / size.width(),
            box.north - (y + 0.5) * box.Height() / size.height()};
}

}  // namespace nimbrel::map_service
