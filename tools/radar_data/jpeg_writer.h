#pragma once

#include <QByteArray>
#include <QImage>

namespace nimbrel::radar_data {

// The JPEG (JFIF) file of an image that is not empty.
QByteArray EncodeJpeg(const QImage& image, int quality = 85);

}  // namespace nimbrel::radar_data
