// The dialog's frame: the preview, the page control, the boxes below the preview and the buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "config/centred_tabs.h"
#include "config/config_controls.h"
#include "config/config_form.h"
#include "config/time_formats.h"
#include "directory/region_tables.h"
#include "display/form1.h"
#include "session/siren.h"
#include "sites/radar_tables.h"

namespace nimbrel {

namespace {

constexpr QSize ClientSize(632, 423);
constexpr QSize PreviewSize(300, 225);
constexpr int Margin = 8;

}  // namespace

// Runs before FormCreate, which fills the lists that the page methods create here. The positions
// are fixed pixels, which fits the fixed dialog size: the page control ends at 329 + 295 = 624,
// one Margin short of the width of 632.
void TConfigForm::CreateFrame()
{
    setWindowTitle(QStringLiteral(" Nimbrel Settings"));
    setFixedSize(ClientSize);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(rect());

    auto* previewFrame = new QFrame(frame);
    // The 4 extra pixels leave 2 on each side for the sunken edge, which is why Image2 starts at
    // 2, 2.
    previewFrame->setGeometry(Margin, Margin, PreviewSize.width() + 4, PreviewSize.height() + 4);
    previewFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    previewFrame->setStyleSheet(QStringLiteral("background: black"));
    Image2 = Placed(new QLabel(previewFrame), "Image2", 2, 2, PreviewSize.width(),
                    PreviewSize.height());
    Image2->setScaledContents(true);

    PageControl1 = Placed(new CentredTabWidget(frame), "PageControl1", 329, Margin, 295, 405);
    PageControl1->addTab(CreateSettingsPage(), QStringLiteral("Settings"));
    PageControl1->addTab(CreateRadarPage(), QStringLiteral("Radar"));
    PageControl1->addTab(CreateLocationPage(), QStringLiteral("Temperature"));
    PageControl1->addTab(CreateProxyPage(), QStringLiteral("Proxy Server"));
    // Both areas are built without a parent, and the frame takes ownership of them here. As this
    // happens before the dialog is first shown, they become visible together with it and need no
    // show() of their own.
    CreateBelowPreview()->setParent(frame);
    CreateButtons()->setParent(frame);
}

QWidget* TConfigForm::CreateBelowPreview()
{
    auto* area = Placed(new QWidget, "BelowPreview", Margin, 243, 312, 135);
    // The second column starts at 4 + 160 = 164 and is 106 wide, so it ends at 270 and leaves room
    // for the Test button, which sits at 272 in row 1 (22 pixels down).
    const auto box = [area](const char* name, const char* caption, int column, int row) {
        return Placed(new QCheckBox(QString::fromLatin1(caption), area), name,
                      4 + column * 160, row * 22, column == 0 ? 150 : 106, 22);
    };
    ShowRadarBox = box("ShowRadarBox", "Show Radar", 0, 0);
    ShowClockBox = box("ShowClockBox", "Show Clock", 0, 1);
    ShowTemperatureBox = box("ShowTemperatureBox", "Show Temperature", 0, 2);
    ShowBottomTextBox = box("ShowBottomTextBox", "Show Bottom Text", 0, 3);
    CenterDisplayBox = box("CenterDisplayBox", "Center Display", 0, 4);
    ShowHintsBox = box("ShowHintsBox", "Show Hints", 1, 0);
    TornadoSirenBox = box("TornadoSirenBox", "Tornado Siren", 1, 1);
    SirenTestBut = Placed(new QPushButton(QStringLiteral("Test"), area), "SirenTestBut", 272, 22,
                          40, 22);
    SirenTestBut->setAutoDefault(false);  // Enter is OK's, wherever the focus is
    SaveSettingsOnExitBox = box("SaveSettingsOnExitBox", "Save Settings On Exit", 1, 2);
    // No button stands beside this row, so the box can be wider than its column's 106 pixels.
    SaveSettingsOnExitBox->resize(150, 22);

    // The signal toggled also comes when code changes the box, not just on a click. While FormShow
    // sets the controls, UpdateDisplays returns at once, so those changes cause no series of
    // repaints.
    connect(ShowRadarBox, &QCheckBox::toggled, this, [this](bool on) {
        settings_.ShowRadar = on;
        display_.SetRadarVisibility(on);
        BoxChange(ShowRadarBox);
    });
    // Ties a box to one bool of the settings through a pointer to member. The inner lambda copies
    // that pointer, because it runs long after this method's locals are gone.
    const auto bindShown = [this](QCheckBox* box, bool Settings::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
            settings_.*field = on;
            UpdateDisplays();
        });
    };
    bindShown(ShowClockBox, &Settings::ShowClock);
    bindShown(ShowTemperatureBox, &Settings::ShowTemperature);
    bindShown(ShowBottomTextBox, &Settings::ShowBottomText);
    bindShown(CenterDisplayBox, &Settings::CenterDisplay);
    bindShown(ShowHintsBox, &Settings::ShowHints);
    connect(TornadoSirenBox, &QCheckBox::toggled, this, &TConfigForm::TornadoSirenBoxClick);
    connect(SirenTestBut, &QPushButton::clicked, this, &TConfigForm::SirenTestButClick);
    // This setting changes nothing on the display, so no repaint follows.
    connect(SaveSettingsOnExitBox, &QCheckBox::toggled, this,
            [this](bool on) { settings_.SaveOnExit = on; });
    return area;
}

