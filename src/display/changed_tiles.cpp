/*
 * Finds where two pictures differ by comparing raw bytes tile by tile, and returns the area as
 * rectangles. ChangedTiles walks bands of rows, gathers one flag per tile over the rows of a band,
 * and turns each run of set flags into a rectangle. ChangedTilesMemory puts a cache in front of
 * it, so a pair seen before is not compared again.
 */
#include "display/changed_tiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace nimbrel {

namespace {

// Marks the tiles of a row whose bytes differ; a row that is the same costs one comparison.
void MarkChangedTiles(const uchar* before, const uchar* after, int width, int bytesPerPixel,
                      std::vector<bool>& changed)
{
    const auto bytes = [bytesPerPixel](int pixels) {
        return static_cast<std::size_t>(pixels) * static_cast<std::size_t>(bytesPerPixel);
    };
    if (std::memcmp(before, after, bytes(width)) == 0) {
        return;
    }
    for (std::size_t tile = 0; tile < changed.size(); ++tile) {
        const int from = static_cast<int>(tile) * ChangedTileSize;
        const int count = std::min(ChangedTileSize, width - from);
        // The flags add up over the rows of a band, so a tile marked by an earlier row needs no
        // second look.
        if (!changed[tile]) {
            changed[tile] =
                std::memcmp(before + bytes(from), after + bytes(from), bytes(count)) != 0;
        }
    }
}

// Each run of changed tiles as one rectangle over the band's rows.
QRegion TileRuns(const std::vector<bool>& changed, int top, int height, int width)
{
    QRegion runs;
    for (std::size_t tile = 0; tile < changed.size();) {
        if (!changed[tile]) {
            ++tile;
            continue;
        }
        std::size_t end = tile;
        while (end < changed.size() && changed[end]) {
            ++end;
        }
        const int left = static_cast<int>(tile) * ChangedTileSize;
        // The last tile may reach past the picture: at width 40, tiles 1 and 2 run from 16 to 40,
        // not to 48.
        const int right = std::min(static_cast<int>(end) * ChangedTileSize, width);
        runs += QRect(left, top, right - left, height);
        tile = end;
    }
    return runs;
}

}  // namespace

QRegion ChangedTiles(const QImage& before, const QImage& after)
{
    // Below 8 bits a pixel has no byte of its own, and with different colour tables equal bytes
    // can mean different colours, so neither case can be compared by bytes.
    if (before.size() != after.size() || before.format() != after.format() ||
        before.depth() % 8 != 0 || before.colorTable() != after.colorTable()) {
        return QRegion(after.rect()) + QRegion(before.rect());
    }
    if (before.constBits() == after.constBits()) {
        return {};  // one picture shared
    }
    const int width = after.width();
    // Rounded up so that a partial tile at the right gets a flag: width 40 gives 3.
    std::vector<bool> changed(static_cast<std::size_t>((width + ChangedTileSize - 1) /
                                                       ChangedTileSize));
    QRegion region;
    for (int top = 0; top < after.height(); top += ChangedTileSize) {
        const int bottom = std::min(top + ChangedTileSize, after.height());
        std::fill(changed.begin(), changed.end(), false);
        for (int y = top; y < bottom; ++y) {
            MarkChangedTiles(before.constScanLine(y), after.constScanLine(y), width,
                             after.depth() / 8, changed);
        }
        region += TileRuns(changed, top, bottom - top, width);
    }
    return region;
}

QRegion ChangedTilesMemory::Between(const QImage& before, const QImage& after)
{
    const QPair<qint64, qint64> pair(before.cacheKey(), after.cacheKey());
    if (const QRegion* known = known_.object(pair)) {
        return *known;
    }
    const QRegion changed = ChangedTiles(before, after);
    // The cache owns this copy and may delete it on a later insert, so callers get a region by
    // value.
    known_.insert(pair, new QRegion(changed));
    return changed;
}

}  // namespace nimbrel
