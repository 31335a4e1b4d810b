#include "fetch/alerts/alert_area.h"

#include <algorithm>
#include <array>

#include "sites/radar_site_geo.h"

namespace nimbrel {

namespace {

// Liang-Barsky: whether any part of the segment from a to b lies within the box.
bool SegmentMeetsBox(QPointF a, QPointF b, const GeoBox& box)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{a.x() - box.west, box.east - a.x(), a.y() - box.south,
                                  box.north - a.y()};
    double enter = 0;
    double leave = 1;
    for (std::size_t side = 0; side < p.size(); ++side) {
        if (p[side] == 0) {
            if (q[side] < 0) {
                return false;  // parallel to this side and outside it
            }
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

bool RingMeetsBox(const GeoRing& ring, const GeoBox& box)
{
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The last position closes on the first, whether or not the ring repeats it.
        if (SegmentMeetsBox(ring[i], ring[(i + 1) % ring.size()], box)) {
            return true;
        }
    }
    return false;
}

// Even-odd over every ring, so that a point inside a hole is outside the polygon.
bool PolygonContains(const GeoPolygon& polygon, QPointF point)
{
    bool inside = false;
    for (const GeoRing& ring : polygon) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const QPointF& a = ring[i];
            const QPointF& b = ring[j];
            if ((a.y() > point.y()) != (b.y() > point.y()) &&
                point.x() < (b.x() - a.x()) * (point.y() - a.y()) / (b.y() - a.y()) + a.x()) {
                inside = !inside;
            }
        }
    }
    return inside;
}

}  // namespace

GeoBox SitePictureBox(int siteIndex)
{
    return FrameBox(GetScaleLonLat(siteIndex));
}

bool IsOnTheGlobe(QPointF position)
{
    return position.x() >= -180 && position.x() <= 180 && position.y() >= -90 && position.y() <= 90;
}

bool PolygonMeetsBox(const GeoPolygon& polygon, const GeoBox& box)
{
    // Positions off the globe (1e308, 1e20) would lose the arithmetic's precision and could
    // meet any box: such a polygon is no area at all.
    for (const GeoRing& ring : polygon) {
        if (!std::all_of(ring.begin(), ring.end(), IsOnTheGlobe)) {
            return false;
        }
    }
    for (const GeoRing& ring : polygon) {
        if (RingMeetsBox(ring, box)) {
            return true;
        }
    }
    // No edge reaches the box: it lies wholly inside the area or wholly outside.
    return PolygonContains(polygon, QPointF(box.west, box.north));
}

}  // namespace nimbrel
