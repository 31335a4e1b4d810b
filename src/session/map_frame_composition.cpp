/*
 * Builds one radar picture from a map service's layers, painting from the ground upwards so that
 * later layers cover earlier ones. ComposeMapFrame fills a new image, draws the picture layers
 * with one painter, then adds the ring, the legend and the dots, each with a painter of its own.
 * The inputs are only read, so the same MapFrames can serve every frame of a loop. A layer that is
 * switched off or has no picture is passed over.
 */
#include "session/map_frame_composition.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "session/location_marker.h"
#include "session/radar_composition.h"

namespace nimbrel {

namespace {

constexpr int LegendMargin = 4;
constexpr QRgb RangeRingColour = 0xFFC0C0C0;

// A legend taller or wider than the frame is shrunk into it.
void DrawLegend(QPainter& painter, const QImage& legend)
{
    const QSize room(RadarPictureWidth - 2 * LegendMargin, RadarPictureHeight - 2 * LegendMargin);
    // Scaling keeps the proportions, so only the tighter side fills the room. A legend that
    // already fits is never enlarged.
    const QImage fitted = legend.width() > room.width() || legend.height() > room.height()
                              ? legend.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : legend;
    painter.drawImage(RadarPictureWidth - LegendMargin - fitted.width(), LegendMargin, fitted);
}

}  // namespace

void DrawRangeRing(QImage& frame, const ScaledPosition& georeference)
{
    const double degreesNorth = RangeRingNauticalMiles / 60.0;  // a nautical mile is a minute
    // The georeference gives the top edge and rows run south, so half the picture's height in
    // degrees is taken off to reach the centre.
    const double centreLatitude = static_cast<double>(
        georeference.latitude - georeference.yScale * RadarPictureHeight / 2);
    // Degrees of longitude shrink with the cosine of the latitude. The radius of 124 miles is
    // about 2.07 degrees north; at latitude 40 it is about 2.70 degrees east. At 0.01 degrees a
    // pixel the ring's radii are then about 270 and 207 pixels.
    const double degreesEast =
        degreesNorth / std::cos(centreLatitude * std::numbers::pi / 180.0);
    QPainter painter(&frame);
    painter.setPen(QPen(QColor::fromRgb(RangeRingColour), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(RadarPictureWidth / 2.0, RadarPictureHeight / 2.0),
                        degreesEast / static_cast<double>(georeference.xScale),
                        degreesNorth / static_cast<double>(georeference.yScale));
}

QImage ComposeMapFrame(const MapFrame& frame, const MapFrames& frames, const QImage& warningsLayer,
                       const Settings& settings)
{
    QImage composite(RadarPictureWidth, RadarPictureHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill is needed even when a Topo layer is going
    // to cover it.
    FillBitmap(composite, settings.BackgroundColor);
    {
        // This painter has to end before DrawRangeRing opens another, since an image takes only
        // one active painter at a time; the block sees to that.
        QPainter painter(&composite);
        const auto layerShown = [&](MapLayerKind kind) -> const QImage* {
            // The layers are indexed by the value of their kind, so the array must follow the
            // order of MapLayerKind. The pointer returned refers into frames and is not owned.
            const QImage& picture = frames.layers[static_cast<std::size_t>(kind)];
            return MapLayerChecked(settings, kind) && !picture.isNull() ? &picture : nullptr;
        };
        if (const QImage* topo = layerShown(MapLayerKind::Topo)) {
            painter.drawImage(0, 0, *topo);
        }
        if (settings.RadarBoxChecked && !frame.picture.isNull()) {
            painter.drawImage(0, 0, frame.picture);
        }
        for (MapLayerKind kind : MapLayerKinds) {
            // Topo already lies beneath the radar picture; drawn again here it would cover it.
            const QImage* layer = kind == MapLayerKind::Topo ? nullptr : layerShown(kind);
            if (layer != nullptr) {
                painter.drawImage(0, 0, *layer);
            }
        }
        if (settings.WarningsBoxChecked && !warningsLayer.isNull()) {
            painter.drawImage(0, 0, warningsLayer);
        }
    }
    if (settings.RangeRingBoxChecked && !frames.longRange) {
        DrawRangeRing(composite, frames.georeference);
    }
    if (settings.LegendBoxChecked && frames.legend) {
        QPainter painter(&composite);
        DrawLegend(painter, *frames.legend);
    }
    // The ring's switch governs the dots too, but without the range test, so a long-range frame
    // shows the dots and no ring. Coming last, they lie over the legend as well.
    if (settings.RangeRingBoxChecked) {
        // The first station entry supplies the user's own position.
        const StationRecord& user = settings.Stations[0];
        DrawUserLocation(frames.georeference, composite, user.latitude, user.longitude);
    }
    return composite;
}

}  // namespace nimbrel
