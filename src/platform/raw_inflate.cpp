/*
 * Unpacks raw deflate data through zlib in steps of 64 KiB, using a stream object that sets zlib
 * up, runs once and releases zlib's state when destroyed.
 */
#include "platform/raw_inflate.h"

#include <zlib.h>

#include <array>

namespace nimbrel::platform {
namespace {

// The minus sign tells zlib to expect no header or checksum; 15 allows the full 32 KiB window.
constexpr int RawDeflateWindowBits = -15;

class InflateStream {
public:
    InflateStream() { ok_ = inflateInit2(&stream_, RawDeflateWindowBits) == Z_OK; }
    ~InflateStream() { inflateEnd(&stream_); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    std::optional<QByteArray> Run(const QByteArray& packed, qsizetype limit)
    {
        if (!ok_) {
            return std::nullopt;
        }
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        stream_.avail_in = static_cast<uInt>(packed.size());
        QByteArray unpacked;
        std::array<char, 64 * 1024> chunk{};
        int result = Z_OK;
        // Input that ends early makes inflate return Z_BUF_ERROR once it can get no further, which
        // ends the loop.
        while (result == Z_OK) {
            stream_.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream_.avail_out = static_cast<uInt>(chunk.size());
            result = inflate(&stream_, Z_NO_FLUSH);
            unpacked.append(chunk.data(), static_cast<qsizetype>(chunk.size() - stream_.avail_out));
            // Checked after each step, so the output outgrows the limit by one chunk at most.
            if (unpacked.size() > limit) {
                return std::nullopt;
            }
        }
        // Bytes after the end of the stream mean the resource is not what it should be.
        if (result != Z_STREAM_END || stream_.avail_in != 0) {
            return std::nullopt;
        }
        return unpacked;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

std::optional<QByteArray> InflateRaw(const QByteArray& packed, qsizetype limit)
{
    // avail_in is a 32-bit count, so the cast in Run would cut a longer size short.
    if (packed.size() > static_cast<qsizetype>(UINT32_MAX)) {
        return std::nullopt;
    }
    return InflateStream().Run(packed, limit);
}

}  // namespace nimbrel::platform
