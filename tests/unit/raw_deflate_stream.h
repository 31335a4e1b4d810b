#pragma once

#include <QByteArray>

namespace nimbrel {

// A raw deflate stream holding text in one stored (uncompressed) final block.
inline QByteArray StoredDeflateStream(const QByteArray& text)
{
    const auto length = static_cast<quint16>(text.size());
    QByteArray stream(1, '\x01');
    for (const quint16 value : {length, static_cast<quint16>(~length)}) {
        stream.append(static_cast<char>(value & 0xFF));
        stream.append(static_cast<char>(value >> 8));
    }
    return stream + text;
}

}  // namespace nimbrel
