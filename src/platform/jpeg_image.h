#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace nimbrel::platform {

// A JPEG file decoded to a 32-bit RGB picture (Format_RGB32). Nothing for bytes that are not one whole JPEG (a
// truncated or damaged one included) or for a picture outside the picture limits, which is
// refused on its header.
std::optional<QImage> DecodeJpeg(const QByteArray& bytes);

}  // namespace nimbrel::platform
