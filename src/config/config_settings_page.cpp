// The page "Settings": the clock's format and lines, the colours and the units.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "config/colour_box.h"
#include "config/config_controls.h"
#include "config/config_form.h"
#include "display/form1.h"

namespace nimbrel {

namespace {

// Makes a framed row of radio buttons of which one can be on at a time. The frame owns the buttons
// and is what the user sees; the returned QButtonGroup is no widget, only the means to read and
// watch the choice.
QButtonGroup* RadioGroup(QWidget* page, const char* name, const char* caption, int top,
                         const QStringList& items)
{
    auto* frame = Placed(new QGroupBox(QString::fromLatin1(caption), page), name, 10, top, 265, 50);
    auto* group = new QButtonGroup(frame);
    group->setObjectName(QString::fromLatin1(name));
    for (int item = 0; item < items.size(); ++item) {
        auto* button = new QRadioButton(items[item], frame);
        // Two buttons fit: they start at 12 and 132, and the second ends at 242 in a frame 265
        // wide. A third would start at 252 and be cut off.
        button->setGeometry(12 + item * 120, 22, 110, 22);
        // The id is the item's place in `items`, so checkedId() gives 0 for the first and 1 for
        // the second. The unit handlers and ShowSettingsPage count on that.
        group->addButton(button, item);
    }
    return group;
}

void Caption(QWidget* page, const char* text, int top)
{
    Placed(new QLabel(QString::fromLatin1(text), page), "", 10, top, 120, 24);
}

}  // namespace

// Builds the controls and connects them, but sets no values: that is left to ShowSettingsPage.
// TimeBox gets no items here either, and it needs them before an index can be selected in it.
QWidget* TConfigForm::CreateSettingsPage()
{
    auto* page = new QWidget;
    Caption(page, "Time Format:", 10);
    TimeBox = Placed(new QComboBox(page), "TimeBox", 135, 10, 140, 24);
    ShowDayBox = Placed(new QCheckBox(QStringLiteral("Show Day"), page), "ShowDayBox", 10, 42, 130, 22);
    ShowDateBox =
        Placed(new QCheckBox(QStringLiteral("Show Date"), page), "ShowDateBox", 10, 64, 130, 22);
    ShowSecsBox = Placed(new QCheckBox(QStringLiteral("Show Seconds"), page), "ShowSecsBox", 10,
                         86, 130, 22);
    ScaleToScreenBox = Placed(new QCheckBox(QStringLiteral("Fit to Screen"), page),
                              "ScaleToScreenBox", 150, 42, 125, 22);
    Caption(page, "Time Color:", 120);
    TimeColorBox = Placed(new ColourBox(page), "TimeColorBox", 135, 120, 140, 24);
    Caption(page, "Temperature Color:", 152);
    TemperatureColorBox = Placed(new ColourBox(page), "TemperatureColorBox", 135, 152, 140, 24);
    Caption(page, "Background Color:", 184);
    BackgroundColorBox = Placed(new ColourBox(page), "BackgroundColorBox", 135, 184, 140, 24);
    // The order of the items fixes their ids: "KPH" and "Celsius" are 1. Swapping two captions
    // would swap the units stored, unless the handlers and ShowSettingsPage change with them.
    WindGroup = RadioGroup(page, "WindGroup", " Wind Speed Units: ", 222, {"MPH", "KPH"});
    TemperatureGroup = RadioGroup(page, "TemperatureGroup", " Temperature Units: ", 282,
                                  {"Fahrenheit", "Celsius"});

    connect(TimeBox, &QComboBox::currentIndexChanged, this, [this] { BoxChange(TimeBox); });
    for (QCheckBox* box : {ShowDayBox, ShowDateBox, ShowSecsBox, ScaleToScreenBox}) {
        // `box` is captured by value because the loop variable is gone by the time the signal
        // comes. The handler needs the pointer to tell which box changed.
        connect(box, &QCheckBox::toggled, this, [this, box] { BoxChange(box); });
    }
    for (ColourBox* box : {TimeColorBox, TemperatureColorBox, BackgroundColorBox}) {
        connect(box, &ColourBox::ColourChosen, this, [this, box] { ColorBoxSelectionChange(box); });
    }
    connect(WindGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A change of choice toggles two buttons, so idToggled comes twice: from MPH to KPH once
        // for id 0 with false and once for id 1 with true. Passing on only the checked one runs
        // the handler once per change.
        if (checked) {
            WindGroupClick();
        }
    });
    connect(TemperatureGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            TemperatureGroupClick();
        }
    });
    return page;
}

