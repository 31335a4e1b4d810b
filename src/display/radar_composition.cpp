/*
 * Builds one radar frame by stacking the loaded layers on a ground picture, from the bottom up.
 * Overlays leave out their transparent colour so that the layers beneath show through. While
 * composing the newest frame it can also read the warning colours and add what it finds to the
 * caller's flags.
 */
#include "display/radar_composition.h"

#include <QPainter>
#include <cstring>

#include "display/location_marker.h"
#include "display/warning_colours.h"
#include "fetch/radar_site_geo.h"

namespace nimbrel {

namespace {

// Frames count from 0; warnings are read from this one alone.
constexpr int NewestFrame = 9;
constexpr QSize FrameSize{RadarPictureWidth, RadarPictureHeight};

QImage NewBitmap(QSize size)
{
    QImage bitmap(size, QImage::Format_RGB888);
    bitmap.fill(Qt::black);
    return bitmap;
}

QRgb ToQRgb(Colour colour)
{
    // Red sits in the lowest byte: 0x0000FF gives red 255, with green and blue 0.
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Copies every pixel of the source whose colour is not the key onto the target at (0, 0).
void DrawKeyed(const QImage& source, QImage& target, QRgb key)
{
    // In the byte order of Format_RGB888, three bytes a pixel, so that a pixel can be compared and
    // copied as raw bytes.
    const uchar keyBytes[3] = {static_cast<uchar>(qRed(key)), static_cast<uchar>(qGreen(key)),
                               static_cast<uchar>(qBlue(key))};
    const int width = std::min(source.width(), target.width());
    const int height = std::min(source.height(), target.height());
    for (int y = 0; y < height; ++y) {
        const uchar* from = source.constScanLine(y);
        uchar* to = target.scanLine(y);
        for (int x = 0; x < 3 * width; x += 3) {
            if (std::memcmp(from + x, keyBytes, 3) != 0) {
                std::memcpy(to + x, from + x, 3);
            }
        }
    }
}

// A layer is skipped unless it is both marked as loaded and has an image in its slot.
template <typename Draw>
void DrawLayer(RadarLayers& layers, RadarLayer layer, Draw draw)
{
    auto& image = layers.RadarGifImages[static_cast<std::size_t>(GifSlotOf(layer))];
    if (layers.Loaded(layer) && image) {
        draw(*image);
    }
}

// With the topographic picture, the ground is that picture on black; otherwise it is the plain
// background colour. Either way it replaces the whole composite, so it must come before the other
// layers.
void DrawGround(const RadarLayers& layers, const Settings& settings, QImage& composite)
{
    if (layers.Loaded(RadarLayer::Topo) && layers.RadarJpegImage) {
        QImage base = NewBitmap(FrameSize);
        // The painter is a temporary that ends with this statement, so the drawing is complete
        // before the base is handed over.
        QPainter(&base).drawImage(0, 0, *layers.RadarJpegImage);
        composite = base;
        return;
    }
    FillBitmap(composite, settings.BackgroundColor);
}

// Drawing the warnings and detecting them are separate settings: the text can be wanted without
// the overlay.
void DrawWarnings(int n, platform::GifImage& warnings, const Settings& settings, QImage& composite,
                  WarningKinds& detected)
{
    if (settings.WarningsBoxChecked) {
        DrawTransparent(warnings, composite);
    }
    if (settings.WarningsTextBoxChecked && n == NewestFrame) {
        // Read from a black bitmap holding nothing but this layer, as colours of the other layers
        // could pass for warnings.
        QImage scratch = NewBitmap(FrameSize);
        warnings.DrawOn(scratch);
        const WarningKinds found = GetWarning(scratch);
        // Flags are only ever added here; the caller clears them before a new set of frames.
        detected.Tornado |= found.Tornado;
        detected.SevereThunderstorm |= found.SevereThunderstorm;
        detected.Marine |= found.Marine;
        detected.FlashFlood |= found.FlashFlood;
    }
}

// A ring without a transparent colour is left out, as it would cover everything below it.
void DrawRangeRing(platform::GifImage& ring, QImage& composite)
{
    ring.OptimizeColorMap();
    const std::optional<QRgb> key = ring.TransparentColour();
    if (key) {
        DrawKeyed(ring.ToImage(*key), composite, *key);
    }
}

}  // namespace

void FillBitmap(QImage& bitmap, Colour colour) { bitmap.fill(ToQRgb(colour)); }

// Answers false, with the target untouched, when the overlay has no transparent colour.
bool DrawTransparent(platform::GifImage& overlay, QImage& target)
{
    overlay.OptimizeColorMap();
    const std::optional<QRgb> key = overlay.TransparentColour();
    if (!key) {
        return false;
    }
    // The corner pixel of the overlay's picture holds the key colour, as the key of the copy is
    // taken from there, so it is never copied.
    overlay.DrawKeyedOn(target, *key, QPoint(0, target.height() - 1));
    return true;
}

QImage ComposeRadarFrame(int n, RadarLayers& layers, const Settings& settings,
                         WarningKinds& detected)
{
    QImage composite = NewBitmap(FrameSize);
    DrawGround(layers, settings, composite);
    // The order is the stacking order: cities cover highways, which cover rivers, county lines and
    // the radar echoes.
    for (RadarLayer layer : {RadarLayer::Radar, RadarLayer::County, RadarLayer::Rivers,
                             RadarLayer::Highways, RadarLayer::Cities}) {
        DrawLayer(layers, layer,
                  [&composite](platform::GifImage& gif) { DrawTransparent(gif, composite); });
    }
    DrawLayer(layers, RadarLayer::Warnings, [&](platform::GifImage& gif) {
        DrawWarnings(n, gif, settings, composite, detected);
    });
    DrawLayer(layers, RadarLayer::RangeRing,
              [&composite](platform::GifImage& gif) { DrawRangeRing(gif, composite); });
    // Drawn without a key, unlike the overlays.
    DrawLayer(layers, RadarLayer::Legend, [&composite](platform::GifImage& gif) {
        gif.OptimizeColorMap();
        gif.DrawOn(composite);
    });
    // The marker comes last so that no layer hides it; station 0 supplies the user's coordinates.
    if (settings.RangeRingBoxChecked) {
        const StationRecord& user = settings.Stations[0];
        DrawUserLocation(settings.RadarLocationBoxIndex, composite, user.latitude, user.longitude);
    }
    return composite;
}

}  // namespace nimbrel
