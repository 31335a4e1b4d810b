/*
 * Converts between degrees and the pixels of a site's radar pictures. A site's row in RadarSiteGeo
 * gives the pixel size and the upper-left corner, from which FrameGeoreference derives wider
 * frames, FrameBox and FramePixelEdges the area covered, and LonLatToXY the pixel of a position.
 * Rows count downwards while latitude grows northwards, hence the opposite signs for the two axes.
 */
#include "sites/radar_site_geo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbrel {

namespace {

// A pixel coordinate that fits an int; positions far off the picture stay far off it.
int PixelCoordinate(long double value)
{
    constexpr long double limit = 1e6L;
    // Tested first because std::clamp passes NaN through and converting NaN to int is undefined.
    if (std::isnan(value)) {
        return std::numeric_limits<int>::min();
    }
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(std::clamp(value, -limit, limit)));
}

}  // namespace

ScaledPosition GetScaleLonLat(int siteIndex)
{
    const SiteGeoreference& row = RadarSiteGeo[static_cast<std::size_t>(RadarSiteRow(siteIndex))];
    return {row.degreesPerPixel, row.degreesPerPixel, row.westLongitude, row.northLatitude};
}

// Widens the frame about its centre. With zoomOut 2 the centre lies 300 old pixels east of the
// corner, and going back 300 pixels of double size puts the new corner 300 old pixels further west
// and, likewise, 275 further north.
ScaledPosition FrameGeoreference(int siteIndex, int zoomOut)
{
    const ScaledPosition picture = GetScaleLonLat(siteIndex);
    long double longitude = picture.longitude;
    long double latitude = picture.latitude;
    WHtoLonLat(RadarPictureWidth, RadarPictureHeight, picture.xScale, picture.yScale, longitude,
               latitude);
    const long double xScale = picture.xScale * zoomOut;
    const long double yScale = picture.yScale * zoomOut;
    // Back from the centre to the corner at the new scale.
    WHtoLonLat(-RadarPictureWidth, -RadarPictureHeight, xScale, yScale, longitude, latitude);
    return {xScale, yScale, longitude, latitude};
}

GeoBox FrameBox(const ScaledPosition& georeference)
{
    return {static_cast<double>(georeference.longitude),
            static_cast<double>(georeference.latitude -
                                georeference.yScale * RadarPictureHeight),
            static_cast<double>(georeference.longitude +
                                georeference.xScale * RadarPictureWidth),
            static_cast<double>(georeference.latitude)};
}

GeoBox FramePixelEdges(const ScaledPosition& georeference)
{
    ScaledPosition edge = georeference;
    // Moving the corner is enough, as FrameBox measures from it: the east edge lands at 599.5
    // pixels from the old corner, the outer edge of column 599.
    edge.longitude -= georeference.xScale / 2;
    edge.latitude += georeference.yScale / 2;
    return FrameBox(edge);
}

void WHtoLonLat(int width, int height, long double xScale, long double yScale,
                long double& longitude, long double& latitude)
{
    // The product is a long double before it is halved, so an odd size keeps its half pixel.
    // Negative sizes lead from the centre back to the corner.
    longitude += xScale * width / 2;
    latitude -= yScale * height / 2;
}

QPoint LonLatToXY(long double xScale, long double yScale, long double cornerLongitude,
                  long double cornerLatitude, long double longitude, long double latitude)
{
    return {PixelCoordinate((longitude - cornerLongitude) / xScale),
            PixelCoordinate((cornerLatitude - latitude) / yScale)};
}

QPoint GetUserLocationXY(int siteIndex, double latitude, double longitude)
{
    const ScaledPosition corner = GetScaleLonLat(siteIndex);
    return LonLatToXY(corner.xScale, corner.yScale, corner.longitude, corner.latitude, longitude,
                      latitude);
}

}  // namespace nimbrel
