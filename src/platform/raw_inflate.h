#pragma once

#include <QByteArray>
#include <optional>

namespace nimbrel::platform {

// The bytes a raw deflate stream (no zlib or gzip header) unpacks to, or nothing when the stream
// is damaged, ends early or unpacks to more than limit bytes.
std::optional<QByteArray> InflateRaw(const QByteArray& packed, qsizetype limit);

}  // namespace nimbrel::platform
