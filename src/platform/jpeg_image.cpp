#include "platform/jpeg_image.h"

// jpeglib.h needs the size types declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <QSysInfo>
#include <csetjmp>

#include "platform/picture_limits.h"

namespace nimbrel::platform {

namespace {

// More scans than any real picture has; a hostile progressive file could ask for millions.
constexpr int MaxScans = 100;

struct ErrorExit {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void JumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

// A warning means damaged or truncated data: the picture would hold made-up rows.
void FailOnWarning(j_common_ptr info, int level)
{
    if (level < 0) {
        JumpOut(info);
    }
}

void LimitScans(j_common_ptr info)
{
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
        JumpOut(info);
    }
}

// Only C calls run between setjmp and a jump; the picture belongs to the caller.
bool Decompress(jpeg_decompress_struct& info, ErrorExit& errors, const QByteArray& bytes,
                QImage& image)
{
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !WithinPictureLimits(info.image_width, info.image_height)) {
        return false;
    }
    // Straight into the screen's pixel format; the fourth byte is set opaque.
    info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA
                                                                         : JCS_EXT_ARGB;
    if (!jpeg_start_decompress(&info) || info.output_components != 4) {
        return false;
    }
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            return false;
        }
    }
    return jpeg_finish_decompress(&info) != 0;
}

}  // namespace

std::optional<QImage> DecodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    ErrorExit errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOut;
    errors.manager.emit_message = FailOnWarning;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    jpeg_create_decompress(&info);
    info.progress = &progress;
    QImage image;
    const bool decoded = Decompress(info, errors, bytes, image);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        return std::nullopt;
    }
    return image;
}

}  // namespace nimbrel::platform
