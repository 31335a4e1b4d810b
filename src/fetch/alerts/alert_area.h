#pragma once

#include <QPointF>
#include <vector>

#include "sites/radar_site_geo.h"

namespace nimbrel {

// A closed line of positions: x the longitude, y the latitude (degrees, east and north positive).
using GeoRing = std::vector<QPointF>;
// A GeoJSON polygon: its outer ring, then the rings of its holes.
using GeoPolygon = std::vector<GeoRing>;

// The area a site's radar picture covers, from its georeference; an index outside the table
// takes the default site.
GeoBox SitePictureBox(int siteIndex);

// Whether a position lies within -180..180 degrees of longitude and -90..90 of latitude.
bool IsOnTheGlobe(QPointF position);

// Whether the polygon's area, its edges included, meets the box: an edge that crosses or touches
// it, or a box wholly inside (and not within a hole). A polygon with a position off the globe
// meets none.
bool PolygonMeetsBox(const GeoPolygon& polygon, const GeoBox& box);

}  // namespace nimbrel
