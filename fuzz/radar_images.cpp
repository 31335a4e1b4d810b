// Any bytes as a downloaded radar layer, decoded and drawn the way the radar fetch uses it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/gif_image.h"
#include "platform/jpeg_image.h"

using namespace nimbrel::platform;

namespace {

// Whatever decodes draws, and keeps its picture through the colour-map clean-up.
void DrawGif(const QByteArray& bytes)
{
    auto gif = GifImage::Decode(bytes);
    if (!gif) {
        return;
    }
    const QImage before = gif->ToImage(qRgb(1, 2, 3));
    gif->OptimizeColorMap();
    if (gif->ToImage(qRgb(1, 2, 3)) != before) {
        std::fprintf(stderr, "the colour-map clean-up changed the picture\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DrawGif(bytes);
    if (const auto jpeg = DecodeJpeg(bytes); jpeg && jpeg->isNull()) {
        std::fprintf(stderr, "a decoded JPEG without a picture\n");
        std::abort();
    }
    return 0;
}
