/*
 * Recognises GIF, JPEG and PNG data from the leading bytes alone, without decoding. Each check
 * tests the length first, so the fixed offsets read afterwards lie within the data.
 */
#include "fetch/image_signatures.h"

namespace nimbrel {

namespace {

constexpr qsizetype GifSignatureLength = 6;
// The furthest bytes looked at are the four from offset 16, hence 16 + 4.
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

std::optional<QSize> PngSize(const QByteArray& bytes)
{
    constexpr qsizetype headerEnd = 24;  // signature, chunk length, "IHDR", width, height
    if (bytes.size() < headerEnd || !bytes.startsWith("\x89PNG\r\n\x1a\n") ||
        bytes.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    // Big-endian: the bytes 00 00 02 58 give 2 * 256 + 88 = 600. The cast to uchar keeps bytes
    // from 0x80 up from being sign-extended where char is signed.
    const auto readU32 = [&bytes](qsizetype at) {
        quint32 value = 0;
        for (qsizetype i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<uchar>(bytes[at + i]);
        }
        return value;
    };
    const quint32 width = readU32(16);
    const quint32 height = readU32(20);
    // Larger values do not fit the int that QSize holds and would turn negative.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace nimbrel
