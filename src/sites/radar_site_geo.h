#pragma once

#include <QPoint>
#include <array>

#include "sites/radar_tables.h"

namespace nimbrel {

inline constexpr int RadarPictureWidth = 600;
inline constexpr int RadarPictureHeight = 550;

// Where a site's radar pictures lie: a latitude/longitude grid with square pixels, given by the
// size of a pixel and the position of the upper-left corner (degrees, north and east positive).
struct SiteGeoreference {
    long double degreesPerPixel;
    long double westLongitude;
    long double northLatitude;
};

// Indexed like RadarSites.
extern const std::array<SiteGeoreference, RadarSiteCount> RadarSiteGeo;

// A position and the size of a pixel along each axis.
struct ScaledPosition {
    long double xScale;
    long double yScale;
    long double longitude;
    long double latitude;
};

// The scales and the upper-left corner of a site's pictures; an index outside the table takes the
// default row.
ScaledPosition GetScaleLonLat(int siteIndex);

// The georeference of the frames a map service draws for a site: the site's pictures, or with
// `zoomOut` 2 a box twice as wide and high around the site, the scale of the long-range pictures.
ScaledPosition FrameGeoreference(int siteIndex, int zoomOut = 1);

// An area bounded by two meridians and two parallels (degrees, east and north positive).
struct GeoBox {
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;
};

// The area a 600 x 550 frame of that georeference covers, from its corner position.
GeoBox FrameBox(const ScaledPosition& georeference);
// The same to the outer edges of its pixels: the corner position is the centre of the upper-left
// pixel (LonLatToXY rounds to it), so the edges lie half a pixel further out. The box a map
// service is asked to draw, so that its pixels fall on the frame's.
GeoBox FramePixelEdges(const ScaledPosition& georeference);

// Moves a corner position to the centre of a picture of the given size.
void WHtoLonLat(int width, int height, long double xScale, long double yScale,
                long double& longitude, long double& latitude);

// The pixel of a position in a picture whose upper-left corner lies at the corner position; each
// coordinate rounded to the nearest integer, halves to the even neighbour.
QPoint LonLatToXY(long double xScale, long double yScale, long double cornerLongitude,
                  long double cornerLatitude, long double longitude, long double latitude);

// The pixel of a position in a site's pictures; positions far outside give a pixel far outside.
QPoint GetUserLocationXY(int siteIndex, double latitude, double longitude);

}  // namespace nimbrel
