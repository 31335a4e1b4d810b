// Drawing a GIF's first frame: every way of drawing is a table of what each colour-map index puts
// on the picture, applied row by row straight on the target's pixels.
#include "platform/gif_image.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace nimbrel::platform {

// What each index puts on a picture, and whether it puts anything there; entry `Outside` is for
// a pixel of the screen outside the frame.
struct IndexColours {
    static constexpr std::size_t Outside = 256;
    std::array<QRgb, Outside + 1> colour{};
    std::array<bool, Outside + 1> written{};
    std::optional<uchar> quiet;  // an index that puts nothing, passed over eight at a time

    // Picks the quiet index, the transparent one when it puts nothing: overlays are mostly that.
    void PickQuiet(int transparentIndex)
    {
        if (transparentIndex >= 0 && transparentIndex < 256 && !written[transparentIndex]) {
            quiet = static_cast<uchar>(transparentIndex);
            return;
        }
        const auto found = std::find(written.begin(), written.begin() + Outside, false);
        if (found != written.begin() + Outside) {
            quiet = static_cast<uchar>(found - written.begin());
        }
    }
};

namespace {

// Puts the colours of `count` indices through `put(i, colour)`.
template <typename Put>
void WriteIndices(int count, const uchar* indices, const IndexColours& colours, Put put)
{
    const auto writeOne = [&](int i) {
        const uchar index = indices[i];
        if (colours.written[index]) {
            put(i, colours.colour[index]);
        }
    };
    int i = 0;
    if (colours.quiet) {
        const std::uint64_t quietEight = 0x0101010101010101u * *colours.quiet;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, indices + i, sizeof eight);
            for (int j = i; j < i + 8 && eight != quietEight; ++j) {
                writeOne(j);
            }
        }
    }
    for (; i < count; ++i) {
        writeOne(i);
    }
}

// Puts the colours of `count` pixels through `put(i, colour)`: those of the indices, or with no
// indices all those of a pixel outside the frame.
template <typename Put>
void WriteSpan(int count, const uchar* indices, const IndexColours& colours, Put put)
{
    if (indices != nullptr) {
        WriteIndices(count, indices, colours, put);
    } else if (colours.written[IndexColours::Outside]) {
        for (int i = 0; i < count; ++i) {
            put(i, colours.colour[IndexColours::Outside]);
        }
    }
}

// Straight into the row for the two formats the radar pictures use.
void WriteSpan(QImage& target, int y, int x, int count, const uchar* indices,
               const IndexColours& colours)
{
    if (count <= 0) {
        return;
    }
    if (target.format() == QImage::Format_RGB888) {
        uchar* pixels = target.scanLine(y) + 3 * static_cast<std::size_t>(x);
        WriteSpan(count, indices, colours, [pixels](int i, QRgb colour) {
            uchar* pixel = pixels + 3 * static_cast<std::size_t>(i);
            pixel[0] = static_cast<uchar>(qRed(colour));
            pixel[1] = static_cast<uchar>(qGreen(colour));
            pixel[2] = static_cast<uchar>(qBlue(colour));
        });
    } else if (target.format() == QImage::Format_RGB32) {
        QRgb* pixels = reinterpret_cast<QRgb*>(target.scanLine(y)) + x;
        WriteSpan(count, indices, colours,
                  [pixels](int i, QRgb colour) { pixels[i] = colour | 0xFF000000u; });
    } else {
        WriteSpan(count, indices, colours,
                  [&target, x, y](int i, QRgb colour) { target.setPixel(x + i, y, colour); });
    }
}

bool SameColour(QRgb a, QRgb b) { return ((a ^ b) & 0xFFFFFF) == 0; }

}  // namespace

void GifImage::DrawOn(QImage& target, QPoint at) const
{
    IndexColours colours;  // nothing outside the frame
    for (std::size_t index = 0; index < colours_.size(); ++index) {
        colours.colour[index] = colours_[index];
        colours.written[index] = static_cast<int>(index) != transparentIndex_;
    }
    colours.PickQuiet(transparentIndex_);
    DrawIndexed(target, at, colours, std::nullopt);
}

void GifImage::DrawKeyedOn(QImage& target, QRgb key, QRgb background,
                           std::optional<QPoint> leftOut) const
{
    IndexColours colours;
    for (std::size_t index = 0; index < colours.colour.size(); ++index) {
        const bool drawn = static_cast<int>(index) != transparentIndex_ && index < colours_.size();
        colours.colour[index] = drawn ? colours_[index] : background;
        colours.written[index] = !SameColour(colours.colour[index], key);
    }
    colours.PickQuiet(transparentIndex_);
    DrawIndexed(target, QPoint(0, 0), colours, leftOut);
}

