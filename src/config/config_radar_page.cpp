// The page "Radar": site, product, layers, animation and the refresh interval.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>

#include "config/config_controls.h"
#include "config/config_form.h"
#include "display/form1.h"

namespace nimbrel {

namespace {

constexpr int SiteRowsVisible = 40;

struct OverlayBox {
    const char* name;
    const char* caption;
    bool Settings::*field;
};

constexpr OverlayBox OverlayBoxes[] = {
    {"TopoBox", "Topo", &Settings::TopoBoxChecked},
    {"RadarBox", "Radar", &Settings::RadarBoxChecked},
    {"CountiesBox", "Counties", &Settings::CountiesBoxChecked},
    {"RiversBox", "Rivers", &Settings::RiversBoxChecked},
    {"HighwaysBox", "Highways", &Settings::HighwaysBoxChecked},
    {"CitiesBox", "Cities", &Settings::CitiesBoxChecked},
    {"WarningsBox", "Warnings", &Settings::WarningsBoxChecked},
    {"LegendBox", "Legend", &Settings::LegendBoxChecked},
    {"RangeRingBox", "Range Ring", &Settings::RangeRingBoxChecked},
    {"WarningsTextBox", "Warning Text", &Settings::WarningsTextBoxChecked},
};

constexpr const char* NotOfferedByMapService =
    "The map service of this radar site has no layer for this product.";

// Two columns, in the order of the table; the note of today's stills stands over the first four
// rows.
QPoint OverlayBoxPlace(std::size_t n) { return {12 + int(n % 2) * 130, 84 + int(n / 2) * 22}; }

void Caption(QWidget* parent, const char* text, int left, int top, int width,
             Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = Placed(new QLabel(QString::fromLatin1(text), parent), "", left, top, width, 20);
    label->setAlignment(alignment | Qt::AlignVCenter);
}

}  // namespace

QWidget* TConfigForm::CreateRadarPage()
{
    auto* page = new QWidget;
    auto* group = Placed(new QGroupBox(QStringLiteral(" Radar "), page), "RadarGroup", 6, 4, 277, 368);
    RadarLocationBox = Placed(new QComboBox(group), "RadarLocationBox", 10, 22, 257, 24);
    RadarLocationBox->setMaxVisibleItems(SiteRowsVisible);
    RadarReflectivityBox = Placed(new QComboBox(group), "RadarReflectivityBox", 10, 52, 257, 24);
    auto& boxes = overlayBoxes_;
    for (std::size_t n = 0; n < std::size(OverlayBoxes); ++n) {
        const OverlayBox& overlay = OverlayBoxes[n];
        const QPoint place = OverlayBoxPlace(n);
        boxes[n] = Placed(new QCheckBox(QString::fromLatin1(overlay.caption), group), overlay.name,
                          place.x(), place.y(), 125, 22);
        connect(boxes[n], &QCheckBox::toggled, this,
                [this, field = overlay.field](bool on) { settings_.*field = on; });
    }
    static_assert(std::size(OverlayBoxes) == OverlayBoxCount);
    TopoBox = boxes[0], RadarBox = boxes[1], CountiesBox = boxes[2], RiversBox = boxes[3];
    HighwaysBox = boxes[4], CitiesBox = boxes[5], WarningsBox = boxes[6], LegendBox = boxes[7];
    RangeRingBox = boxes[8], WarningsTextBox = boxes[9];
    // Over the map boxes, which it stands for while the server keeps today's stills.
    RadarLayoutNoteLab = Placed(
        new QLabel(QStringLiteral("Today's NWS radar pictures come with their map drawn in and "
                                  "show base reflectivity only: the map layers and the product "
                                  "do not apply."),
                   group),
        "RadarLayoutNoteLab", 12, 84, 253, 86);
    RadarLayoutNoteLab->setWordWrap(true);
    RadarLayoutNoteLab->hide();
    AnimateRadarBox =
        Placed(new QCheckBox(QStringLiteral("Animate"), group), "AnimateRadarBox", 12, 200, 125, 22);

    const SettingRange speed = RangeOf("RadarSliderPosition");
    RadarSlider = Placed(new QSlider(Qt::Horizontal, group), "RadarSlider", 10, 246, 257, 24);
    RadarSlider->setRange(speed.minimum, speed.maximum);
    RadarSlider->setSingleStep(1);
    Caption(group, "Slower", 10, 226, 60);
    RadarSliderValueLab = Placed(new QLabel(QStringLiteral("0"), group), "RadarSliderValueLab",
                                 108, 226, 60, 20);
    RadarSliderValueLab->setAlignment(Qt::AlignCenter);
    Caption(group, "Faster", 207, 226, 60, Qt::AlignRight);
    Caption(group, "Animation Speed", 58, 270, 160, Qt::AlignHCenter);

    // The box under its check box, as wide as its largest number needs, its caption beside it:
    // the three do not fit on one line of the page.
    const SettingRange minutes = RangeOf("UpdateMinutes");
    UpdateOnBox = Placed(new QCheckBox(QStringLiteral("Connect + Update Every"), group),
                         "UpdateOnBox", 10, 298, 257, 22);
    UpdateMinutesEd = new QSpinBox(group);
    UpdateMinutesEd->setRange(minutes.minimum, minutes.maximum);
    UpdateMinutesEd->findChild<QLineEdit*>()->setMaxLength(
        int(QString::number(minutes.maximum).size()));
    const int boxWidth = UpdateMinutesEd->sizeHint().width();
    Placed(UpdateMinutesEd, "UpdateMinutesEd", 30, 322, boxWidth, 24);
    Caption(group, "Minutes", 30 + boxWidth + 6, 324, 80);

    connect(RadarLocationBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { settings_.RadarLocationBoxIndex = index; });
    connect(RadarReflectivityBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { settings_.RadarReflectivityBoxIndex = index; });
    connect(WarningsTextBox, &QCheckBox::toggled, this, &TConfigForm::WarningsTextBoxClick);
    connect(AnimateRadarBox, &QCheckBox::toggled, this,
            [this](bool on) { settings_.AnimateRadar = on; });
    connect(RadarSlider, &QSlider::valueChanged, this, &TConfigForm::RadarSliderChange);
    connect(UpdateOnBox, &QCheckBox::toggled, this, [this](bool on) { settings_.UpdateOn = on; });
    connect(UpdateMinutesEd, &QSpinBox::valueChanged, this,
            [this](int value) { settings_.UpdateMinutes = value; });
    // A fetch may find out which layout the server keeps while the dialog is up.
    connect(&session_.Radar(), &RadarFeed::FetchFinished, this, &TConfigForm::ShowRadarLayout);
    return page;
}

void TConfigForm::ShowRadarPage()
{
    RadarLocationBox->setCurrentIndex(settings_.RadarLocationBoxIndex);
    RadarReflectivityBox->setCurrentIndex(settings_.RadarReflectivityBoxIndex);
    for (std::size_t n = 0; n < std::size(OverlayBoxes); ++n) {
        overlayBoxes_[n]->setChecked(settings_.*OverlayBoxes[n].field);
    }
    AnimateRadarBox->setChecked(settings_.AnimateRadar);
    UpdateMinutesEd->setValue(settings_.UpdateMinutes);
    UpdateOnBox->setChecked(settings_.UpdateOn);
    RadarSlider->setValue(settings_.RadarSliderPosition);
    RadarSliderValueLab->setText(QString::number(settings_.RadarSliderPosition));
    ShowRadarLayout();
}

// Today's stills have their map and their one product built in: the controls that would choose
// them go, and the note says why. Warning Text stays: the alerts give the labels. A map service
// draws the products its site has a layer for: the others are greyed.
void TConfigForm::ShowRadarLayout()
{
    const RadarFeed& radar = session_.Radar();
    const bool map = radar.ServesMap();
    const bool stills = radar.ServesStills() && !map;
    RadarLayoutNoteLab->setVisible(stills);
    RadarReflectivityBox->setEnabled(!stills);
    for (QCheckBox* box : overlayBoxes_) {
        box->setVisible(!stills || box == WarningsTextBox);
    }
    // Alone on its row, it goes to the first column.
    WarningsTextBox->move(OverlayBoxPlace(stills ? OverlayBoxCount - 2 : OverlayBoxCount - 1));
    ShowOfferedProducts(map ? radar.OfferedMapProducts() : std::nullopt);
}

// Products the site's map service has no layer for are greyed, with a note; all are offered
// before its capabilities came, and with the other layouts.
void TConfigForm::ShowOfferedProducts(const std::optional<OfferedProducts>& offered)
{
    auto* model = qobject_cast<QStandardItemModel*>(RadarReflectivityBox->model());
    for (int row = 0; model != nullptr && row < model->rowCount(); ++row) {
        const bool available = !offered || (*offered)[static_cast<std::size_t>(row)];
        QStandardItem* item = model->item(row);
        item->setEnabled(available);
        item->setToolTip(available ? QString() : QLatin1String(NotOfferedByMapService));
    }
}

void TConfigForm::WarningsTextBoxClick()
{
    settings_.WarningsTextBoxChecked = WarningsTextBox->isChecked();
    ShowWarningLabels();
}

void TConfigForm::ShowWarningLabels()
{
    display_.ShowWarnings(settings_.WarningsTextBoxChecked);
}

void TConfigForm::RadarSliderChange()
{
    settings_.RadarSliderPosition = RadarSlider->value();
    RadarSliderValueLab->setText(QString::number(settings_.RadarSliderPosition));
    session_.Radar().SetRadarTimerInterval();
}

}  // namespace nimbrel
