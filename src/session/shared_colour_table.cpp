#include "session/shared_colour_table.h"

#include <QHash>
#include <array>
#include <optional>
#include <vector>

namespace nimbrel {

namespace {

constexpr qsizetype TableSize = 256;

// The colours met, each with its index in the order met.
class ColourTable {
public:
    // None once the table is full.
    std::optional<uchar> IndexOf(QRgb colour)
    {
        if (last_ && last_->first == colour) {
            return last_->second;  // most pixels are the same as the one before
        }
        auto found = indices_.constFind(colour);
        if (found == indices_.cend()) {
            if (colours_.size() == TableSize) {
                return std::nullopt;
            }
            found = indices_.insert(colour, static_cast<uchar>(colours_.size()));
            colours_.append(colour);
        }
        last_ = {colour, *found};
        return *found;
    }

    const QList<QRgb>& Colours() const { return colours_; }

private:
    QHash<QRgb, uchar> indices_;
    QList<QRgb> colours_;
    std::optional<std::pair<QRgb, uchar>> last_;
};

// A frame of `size` as indices into a table; null when the table overflows.
// `indexRow(y, to)` writes row y's indices, false when they do not fit the table.
template <typename IndexRow>
QImage Indexed(QSize size, IndexRow indexRow)
{
    QImage indexed(size, QImage::Format_Indexed8);
    for (int y = 0; y < size.height(); ++y) {
        if (!indexRow(y, indexed.scanLine(y))) {
            return {};
        }
    }
    return indexed;
}

QImage Indexed(const QImage& frame, ColourTable& table)
{
    if (frame.format() == QImage::Format_Indexed8) {
        // Each index of the frame's own table is looked up once, on its first pixel.
        const QList<QRgb> colours = frame.colorTable();
        std::array<std::optional<uchar>, TableSize> shared{};
        return Indexed(frame.size(), [&](int y, uchar* to) {
            const uchar* from = frame.constScanLine(y);
            for (int x = 0; x < frame.width(); ++x) {
                const uchar own = from[x];
                if (!shared[own] && own < colours.size()) {
                    shared[own] = table.IndexOf(colours[own]);
                }
                if (!shared[own]) {
                    return false;
                }
                to[x] = *shared[own];
            }
            return true;
        });
    }
    const QImage opaque = frame.convertToFormat(QImage::Format_RGB32);
    return Indexed(opaque.size(), [&](int y, uchar* to) {
        const auto* from = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            const std::optional<uchar> index = table.IndexOf(from[x]);
            if (!index) {
                return false;
            }
            to[x] = *index;
        }
        return true;
    });
}

bool Opaque(const QImage& frame)
{
    return frame.format() == QImage::Format_RGB32 ||
           (frame.format() == QImage::Format_Indexed8 && !frame.hasAlphaChannel());
}

// Frames decoded from pictures of one colour map share it already.
bool ShareOneTableAlready(std::span<QImage> frames)
{
    const QImage* first = nullptr;
    for (const QImage& frame : frames) {
        if (frame.isNull()) {
            continue;
        }
        if (frame.format() != QImage::Format_Indexed8 || !Opaque(frame) ||
            (first != nullptr && frame.colorTable() != first->colorTable())) {
            return false;
        }
        first = first != nullptr ? first : &frame;
    }
    return true;
}

}  // namespace

void ShareOneColourTable(std::span<QImage> frames)
{
    if (ShareOneTableAlready(frames)) {
        return;
    }
    ColourTable table;
    std::vector<QImage> indexed(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].isNull()) {
            continue;
        }
        if (!Opaque(frames[i])) {
            return;
        }
        indexed[i] = Indexed(frames[i], table);
        if (indexed[i].isNull()) {
            return;
        }
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!indexed[i].isNull()) {
            indexed[i].setColorTable(table.Colours());
            frames[i] = std::move(indexed[i]);
        }
    }
}

}  // namespace nimbrel
