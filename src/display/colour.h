#pragma once

#include <QColor>

#include "settings/settings.h"

namespace nimbrel {

// A settings colour (0x00BBGGRR) as Qt's colour.
inline QColor ToQColor(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace nimbrel