// The page "Settings", and the boxes below the preview that show the display's parts.
void TConfigForm::ShowSettingsPage()
{
    // Setting a control to a new value sends the same signals as a click, so BoxChange and the
    // unit handlers can run in the middle of this method. Each stores only the field of its own
    // control, so settings further down that are not shown yet keep their values.
    TimeBox->setCurrentIndex(settings_.TimeIndex);
    ShowSecsBox->setChecked(settings_.ShowSecs);
    ScaleToScreenBox->setChecked(settings_.ScaleToScreen);
    TimeColorBox->SetValue(settings_.TimeColor);
    TemperatureColorBox->SetValue(settings_.TemperatureColor);
    BackgroundColorBox->SetValue(settings_.BackgroundColor);
    CenterDisplayBox->setChecked(settings_.CenterDisplay);
    // Any value other than 'C' selects Fahrenheit, and below any value other than 'K' selects MPH,
    // so one button of each group ends up checked. The group is exclusive and clears the other
    // button itself.
    TemperatureGroup->button(settings_.TemperatureUnits == 'C' ? 1 : 0)->setChecked(true);
    WindGroup->button(settings_.WindSpeedUnits == 'K' ? 1 : 0)->setChecked(true);
    ShowClockBox->setChecked(settings_.ShowClock);
    ShowTemperatureBox->setChecked(settings_.ShowTemperature);
    ShowDayBox->setChecked(settings_.ShowDay);
    ShowDateBox->setChecked(settings_.ShowDate);
    ShowRadarBox->setChecked(settings_.ShowRadar);
    ShowHintsBox->setChecked(settings_.ShowHints);
    ShowBottomTextBox->setChecked(settings_.ShowBottomText);
    TornadoSirenBox->setChecked(settings_.TornadoSiren);
    SaveSettingsOnExitBox->setChecked(settings_.SaveOnExit);
}

// Stores the state of the one box that changed, found by its object name, then redraws. The names
// must match those given when the boxes are made. An unlisted name stores nothing but still
// redraws. ShowRadarBox is handled here too, though CreateSettingsPage does not make it.
void TConfigForm::BoxChange(const QObject* box)
{
    const QString name = box->objectName();
    if (name == QLatin1String("TimeBox")) {
        settings_.TimeIndex = TimeBox->currentIndex();
    } else if (name == QLatin1String("ShowSecsBox")) {
        settings_.ShowSecs = ShowSecsBox->isChecked();
    } else if (name == QLatin1String("ScaleToScreenBox")) {
        settings_.ScaleToScreen = ScaleToScreenBox->isChecked();
    } else if (name == QLatin1String("ShowDayBox")) {
        settings_.ShowDay = ShowDayBox->isChecked();
    } else if (name == QLatin1String("ShowDateBox")) {
        settings_.ShowDate = ShowDateBox->isChecked();
    } else if (name == QLatin1String("ShowRadarBox")) {
        settings_.ShowRadar = ShowRadarBox->isChecked();
    }
    UpdateDisplays();
}

// Works as BoxChange does, for the three colour boxes: the object name picks the setting, and the
// display is redrawn afterwards.
void TConfigForm::ColorBoxSelectionChange(const QObject* box)
{
    const QString name = box->objectName();
    if (name == QLatin1String("TimeColorBox")) {
        settings_.TimeColor = TimeColorBox->Value();
    } else if (name == QLatin1String("TemperatureColorBox")) {
        settings_.TemperatureColor = TemperatureColorBox->Value();
    } else if (name == QLatin1String("BackgroundColorBox")) {
        settings_.BackgroundColor = BackgroundColorBox->Value();
    }
    UpdateDisplays();
}

// Both units are redrawn through UpdateDisplays, so the preview shows them at once.
void TConfigForm::WindGroupClick()
{
    // Id 1 is "KPH"; any other id, also the -1 of a group with nothing checked, gives 'M'. The
    // unit is stored first, so that the two calls after it run with the new one.
    settings_.WindSpeedUnits = WindGroup->checkedId() == 1 ? 'K' : 'M';
    session_.Conditions().ExtractSkyConditions();
    UpdateDisplays();
}

void TConfigForm::TemperatureGroupClick()
{
    // The reverse of the mapping in ShowSettingsPage: id 1 is 'C', anything else 'F'.
    settings_.TemperatureUnits = TemperatureGroup->checkedId() == 1 ? 'C' : 'F';
    UpdateDisplays();
}

}  // namespace nimbrel
