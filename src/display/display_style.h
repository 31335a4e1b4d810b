#pragma once

#include <QColor>
#include <QFont>

#include "settings/settings.h"

class QWidget;

namespace nimbrel {

// The fonts and colours the display's controls are designed with.
inline const QColor White(255, 255, 255);
inline const QColor Aqua(0, 255, 255);
inline const QColor HintYellow(255, 255, 0);
inline const QColor TornadoRed(253, 0, 0);
inline const QColor ThunderstormYellow(255, 255, 0);
inline const QColor FloodOrange(255, 165, 0);
inline const QColor WinterWheat(245, 222, 179);

// Arial by its metric twin, at a pixel height.
QFont ArialFont(int pixelHeight, bool bold = false);
QFont SansSerifFont(int pixelHeight);

// A settings colour (0x00BBGGRR) as Qt's colour.
QColor ToQColor(Colour colour);

// A control's fill and text colours.
void SetColours(QWidget* widget, const QColor& background, const QColor& text);
void SetBackgroundColour(QWidget* widget, const QColor& background);
void SetTextColour(QWidget* widget, const QColor& text);

}  // namespace nimbrel
