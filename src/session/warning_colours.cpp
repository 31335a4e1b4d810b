/*
 * Finds the kinds of warning a picture or a list of colours shows by comparing each colour with
 * one mark per kind. Both forms of GetWarning go through ScanRow, which sets flags and never
 * clears one, so rows add up. WarningMark reads the same table from kind to colour, which keeps
 * drawing and detection in step. WarningLabelTexts turns the flags into labels with letter colours
 * of their own.
 */
#include "session/warning_colours.h"

#include <array>

namespace nimbrel {

namespace {

struct Mark {
    QRgb colour;
    bool WarningKinds::*flag;
};

constexpr std::array<Mark, 4> Marks{{
    {qRgb(255, 0, 0), &WarningKinds::Tornado},
    {qRgb(255, 255, 0), &WarningKinds::SevereThunderstorm},
    {qRgb(255, 165, 0), &WarningKinds::Marine},
    {qRgb(34, 139, 34), &WarningKinds::FlashFlood},
}};

bool AllFound(const WarningKinds& kinds)
{
    return kinds.Tornado && kinds.SevereThunderstorm && kinds.Marine && kinds.FlashFlood;
}

// The reds of the marks: most pixels are passed over on their red alone.
constexpr std::array<bool, 256> MarkReds = [] {
    // The marks have only the reds 255 and 34; a pixel with any other red skips the four
    // comparisons.
    std::array<bool, 256> reds{};
    for (const Mark& mark : Marks) {
        reds[static_cast<std::size_t>(qRed(mark.colour))] = true;
    }
    return reds;
}();

// Marks the kinds a row's pixels equal, from column `from` on.
void ScanRow(const QRgb* line, int from, int width, WarningKinds& kinds)
{
    for (int x = from; x < width; ++x) {
        // The marks from qRgb carry alpha 255, so the pixel's top byte is set to match and only
        // red, green and blue decide.
        const QRgb colour = line[x] | 0xFF000000u;
        if (!MarkReds[static_cast<std::size_t>(qRed(colour))]) {
            continue;
        }
        for (const Mark& mark : Marks) {
            if (colour == mark.colour) {
                kinds.*mark.flag = true;
            }
        }
    }
}

}  // namespace

QRgb WarningMark(bool WarningKinds::*kind)
{
    for (const Mark& mark : Marks) {
        if (mark.flag == kind) {
            return mark.colour;
        }
    }
    // A kind that is not in the table gives black.
    return qRgb(0, 0, 0);
}

WarningKinds GetWarning(const QImage& picture)
{
    // The frames' own format is read as it is; any other is converted first.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    WarningKinds kinds;
    // Stops early once all four kinds are found, since further rows could add nothing.
    for (int y = 0; y < rgb.height() && !AllFound(kinds); ++y) {
        // Starting at column 1 here leaves out the bottom-left pixel; in a picture of one row,
        // that row is the bottom one.
        const bool bottomRow = y == rgb.height() - 1;
        ScanRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), bottomRow ? 1 : 0,
                rgb.width(), kinds);
    }
    return kinds;
}

WarningKinds GetWarning(std::span<const QRgb> colours)
{
    WarningKinds kinds;
    // The list is scanned as a single row from its first entry; an empty one leaves every flag
    // unset.
    ScanRow(colours.data(), 0, static_cast<int>(colours.size()), kinds);
    return kinds;
}

std::vector<WarningLabelText> WarningLabelTexts(const WarningKinds& kinds)
{
    std::vector<WarningLabelText> labels;
    const auto add = [&labels](bool found, const char* text, Colour colour) {
        if (found) {
            labels.push_back({QString::fromLatin1(text), colour});
        }
    };
    // These colours have red in the lowest byte, unlike QRgb: 42495 is 0x00A5FF, so red 255, green
    // 165, blue 0.
    add(kinds.Tornado, "TORNADO WARNING", 255);
    add(kinds.SevereThunderstorm, "Severe Thunderstorm Warning", 65535);
    add(kinds.Marine, "Marine Warning", 42495);
    add(kinds.FlashFlood, "Flash Flood Warning", 139);
    return labels;
}

}  // namespace nimbrel
