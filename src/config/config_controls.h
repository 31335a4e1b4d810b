#pragma once

#include <QString>

#include "settings/settings_table.h"

class QWidget;

namespace nimbrel {

// A control named as the dialog's handlers tell them apart, placed at a fixed spot of its page.
template <class Control>
Control* Placed(Control* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// The range or choices the settings table gives a field.
SettingRange RangeOf(const char* settingName);

}  // namespace nimbrel
