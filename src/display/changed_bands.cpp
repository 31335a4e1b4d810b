#include "display/changed_bands.h"

#include <algorithm>
#include <cstring>

namespace nimbrel {

namespace {

// The first and last changed pixel of a row, as columns; first > last when the row is the same.
struct Columns {
    int first;
    int last;
};

// Pixels are compared as whole units of their own size: four bytes at once for the frames.
template <typename Pixel>
Columns ChangedColumns(const uchar* beforeLine, const uchar* afterLine, int width)
{
    const auto* before = reinterpret_cast<const Pixel*>(beforeLine);
    const auto* after = reinterpret_cast<const Pixel*>(afterLine);
    if (std::memcmp(before, after, sizeof(Pixel) * static_cast<std::size_t>(width)) == 0) {
        return {width, -1};
    }
    int first = 0;
    while (before[first] == after[first]) {
        ++first;
    }
    int last = width - 1;
    while (before[last] == after[last]) {
        --last;
    }
    return {first, last};
}

Columns ChangedColumns(const QImage& before, const QImage& after, int y)
{
    const uchar* beforeLine = before.constScanLine(y);
    const uchar* afterLine = after.constScanLine(y);
    if (after.depth() == 32) {
        return ChangedColumns<quint32>(beforeLine, afterLine, after.width());
    }
    // Other depths by bytes: a changed byte marks its pixel.
    const int bytesPerPixel = after.depth() / 8;
    const Columns bytes =
        ChangedColumns<uchar>(beforeLine, afterLine, after.width() * bytesPerPixel);
    if (bytes.first > bytes.last) {
        return {after.width(), -1};
    }
    return {bytes.first / bytesPerPixel, bytes.last / bytesPerPixel};
}

}  // namespace

QRegion ChangedBands(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != after.format() ||
        before.depth() % 8 != 0) {
        return QRegion(after.rect()) + QRegion(before.rect());
    }
    if (before.constBits() == after.constBits()) {
        return {};  // one picture shared
    }
    QRegion changed;
    for (int top = 0; top < after.height(); top += ChangedBandHeight) {
        const int bottom = std::min(top + ChangedBandHeight, after.height());
        Columns band{after.width(), -1};
        for (int y = top; y < bottom; ++y) {
            const Columns row = ChangedColumns(before, after, y);
            band = {std::min(band.first, row.first), std::max(band.last, row.last)};
        }
        if (band.first <= band.last) {
            changed += QRect(band.first, top, band.last - band.first + 1, bottom - top);
        }
    }
    return changed;
}

}  // namespace nimbrel
