/*
 * Compresses an image to JPEG in memory with libjpeg, row by row, and returns a copy of the
 * result. A libjpeg error ends the process.
 */
#include "jpeg_writer.h"

#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <cstdlib>

namespace nimbrel::radar_data {

namespace {

// The writer only fails on a mistake of its caller (an empty image): say why and stop.
[[noreturn]] void Abort(j_common_ptr info)
{
    info->err->output_message(info);
    std::abort();
}

}  // namespace

QByteArray EncodeJpeg(const QImage& image, int quality)
{
    // Three bytes per pixel in the order red, green, blue, as declared to libjpeg below; alpha is
    // lost.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    // Must be set before the compressor is created, and must not return.
    errors.error_exit = Abort;
    jpeg_create_compress(&info);
    // Starting from null makes libjpeg allocate the buffer and leaves freeing it to the caller.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space and would overwrite the quality, so they go between
    // the two.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself.
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

}  // namespace nimbrel::radar_data
