#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <vector>

namespace nimbrel::radar_data {

// A one-frame GIF as it is written.
struct GifPicture {
    QSize size;
    QSize screen;                // the logical screen; `size` when empty
    QPoint at;                   // where the picture lies on the screen
    std::vector<QRgb> colours;   // at most 256
    std::vector<uchar> indices;  // size.width() per row, top to bottom
    int transparentIndex = -1;   // none when negative
    bool gif87 = false;          // GIF87a (without transparency) instead of GIF89a
};

// The GIF file of the picture; throws std::runtime_error when giflib refuses it.
QByteArray EncodeGif(const GifPicture& picture);

// The picture of an image of at most 256 colours, the colour `transparent` marked transparent
// (and put into the colour map when the image lacks it).
GifPicture Palettize(const QImage& image, QRgb transparent);

}  // namespace nimbrel::radar_data
