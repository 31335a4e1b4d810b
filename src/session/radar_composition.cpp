#include "session/radar_composition.h"

#include <algorithm>
#include <cstring>

#include "session/location_marker.h"
#include "session/warning_colours.h"
#include "sites/radar_site_geo.h"

namespace nimbrel {

namespace {

constexpr int NewestFrame = 9;
constexpr QSize FrameSize{RadarPictureWidth, RadarPictureHeight};

// A frame-sized picture in the screen's format, left as it is allocated: each caller covers it
// whole.
QImage NewBitmap() { return QImage(FrameSize, QImage::Format_RGB32); }

QRgb ToQRgb(Colour colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

template <typename Draw>
void DrawLayer(const RadarLayers& layers, RadarLayer layer, Draw draw)
{
    const auto& image = layers.RadarGifImages[static_cast<std::size_t>(GifSlotOf(layer))];
    if (layers.Loaded(layer) && image) {
        draw(*image);
    }
}

// The topography at (0, 0) on black, row by row: what drawing it on a black picture leaves.
QImage GroundBitmap(const QImage& topography)
{
    const QImage ground = topography.convertToFormat(QImage::Format_RGB32);
    if (ground.size() == FrameSize) {
        return ground;  // shared until the layers are drawn on it
    }
    QImage bitmap = NewBitmap();
    const int width = std::min(ground.width(), bitmap.width());
    const int height = std::min(ground.height(), bitmap.height());
    if (width < bitmap.width() || height < bitmap.height()) {
        bitmap.fill(Qt::black);
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(bitmap.scanLine(y), ground.constScanLine(y),
                    sizeof(QRgb) * static_cast<std::size_t>(width));
    }
    return bitmap;
}

QImage Ground(const RadarLayers& layers, const Settings& settings)
{
    if (layers.Loaded(RadarLayer::Topo) && layers.RadarJpegImage) {
        return GroundBitmap(*layers.RadarJpegImage);
    }
    QImage bitmap = NewBitmap();
    FillBitmap(bitmap, settings.BackgroundColor);
    return bitmap;
}

void DrawWarnings(int n, const platform::GifImage& warnings, const Settings& settings,
                  QImage& composite, WarningKinds& detected)
{
    if (settings.WarningsBoxChecked) {
        DrawTransparent(warnings, composite);
    }
    if (settings.WarningsTextBoxChecked && n == NewestFrame) {
        // The colours the warnings would show drawn on a frame of their own, read from their
        // indices; the frame's bottom-left pixel is not looked at.
        const WarningKinds found = GetWarning(warnings.ColoursDrawnIn(
            QRect(QPoint(0, 0), FrameSize), QPoint(0, FrameSize.height() - 1)));
        detected.Tornado |= found.Tornado;
        detected.SevereThunderstorm |= found.SevereThunderstorm;
        detected.Marine |= found.Marine;
        detected.FlashFlood |= found.FlashFlood;
    }
}

// The ring drawn on a picture of its key colour, copied with that key.
void DrawRangeRing(const platform::GifImage& ring, QImage& composite)
{
    const std::optional<QRgb> key = ring.TransparentColour();
    if (key) {
        ring.DrawKeyedOn(composite, *key, *key);
    }
}

}  // namespace

void FillBitmap(QImage& bitmap, Colour colour) { bitmap.fill(ToQRgb(colour)); }

bool DrawTransparent(const platform::GifImage& overlay, QImage& target)
{
    const std::optional<QRgb> key = overlay.TransparentColour();
    if (!key) {
        return false;
    }
    // The corner pixel of the overlay's picture holds the key colour, as the key of the copy is
    // taken from there, so it is never copied.
    overlay.DrawKeyedOn(target, *key, qRgb(0, 0, 0), QPoint(0, target.height() - 1));
    return true;
}

QImage ComposeRadarFrame(int n, const RadarLayers& layers, const Settings& settings,
                         WarningKinds& detected)
{
    QImage composite = Ground(layers, settings);
    for (RadarLayer layer : {RadarLayer::Radar, RadarLayer::County, RadarLayer::Rivers,
                             RadarLayer::Highways, RadarLayer::Cities}) {
        DrawLayer(layers, layer,
                  [&composite](const platform::GifImage& gif) { DrawTransparent(gif, composite); });
    }
    DrawLayer(layers, RadarLayer::Warnings, [&](const platform::GifImage& gif) {
        DrawWarnings(n, gif, settings, composite, detected);
    });
    DrawLayer(layers, RadarLayer::RangeRing,
              [&composite](const platform::GifImage& gif) { DrawRangeRing(gif, composite); });
    DrawLayer(layers, RadarLayer::Legend,
              [&composite](const platform::GifImage& gif) { gif.DrawOn(composite); });
    if (settings.RangeRingBoxChecked) {
        const StationRecord& user = settings.Stations[0];
        DrawUserLocation(settings.RadarLocationBoxIndex, composite, user.latitude, user.longitude);
    }
    return composite;
}

}  // namespace nimbrel
