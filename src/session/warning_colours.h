#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "fetch/warning_kinds.h"
#include "settings/settings.h"

namespace nimbrel {

// The colour that marks a kind of warning in a warnings picture.
QRgb WarningMark(bool WarningKinds::*kind);

// The kinds of warning whose mark a picture holds; the bottom-left pixel is not looked at. A pixel
// matches a mark only when red, green and blue are all equal to it.
WarningKinds GetWarning(const QImage& picture);
// The kinds of warning whose mark is among the colours.
WarningKinds GetWarning(std::span<const QRgb> colours);

// One warning label: its text and the colour of its letters (0x00BBGGRR).
struct WarningLabelText {
    QString text;
    Colour colour;
};

// The labels for the kinds found, in the order tornado, severe thunderstorm, marine, flash flood.
std::vector<WarningLabelText> WarningLabelTexts(const WarningKinds& kinds);

}  // namespace nimbrel
