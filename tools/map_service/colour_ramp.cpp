/*
 * Maps a value to a colour through rising thresholds, and draws the same thresholds as a labelled
 * legend with one row a step.
 */
#include "colour_ramp.h"

#include <algorithm>

#include "pixel_digits.h"

namespace nimbrel::map_service {

namespace {

constexpr int Swatch = 20;
constexpr int TextScale = 2;
constexpr int CharacterWidth = 4 * TextScale;  // a 3-pixel glyph and a gap

}  // namespace

std::optional<QRgb> ColourOf(const ColourRamp& ramp, double value)
{
    std::optional<QRgb> colour;
    for (const ColourStep& step : ramp) {
        // The steps must rise, since the first one above the value ends the search: with steps
        // from 5 and 10, a value of 7 takes the first colour, 10 the second and 4 none.
        if (value < step.from) {
            break;
        }
        colour = step.colour;
    }
    return colour;
}

QImage RampLegend(const ColourRamp& ramp)
{
    qsizetype longest = 0;
    for (const ColourStep& step : ramp) {
        longest = std::max(longest, step.label.size());
    }
    const int rows = static_cast<int>(ramp.size());
    // Labels start 4 pixels after the swatch and 2 pixels stay free behind the longest: two
    // characters make 20 + 6 + 16 = 42 pixels.
    QImage legend(Swatch + 6 + static_cast<int>(longest) * CharacterWidth, rows * Swatch,
                  QImage::Format_ARGB32);
    legend.fill(Qt::white);
    for (int i = 0; i < rows; ++i) {
        // Strongest on top, as GeoServer lists a colour map from its last entry.
        const ColourStep& step = ramp[static_cast<std::size_t>(rows - 1 - i)];
        for (int y = 1; y < Swatch - 1; ++y) {
            for (int x = 1; x < Swatch - 1; ++x) {
                legend.setPixel(x, i * Swatch + y, 0xFF000000 | step.colour);
            }
        }
        radar_data::DrawPixelText(legend, QPoint(Swatch + 4, i * Swatch + 5), step.label,
                                  0xFF000000, TextScale);
    }
    return legend;
}

}  // namespace nimbrel::map_service
