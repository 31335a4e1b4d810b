#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "config/config_snapshot.h"
#include "directory/place_list.h"
#include "session/weather_session.h"
#include "state/app_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace nimbrel {

class ColourBox;
class TForm1;

// The settings dialog. Every control writes its setting the moment it changes and most repaint
// the display at once, which the preview picture shows; OK saves, Cancel puts back the settings
// and the session as they were when the dialog was shown. The methods are spread over config_*.cpp by page.
class TConfigForm : public QDialog {
    Q_OBJECT

public:
    TConfigForm(AppState& state, WeatherSession& session, TForm1& display,
                QWidget* parent = nullptr);

    void OKButClick();
    void CancelButClick();
    void CloseFast();
    void UpdateDisplays();
    void HelpButClick();
    void AboutButClick();

    // The location page.
    void CountryBoxSelect();
    void StateBoxSelect();
    void PlaceListBoxClick();
    void WeatherStationNameLabClick(int row);  // row 1 to 5

    // The page control, the preview and the controls below it.
    QTabWidget* PageControl1;
    QLabel* Image2;
    QCheckBox* ShowRadarBox;
    QCheckBox* ShowClockBox;
    QCheckBox* ShowTemperatureBox;
    QCheckBox* ShowBottomTextBox;
    QCheckBox* CenterDisplayBox;
    QCheckBox* ScaleToScreenBox;
    QCheckBox* ShowHintsBox;
    QCheckBox* TornadoSirenBox;
    QPushButton* SirenTestBut;
    QCheckBox* SaveSettingsOnExitBox;
    QPushButton* OKBut;
    QPushButton* CancelBut;
    QPushButton* HelpBut;
    QPushButton* AboutBut;

    // "Settings"
    QComboBox* TimeBox;
    QCheckBox* ShowDayBox;
    QCheckBox* ShowDateBox;
    QCheckBox* ShowSecsBox;
    ColourBox* TimeColorBox;
    ColourBox* TemperatureColorBox;
    ColourBox* BackgroundColorBox;
    QButtonGroup* WindGroup;
    QButtonGroup* TemperatureGroup;

    // "Radar"
    QComboBox* RadarLocationBox;
    QComboBox* RadarReflectivityBox;
    QCheckBox* TopoBox;
    QCheckBox* RadarBox;
    QCheckBox* CountiesBox;
    QCheckBox* RiversBox;
    QCheckBox* HighwaysBox;
    QCheckBox* CitiesBox;
    QCheckBox* WarningsBox;
    QCheckBox* LegendBox;
    QCheckBox* RangeRingBox;
    QCheckBox* WarningsTextBox;
    QLabel* RadarLayoutNoteLab;
    QCheckBox* AnimateRadarBox;
    QSlider* RadarSlider;
    QLabel* RadarSliderValueLab;
    QCheckBox* UpdateOnBox;
    QSpinBox* UpdateMinutesEd;

    // "Temperature"
    QComboBox* CountryBox;
    QLabel* CountryLab;
    QComboBox* StateBox;
    QLabel* StateLab;
    QListWidget* PlaceListBox;
    std::array<QLabel*, StationSlotCount> WeatherStationCodeLabs{};
    std::array<QLabel*, StationSlotCount> WeatherStationNameLabs{};

    // "Proxy Server"
    QCheckBox* UseProxyServerBox;
    QLineEdit* ProxyServerEd;
    QLineEdit* ProxyServerPortEd;
    QLineEdit* ProxyUserNameEd;
    QLineEdit* ProxyPasswordEd;

public slots:
    // Escape and the Cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void CreateFrame();
    QWidget* CreateBelowPreview();
    QWidget* CreateButtons();
    QWidget* CreateSettingsPage();
    QWidget* CreateRadarPage();
    QWidget* CreateLocationPage();
    QWidget* CreateProxyPage();
    void CreateStationLabels(QWidget* page, int top);
    void ShowSettingsPage();
    void ShowRadarPage();
    void ShowRadarLayout();
    void ShowOfferedProducts(const std::optional<OfferedProducts>& offered);
    void ShowLocationPage();
    void ShowProxyPage();
    void ShowStationLabels();
    void ShowPreview(const QImage& screenBitmap);
    void BoxChange(const QObject* box);
    void ColorBoxSelectionChange(const QObject* box);
    void WindGroupClick();
    void TemperatureGroupClick();
    void WarningsTextBoxClick();
    void ShowWarningLabels();  // the display's warning labels as "Warning Text" says
    void RadarSliderChange();
    void UseProxyServerBoxClick();
    void ProxyServerPortEdChange();
    void TornadoSirenBoxClick();
    void SirenTestButClick();
    void ShowPlaceList(const PlaceList& places);
    QString CountryText() const;
    void GoRed(QLabel* label);
    void GoBlack(QLabel* label);

    AppState& state_;
    WeatherSession& session_;
    TForm1& display_;
    Settings& settings_;
    ConfigSnapshot snapshot_;
    PlaceList places_;       // the place list's names and their lines (PlaceLines)
    QTimer previewTimer_;    // keeps the preview's clock going while nothing else repaints
    bool windowOfOursOpen_ = false;
    bool showing_ = false;  // FormShow is setting the controls
    static constexpr int OverlayBoxCount = 10;
    std::array<QCheckBox*, OverlayBoxCount> overlayBoxes_{};  // Topo .. Warning Text
};

}  // namespace nimbrel
