#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>

namespace nimbrel {

// Whether a download looks like the picture asked for, so that an error page never reaches a
// decoder. GIF: the GIF87a or GIF89a signature in any case.
bool IsGifData(const QByteArray& bytes);

// JPEG: the start-of-image marker and "JFIF" or "EXIF" (in any case) at byte 6, or "JFIF" at 16.
bool IsJpegData(const QByteArray& bytes);

// PNG: the eight-byte signature followed by the IHDR chunk; its width and height, read from that
// header, or nothing for anything else.
std::optional<QSize> PngSize(const QByteArray& bytes);

}  // namespace nimbrel
