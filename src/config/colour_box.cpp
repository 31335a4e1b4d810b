/*
 * Offers a fixed table of colours, each with a swatch and its value as item data, followed by
 * "Custom...", which carries no data. A choice by the user passes through ItemActivated, which
 * opens the colour dialog for the last item, and then goes out as ColourChosen. SetValue selects
 * by value and stays silent. lastIndex_ remembers the last real colour, so a cancelled dialog can
 * go back to it.
 */
#include "config/colour_box.h"

#include <QColorDialog>
#include <QPixmap>

#include "display/display_style.h"

namespace nimbrel {

namespace {

struct NamedColour {
    const char* name;
    Colour value;  // 0x00BBGGRR
};

constexpr NamedColour NamedColours[] = {
    {"Black", 0x000000},      {"Maroon", 0x000080},      {"Green", 0x008000},
    {"Olive", 0x008080},      {"Navy", 0x800000},        {"Purple", 0x800080},
    {"Teal", 0x808000},       {"Gray", 0x808080},        {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},        {"Lime", 0x00FF00},        {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},       {"Fuchsia", 0xFF00FF},     {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},      {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6},
    {"Cream", 0xF0FBFF},      {"Medium Gray", 0xA4A0A0}, {"Orange", 0x00A5FF},
    {"Wheat", 0xB3DEF5},
};

constexpr int VisibleRows = 25;

QIcon Swatch(Colour colour)
{
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(colour));
    return QIcon(swatch);
}

Colour FromQColor(const QColor& colour)
{
    // Red goes in the lowest byte: red 0xFF, green 0xA5 and blue 0x00 give 0x00A5FF, the table's
    // Orange.
    return Colour(colour.red()) | Colour(colour.green()) << 8 | Colour(colour.blue()) << 16;
}

}  // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(VisibleRows);
    for (const NamedColour& named : NamedColours) {
        addItem(Swatch(named.value), QString::fromLatin1(named.name), QVariant::fromValue(named.value));
    }
    addItem(QStringLiteral("Custom..."));
    // The signal activated comes from the user's choices and not from setCurrentIndex, so SetValue
    // cannot end up here.
    connect(this, &QComboBox::activated, this, &ColourBox::ItemActivated);
}

Colour ColourBox::Value() const { return currentData().value<Colour>(); }

int ColourBox::ItemOf(Colour colour) const
{
    for (int index = 0; index < CustomItem(); ++index) {
        if (itemData(index).value<Colour>() == colour) {
            return index;
        }
    }
    return -1;
}

void ColourBox::SetValue(Colour colour)
{
    int index = ItemOf(colour);
    if (index < 0) {
        const QString name = ToQColor(colour).name().toUpper();
        insertItem(CustomItem(), Swatch(colour), name, QVariant::fromValue(colour));
        // The insertion has moved "Custom..." down by one: with the 22 named colours, the first
        // extra one lands at 22 and "Custom..." at 23.
        index = CustomItem() - 1;
    }
    setCurrentIndex(index);
    lastIndex_ = index;
}

void ColourBox::ItemActivated(int index)
{
    if (index == CustomItem()) {
        const QColor chosen = QColorDialog::getColor(ToQColor(itemData(lastIndex_).value<Colour>()), this);
        if (!chosen.isValid()) {
            setCurrentIndex(lastIndex_);
            return;
        }
        SetValue(FromQColor(chosen));
    } else {
        lastIndex_ = index;
    }
    emit ColourChosen();
}

}  // namespace nimbrel