// Every pixel written once: the background goes where the frame puts nothing.
QImage GifImage::ToImage(QRgb background) const
{
    QImage image(screen_, QImage::Format_RGB32);
    IndexColours colours;
    for (std::size_t index = 0; index < colours.colour.size(); ++index) {
        const bool drawn = static_cast<int>(index) != transparentIndex_ && index < colours_.size();
        colours.colour[index] = drawn ? colours_[index] : background;
        colours.written[index] = true;
    }
    DrawIndexed(image, QPoint(0, 0), colours, std::nullopt);
    return image;
}

std::vector<QRgb> GifImage::ColoursDrawnIn(QRect area, std::optional<QPoint> leftOut) const
{
    const QRect read = frame_.intersected(QRect(QPoint(0, 0), screen_)).intersected(area);
    std::array<bool, 256> used{};
    for (int y = read.top(); y <= read.bottom(); ++y) {
        const uchar* row = IndicesFrom(QPoint(read.left(), y));
        for (int x = read.left(); x <= read.right(); ++x) {
            if (!leftOut || *leftOut != QPoint(x, y)) {
                used[row[x - read.left()]] = true;
            }
        }
    }
    std::vector<QRgb> colours;
    for (std::size_t index = 0; index < colours_.size(); ++index) {
        if (used[index] && static_cast<int>(index) != transparentIndex_) {
            colours.push_back(colours_[index]);
        }
    }
    return colours;
}

QImage GifImage::ToIndexedImage(QRgb background) const
{
    const QRect screen(QPoint(0, 0), screen_);
    const QRect shown = frame_.intersected(screen);
    QList<QRgb> table(colours_.begin(), colours_.end());
    uchar outside = 0;
    if (transparentIndex_ >= 0 && transparentIndex_ < table.size()) {
        table[transparentIndex_] = background;
        outside = static_cast<uchar>(transparentIndex_);
    } else if (shown != screen && table.size() < 256) {
        outside = static_cast<uchar>(table.size());
        table.append(background);
    } else if (shown != screen) {
        return ToImage(background);
    }
    QImage image(screen_, QImage::Format_Indexed8);
    image.setColorTable(table);
    const auto width = static_cast<std::size_t>(screen_.width());
    for (int y = 0; y < screen_.height(); ++y) {
        uchar* row = image.scanLine(y);
        if (y < shown.top() || y > shown.bottom()) {
            std::memset(row, outside, width);
            continue;
        }
        const auto left = static_cast<std::size_t>(shown.left());
        const auto count = static_cast<std::size_t>(shown.width());
        std::memset(row, outside, left);
        std::memcpy(row + left, IndicesFrom(QPoint(shown.left(), y)), count);
        std::memset(row + left + count, outside, width - left - count);
    }
    return image;
}

void GifImage::DrawIndexed(QImage& target, QPoint at, const IndexColours& colours,
                           std::optional<QPoint> leftOut) const
{
    const QRect area = QRect(at, screen_).intersected(target.rect());
    const bool leavesOut = leftOut && area.contains(*leftOut);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (leavesOut && y == leftOut->y()) {
            DrawRowPart(target, at, y, area.left(), leftOut->x(), colours);
            DrawRowPart(target, at, y, leftOut->x() + 1, area.right() + 1, colours);
        } else {
            DrawRowPart(target, at, y, area.left(), area.right() + 1, colours);
        }
    }
}

// Columns [from, to) of row y: the part left of the frame, the frame, the part right of it.
void GifImage::DrawRowPart(QImage& target, QPoint at, int y, int from, int to,
                           const IndexColours& colours) const
{
    const QRect frame = frame_.translated(at);
    if (y < frame.top() || y > frame.bottom()) {
        WriteSpan(target, y, from, to - from, nullptr, colours);
        return;
    }
    const int frameFrom = std::clamp(frame.left(), from, to);
    const int frameTo = std::clamp(frame.right() + 1, frameFrom, to);
    WriteSpan(target, y, from, frameFrom - from, nullptr, colours);
    if (frameFrom < frameTo) {
        WriteSpan(target, y, frameFrom, frameTo - frameFrom, IndicesFrom(QPoint(frameFrom, y) - at),
                  colours);
    }
    WriteSpan(target, y, frameTo, to - frameTo, nullptr, colours);
}

const uchar* GifImage::IndicesFrom(QPoint point) const
{
    return indices_.data() + static_cast<std::size_t>(point.y() - frame_.top()) * frame_.width() +
           static_cast<std::size_t>(point.x() - frame_.left());
}

}  // namespace nimbrel::platform
