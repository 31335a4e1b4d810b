/*
 * Converts an image to palette indices and writes such a picture as a GIF through giflib.
 * Palettize builds a GifPicture whose first colour is the transparent one, and EncodeGif writes
 * any GifPicture, also one filled by hand. The GIF format sets the order of the calls: version,
 * screen with colour map, transparency, image position, rows, end. Failures surface as
 * std::runtime_error.
 */
#include "gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace nimbrel::radar_data {

namespace {

// giflib calls this for each piece of output, with UserData being the byte array given to
// EGifOpen. Returning less than `length` would count as a write error.
int AppendToBuffer(GifFileType* file, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

void Check(int result, const char* step)
{
    if (result != GIF_OK) {
        throw std::runtime_error(std::string("GIF writer: ") + step);
    }
}

// giflib takes colour maps of a power of two entries.
ColorMapObject* MakeColourMap(const std::vector<QRgb>& colours)
{
    // Doubles from 2 until the colours fit: 1 gives 2, 5 gives 8 and 256 stays 256. Entries beyond
    // the given colours are black. The caller must free the map.
    int count = 2;
    while (count < static_cast<int>(colours.size())) {
        count *= 2;
    }
    std::vector<GifColorType> entries(static_cast<std::size_t>(count), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i) {
        entries[i] = GifColorType{static_cast<GifByteType>(qRed(colours[i])),
                                  static_cast<GifByteType>(qGreen(colours[i])),
                                  static_cast<GifByteType>(qBlue(colours[i]))};
    }
    return GifMakeMapObject(count, entries.data());
}

void PutTransparency(GifFileType* file, int transparentIndex)
{
    // The flag that a transparent colour exists, two bytes of delay and the colour's index. The
    // block applies to the image after it, so it must precede the image descriptor.
    const std::array<GifByteType, 4> control{1, 0, 0, static_cast<GifByteType>(transparentIndex)};
    Check(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, control.data()), "extension");
}

}  // namespace

QByteArray EncodeGif(const GifPicture& picture)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* file = EGifOpen(&bytes, AppendToBuffer, &error);
    if (file == nullptr) {
        throw std::runtime_error("GIF writer: open");
    }
    // Must come before the screen descriptor, since the file header with the version is written
    // there.
    EGifSetGifVersion(file, !picture.gif87);
    ColorMapObject* map = MakeColourMap(picture.colours);
    const int width = picture.size.width();
    const QSize screen = picture.screen.isEmpty() ? picture.size : picture.screen;
    bool written = EGifPutScreenDesc(file, screen.width(), screen.height(), 8, 0, map) == GIF_OK;
    if (written && picture.transparentIndex >= 0) {
        PutTransparency(file, picture.transparentIndex);
    }
    // No interlacing, and no local colour map, so the indices refer to the map of the screen.
    written = written && EGifPutImageDesc(file, picture.at.x(), picture.at.y(), width,
                                          picture.size.height(), false, nullptr) == GIF_OK;
    for (int row = 0; written && row < picture.size.height(); ++row) {
        // giflib takes a non-const pointer, hence the cast. `indices` must hold width times height
        // entries.
        auto* line = const_cast<GifPixelType*>(picture.indices.data()) +
                     static_cast<std::size_t>(row) * width;
        written = EGifPutLine(file, line, width) == GIF_OK;
    }
    GifFreeMapObject(map);
    // Closing comes before the picture's result is reported, so that giflib releases the file even
    // when a row failed.
    Check(EGifCloseFile(file, &error), "close");
    Check(written ? GIF_OK : GIF_ERROR, "picture");
    return bytes;
}

GifPicture Palettize(const QImage& image, QRgb transparent)
{
    GifPicture picture;
    picture.size = image.size();
    // Alpha is masked off here and for each pixel, so colours are matched by red, green and blue
    // alone. Being first, the transparent colour has index 0.
    picture.colours.push_back(transparent & 0xFFFFFF);
    picture.transparentIndex = 0;
    picture.indices.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y) & 0xFFFFFF;
            auto found = std::find(picture.colours.begin(), picture.colours.end(), colour);
            if (found == picture.colours.end()) {
                // The limit includes the transparent colour, so an image that lacks it may have
                // 255 others. This also keeps each index within a byte.
                if (picture.colours.size() == 256) {
                    throw std::runtime_error("GIF writer: more than 256 colours");
                }
                // insert() at the end returns a fresh iterator; the old one is invalid once the
                // vector grows.
                found = picture.colours.insert(found, colour);
            }
            picture.indices.push_back(static_cast<uchar>(found - picture.colours.begin()));
        }
    }
    return picture;
}

}  // namespace nimbrel::radar_data
