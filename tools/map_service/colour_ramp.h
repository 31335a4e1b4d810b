#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace nimbrel::map_service {

// One step of a colour scale: the colour from this value up to the next step's.
struct ColourStep {
    double from;
    QRgb colour;
    QString label;
};

// Steps in rising order; values below the first step have no colour.
using ColourRamp = std::vector<ColourStep>;

std::optional<QRgb> ColourOf(const ColourRamp& ramp, double value);

// A legend as GeoServer draws one for a colour map: a 20 x 20 swatch a step, each with its label
// beside it, on white.
QImage RampLegend(const ColourRamp& ramp);

}  // namespace nimbrel::map_service
