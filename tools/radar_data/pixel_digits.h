#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

namespace nimbrel::radar_data {

// Writes digits, ":", "/", "-", ".", " " and the capital letters in a 3 x 5 pixel font, each pixel
// a square of `scale`; needs no font files.
void DrawPixelText(QImage& image, QPoint at, const QString& text, QRgb colour, int scale);

}  // namespace nimbrel::radar_data
