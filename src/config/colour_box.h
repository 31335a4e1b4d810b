#pragma once

#include <QComboBox>

#include "settings/settings.h"

namespace nimbrel {

// A drop-down list of named colours; its last item, "Custom...", asks for any other colour. A
// colour that is none of the named ones shows as an item of its own above "Custom...".
class ColourBox : public QComboBox {
    Q_OBJECT

public:
    explicit ColourBox(QWidget* parent = nullptr);

    Colour Value() const;
    void SetValue(Colour colour);

signals:
    // The user chose a colour (not SetValue).
    void ColourChosen();

private:
    void ItemActivated(int index);
    int CustomItem() const { return count() - 1; }
    int ItemOf(Colour colour) const;

    int lastIndex_ = 0;
};

}  // namespace nimbrel
