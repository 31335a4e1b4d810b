#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "settings/settings.h"

namespace nimbrel {

// A settings colour (0x00BBGGRR) as Qt's colour.
inline QColor ToQColor(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The colour of a control's text.
inline void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

}  // namespace nimbrel
