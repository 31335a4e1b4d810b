/*
 * Marks the radar site and the user's position as dots on a radar frame. The overload with a site
 * index looks up the georeference and hands over to the other one, which works out the picture's
 * centre, turns both positions into pixels and draws each through DrawDot and DrawMarker. The
 * centre comes from the fixed radar picture size and not from the frame's own, so the frame has to
 * be of that size.
 */
#include "session/location_marker.h"

#include "sites/radar_site_geo.h"

namespace nimbrel {

namespace {

constexpr int MarkerSize = 8;
constexpr int MarkerPenWidth = 2;

void DrawDot(QPainter& canvas, QPoint at, const QColor& fill)
{
    DrawMarker(at.x(), at.y(), MarkerSize, MarkerSize, MarkerPenWidth, canvas, true, Qt::black,
               fill);
}

}  // namespace

void DrawMarker(int x, int y, int width, int height, int penWidth, QPainter& canvas, bool filled,
                const QColor& penColour, const QColor& fillColour)
{
    // Both halves are cut, so a width of 8 at x 100 runs from 96 to 104, while a width of 7 runs
    // from 97 to 103 and is only 6 wide.
    const int left = x - width / 2;
    const int top = y - height / 2;
    const int right = x + width / 2;
    const int bottom = y + height / 2;
    // The caller's pen, brush and antialiasing setting come back with restore, so several markers
    // can share one painter.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(penColour, penWidth));
    canvas.setBrush(filled ? QBrush(fillColour) : QBrush(Qt::NoBrush));
    // The outline is centred on the path, so a path through the pixel centres of the first and the
    // last column and row keeps the stroke inside the rectangle with its exclusive edges.
    canvas.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    canvas.restore();
}

void DrawUserLocation(int siteIndex, QImage& frame, double userLatitude, double userLongitude)
{
    DrawUserLocation(GetScaleLonLat(siteIndex), frame, userLatitude, userLongitude);
}

void DrawUserLocation(const ScaledPosition& corner, QImage& frame, double userLatitude,
                      double userLongitude)
{
    // These start as the corner's coordinates because WHtoLonLat works on them in place, moving
    // them by half the picture; corner itself stays as it was for the pixel conversions below.
    long double centreLongitude = corner.longitude;
    long double centreLatitude = corner.latitude;
    WHtoLonLat(RadarPictureWidth, RadarPictureHeight, corner.xScale, corner.yScale, centreLongitude,
               centreLatitude);
    QPainter canvas(&frame);
    DrawDot(canvas,
            LonLatToXY(corner.xScale, corner.yScale, corner.longitude, corner.latitude,
                       centreLongitude, centreLatitude),
            Qt::white);
    // Drawn second, so the user's dot stays on top where the two overlap.
    DrawDot(canvas,
            LonLatToXY(corner.xScale, corner.yScale, corner.longitude, corner.latitude,
                       userLongitude, userLatitude),
            Qt::red);
}

}  // namespace nimbrel
