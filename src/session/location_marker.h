#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include "sites/radar_site_geo.h"

namespace nimbrel {

// An ellipse in the rectangle from (x - width / 2, y - height / 2) to (x + width / 2,
// y + height / 2), halves cut toward zero, right and bottom edges exclusive; outlined with a solid
// pen and filled with the fill colour when filled.
void DrawMarker(int x, int y, int width, int height, int penWidth, QPainter& canvas, bool filled,
                const QColor& penColour, const QColor& fillColour);

// The white dot at the radar site (the picture's centre) and the red dot at the user's position
// on a frame of the site's pictures; a dot off the frame does not show.
void DrawUserLocation(int siteIndex, QImage& frame, double userLatitude, double userLongitude);
// The same on a frame of any georeference whose centre is the site (a map service's frames).
void DrawUserLocation(const ScaledPosition& georeference, QImage& frame, double userLatitude,
                      double userLongitude);

}  // namespace nimbrel
