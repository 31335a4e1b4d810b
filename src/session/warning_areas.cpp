/*
 * Turns warning polygons given in longitude and latitude into a transparent picture layer. Each
 * ring becomes pixels in RingToPixels, is cut at the four frame edges by ClipToFrame, and is then
 * filled and outlined by DrawArea, one kind after another. DetectWarningAreas reads the kinds back
 * from such a layer by exact colour, which is why the outlines are opaque and unsmoothed.
 */
#include "session/warning_areas.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <functional>

#include "session/warning_colours.h"

namespace nimbrel {

namespace {

constexpr int OutlineWidth = 2;
// Out of 255. On black, a single red fill comes out near (48, 0, 0), which equals no mark, so
// detection rests on the outline.
constexpr int FillAlpha = 48;

// One side of the frame for Sutherland-Hodgman: whether a point lies inside it, and where the
// segment between two points crosses it.
struct Side {
    std::function<bool(QPointF)> inside;
    std::function<QPointF(QPointF, QPointF)> cross;
};

// Linear interpolation along the segment: from (-10, 0) to (30, 40) the crossing of x = 0 is (0,
// 10). ClipToSide asks for it only when the points lie on different sides, so the divisor is not
// zero.
QPointF AtX(QPointF a, QPointF b, double x)
{
    return {x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())};
}

QPointF AtY(QPointF a, QPointF b, double y)
{
    return {a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y};
}

QPolygonF ClipToSide(const QPolygonF& polygon, const Side& side)
{
    QPolygonF kept;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF current = polygon[i];
        // The first point's predecessor is the last point, which closes the polygon. Adding the
        // size before taking one off keeps the index from going negative.
        const QPointF previous = polygon[(i + polygon.size() - 1) % polygon.size()];
        const bool in = side.inside(current);
        // The crossing goes in before the current point, so the points stay in order around the
        // ring. An edge coming in adds the crossing and the point; an edge going out adds the
        // crossing alone.
        if (in != side.inside(previous)) {
            kept << side.cross(previous, current);
        }
        if (in) {
            kept << current;
        }
    }
    return kept;
}

// Drawn in this order, so that the most urgent outline lies on top.
constexpr std::array<bool WarningKinds::*, 4> DrawingOrder{
    &WarningKinds::FlashFlood, &WarningKinds::Marine, &WarningKinds::SevereThunderstorm,
    &WarningKinds::Tornado};

void DrawArea(QPainter& painter, const WarningArea& area, const ScaledPosition& georeference)
{
    const QColor mark = QColor::fromRgb(WarningMark(area.kind));
    QColor fill = mark;
    fill.setAlpha(FillAlpha);
    for (const GeoPolygon& polygon : area.polygons) {
        QPainterPath path;
        // All rings of a polygon share one path, so with this rule a ring inside another leaves a
        // hole in the fill.
        path.setFillRule(Qt::OddEvenFill);
        for (const GeoRing& ring : polygon) {
            const QPolygonF clipped = ClipToFrame(RingToPixels(ring, georeference));
            // A ring wholly outside the frame comes back empty and adds nothing.
            if (clipped.size() >= 2) {
                path.addPolygon(clipped);
                path.closeSubpath();
            }
        }
        // The fill goes first: the opaque outline must replace it, or its pixels would no longer
        // hold the mark.
        painter.fillPath(path, fill);
        painter.strokePath(path, QPen(mark, OutlineWidth));
    }
}

}  // namespace

QPolygonF RingToPixels(const GeoRing& ring, const ScaledPosition& georeference)
{
    QPolygonF pixels;
    pixels.reserve(static_cast<qsizetype>(ring.size()));
    for (const QPointF& position : ring) {
        pixels << QPointF(LonLatToXY(georeference.xScale, georeference.yScale,
                                     georeference.longitude, georeference.latitude,
                                     position.x(), position.y()));
    }
    return pixels;
}

QPolygonF ClipToFrame(const QPolygonF& polygon)
{
    // The last column and row, not the width and height, so that clipped edges run along pixels
    // that exist.
    constexpr double right = RadarPictureWidth - 1;
    constexpr double bottom = RadarPictureHeight - 1;
    const std::array<Side, 4> sides{{
        {[](QPointF p) { return p.x() >= 0; }, [](QPointF a, QPointF b) { return AtX(a, b, 0); }},
        {[](QPointF p) { return p.x() <= right; },
         [](QPointF a, QPointF b) { return AtX(a, b, right); }},
        {[](QPointF p) { return p.y() >= 0; }, [](QPointF a, QPointF b) { return AtY(a, b, 0); }},
        {[](QPointF p) { return p.y() <= bottom; },
         [](QPointF a, QPointF b) { return AtY(a, b, bottom); }},
    }};
    QPolygonF clipped = polygon;
    for (const Side& side : sides) {
        if (clipped.isEmpty()) {
            break;
        }
        // Each side cuts what the sides before it left.
        clipped = ClipToSide(clipped, side);
    }
    return clipped;
}

QImage DrawWarningAreas(const std::vector<WarningArea>& areas, const ScaledPosition& georeference,
                        const QDateTime& nowUtc)
{
    QImage layer(RadarPictureWidth, RadarPictureHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    // Without smoothing every outline pixel holds the mark itself.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (bool WarningKinds::*kind : DrawingOrder) {
        for (const WarningArea& area : areas) {
            // A warning that expires exactly at `nowUtc` is already left out.
            if (area.kind == kind && area.expires > nowUtc) {
                DrawArea(painter, area, georeference);
            }
        }
    }
    return layer;
}

WarningKinds DetectWarningAreas(const QImage& warningsLayer)
{
    QImage scratch(warningsLayer.size(), QImage::Format_RGB32);
    scratch.fill(Qt::black);
    // The temporary painter ends with this statement, so the drawing is finished before the
    // picture is read.
    QPainter(&scratch).drawImage(0, 0, warningsLayer);
    return GetWarning(scratch);
}

}  // namespace nimbrel
