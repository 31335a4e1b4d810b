/*
 * Builds the display's fonts and sets widget colours through their palettes. The two single-colour
 * setters read the other colour back from the widget and pass both to SetColours, so changing one
 * keeps the other.
 */
#include "display/display_style.h"

#include <QPalette>
#include <QWidget>

namespace nimbrel {

QFont ArialFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Without the named family installed, the hint steers Qt to another sans serif font.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont SansSerifFont(int pixelHeight)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

QColor ToQColor(Colour colour)
{
    // Red sits in the lowest byte: 0x0000A5FF becomes red 255, green 165, blue 0.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void SetColours(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

void SetBackgroundColour(QWidget* widget, const QColor& background)
{
    SetColours(widget, background, widget->palette().color(QPalette::WindowText));
}

void SetTextColour(QWidget* widget, const QColor& text)
{
    SetColours(widget, widget->palette().color(QPalette::Window), text);
}

}  // namespace nimbrel
