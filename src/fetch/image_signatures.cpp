#include "fetch/image_signatures.h"

namespace nimbrel {

namespace {

constexpr qsizetype GifSignatureLength = 6;
constexpr qsizetype JpegShortestSniff = 20;

QByteArray Bytes(const QByteArray& bytes, qsizetype from) { return bytes.mid(from, 4); }

}  // namespace

bool IsGifData(const QByteArray& bytes)
{
    if (bytes.size() < GifSignatureLength) {
        return false;
    }
    const QByteArray signature = bytes.left(GifSignatureLength).toUpper();
    return signature == "GIF87A" || signature == "GIF89A";
}

bool IsJpegData(const QByteArray& bytes)
{
    if (bytes.size() < JpegShortestSniff) {
        return false;
    }
    if (static_cast<uchar>(bytes[0]) != 0xFF || static_cast<uchar>(bytes[1]) != 0xD8) {
        return false;
    }
    const QByteArray atSix = Bytes(bytes, 6);
    return atSix == "JFIF" || atSix.toUpper() == "EXIF" || Bytes(bytes, 16) == "JFIF";
}

}  // namespace nimbrel
