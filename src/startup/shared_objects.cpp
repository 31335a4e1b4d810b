/*
 * Creates the display's working pictures at their fixed sizes and gives them to the state, which
 * holds them until they are freed.
 */
#include "startup/shared_objects.h"

namespace nimbrel {

namespace {

QImage FilledImage(QSize size, QImage::Format format, Qt::GlobalColor colour)
{
    // QImage leaves new pixels uninitialised, so the fill is needed.
    QImage image(size, format);
    image.fill(colour);
    return image;
}

}  // namespace

void InitSharedObjects(AppState& state)
{
    // Set before the settings are loaded, so a run that skips loading still has a station.
    state.settings.Stations[0] = DefaultStation();
    auto objects = std::make_unique<SharedObjects>();
    objects->ScreenBitmap = FilledImage(ScreenBitmapSize, QImage::Format_RGB32, Qt::black);
    objects->PreviewBitmap = FilledImage(PreviewBitmapSize, QImage::Format_RGB32, Qt::black);
    for (QImage& gif : objects->RadarGifImages) {
        gif = FilledImage(RadarImageSize, QImage::Format_ARGB32, Qt::transparent);
    }
    for (QImage& frame : objects->RadarFrames) {
        frame = FilledImage(RadarImageSize, QImage::Format_RGB32, Qt::black);
    }
    state.objects = std::move(objects);
}

void FreeSharedObjects(AppState& state) { state.objects.reset(); }

}  // namespace nimbrel