QWidget* TConfigForm::CreateButtons()
{
    auto* area = Placed(new QWidget, "Buttons", Margin, 383, 312, 32);
    // Buttons are 72 wide at steps of 78, which leaves gaps of 6: the fourth (n = 3) runs from 234
    // to 306 within the area's 312.
    const auto button = [area](const char* name, const char* caption, const char* hint, int n) {
        auto* made = Placed(new QPushButton(QString::fromLatin1(caption), area), name, n * 78, 2,
                            72, 28);
        made->setToolTip(QString::fromLatin1(hint));
        // A push button in a dialog is auto-default unless told otherwise and would take Enter
        // while it has the focus. With this off, Enter stays with OK, the one button made default
        // below.
        made->setAutoDefault(false);
        return made;
    };
    OKBut = button("OKBut", "&OK", "Save Changes", 0);
    OKBut->setDefault(true);
    CancelBut = button("CancelBut", "&Cancel", "Cancel Changes", 1);
    HelpBut = button("HelpBut", "&Help", "Show Help", 2);
    AboutBut = button("AboutBut", "&About", "", 3);
    connect(OKBut, &QPushButton::clicked, this, &TConfigForm::OKButClick);
    // Escape arrives at the same method through reject(), so both ways out restore the snapshot.
    connect(CancelBut, &QPushButton::clicked, this, &TConfigForm::CancelButClick);
    connect(HelpBut, &QPushButton::clicked, this, &TConfigForm::HelpButClick);
    connect(AboutBut, &QPushButton::clicked, this, &TConfigForm::AboutButClick);
    return area;
}

// Fills the lists that stay the same for the dialog's life. The constructor calls it once, after
// CreateFrame has made the boxes and connected their signals. The radar items are added in table
// order, so an item's index is also its row in RadarSites or RadarProducts.
void TConfigForm::FormCreate()
{
    // Filling a list selects its first item, which is no choice of the user's.
    const QSignalBlocker radarSites(RadarLocationBox);
    // The blockers last until the method returns and thus cover all the filling below. StateBox
    // needs none, since it is connected through activated, which filling does not raise.
    const QSignalBlocker radarProducts(RadarReflectivityBox);
    const QSignalBlocker timeFormats(TimeBox);
    // The states are a starting content; CountryBoxSelect swaps in the provinces when the country
    // is Canada.
    StateBox->addItems(RegionNames(StateTable()));
    for (const RadarSite& site : RadarSites) {
        RadarLocationBox->addItem(QString::fromLatin1(site.displayName));
    }
    for (const RadarProduct& product : RadarProducts) {
        RadarReflectivityBox->addItem(QString::fromLatin1(product.name));
    }
    TimeBox->addItems(TimeFormats);
    // The preview stays black until the display's first ScreenPainted reaches ShowPreview.
    QPixmap black(PreviewSize);
    black.fill(Qt::black);
    Image2->setPixmap(black);
}

// Whoever switches the siren on or off, it stays so; the day-later rule counts from now.
void TConfigForm::TornadoSirenBoxClick()
{
    const bool on = TornadoSirenBox->isChecked();
    // The time moves on a real change alone. When code sets the box to what the setting already
    // holds, the two agree here and the earlier time is kept.
    if (settings_.TornadoSiren != on) {
        settings_.UserSetSirenDT = Now();
    }
    settings_.TornadoSiren = on;
}

}  // namespace nimbrel
