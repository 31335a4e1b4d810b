/*
 * Prepares the working state before the display starts: station slot and black bitmaps, held
 * through one shared pointer that is dropped again at exit.
 */
#include "display/shared_objects.h"

namespace nimbrel {

namespace {

QImage BlackImage(QSize size)
{
    // A new QImage holds uninitialised pixels until filled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

void InitSharedObjects(AppState& state)
{
    state.settings.Stations[0] = DefaultStation();
    auto objects = std::make_shared<SharedObjects>();
    objects->ScreenBitmap = BlackImage(ScreenBitmapSize);
    objects->PreviewBitmap = BlackImage(PreviewBitmapSize);
    // Assigned only once both bitmaps are ready.
    state.objects = std::move(objects);
}

void FreeSharedObjects(AppState& state) { state.objects.reset(); }

}  // namespace nimbrel
