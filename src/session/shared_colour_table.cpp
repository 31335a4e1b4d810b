#include "session/shared_colour_table.h"

#include <QHash>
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

// The frame as indices into `table`; null when the table overflows.
QImage Indexed(const QImage& frame, ColourTable& table)
{
    const QImage opaque = frame.convertToFormat(QImage::Format_RGB32);
    QImage indexed(opaque.size(), QImage::Format_Indexed8);
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        for (int x = 0; x < opaque.width(); ++x) {
            const std::optional<uchar> index = table.IndexOf(from[x]);
            if (!index) {
                return {};
            }
            to[x] = *index;
        }
    }
    return indexed;
}

bool Opaque(const QImage& frame)
{
    return frame.format() == QImage::Format_RGB32 ||
           (frame.format() == QImage::Format_Indexed8 && !frame.hasAlphaChannel());
}

}  // namespace

void ShareOneColourTable(std::span<QImage> frames)
{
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
