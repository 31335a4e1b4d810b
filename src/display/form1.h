#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "fetch/observation.h"
#include "fetch/observation_download.h"
#include "settings/settings.h"
#include "util/date_time.h"

class QLabel;

namespace nimbrel {

struct AppState;
class HandOverGate;
class TMyThread1;
class TWeatherTextForm;

// The display window: full screen it covers the desktop and closes on input; in a preview run
// it paints a miniature into the host window; in a configure run it stays hidden and paints the
// picture the settings dialog shows.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Runs FormCreate; in a preview run that is the whole preview, finished on return.
    explicit TForm1(AppState& state, QWidget* parent = nullptr);
    ~TForm1() override;

    // Borderless and on top over the whole desktop, across all monitors.
    void ShowFullScreen();
    QTimer* MainTimer() const { return mainTimer_; }
    QTimer* RadarTimer() const { return radarTimer_; }
    bool PreviewFinished() const { return previewFinished_; }
    AppState& State() const { return state_; }

    // Input and closing.
    void FormKeyUp(int virtualKey);
    void Image1MouseMove(int x, int y);
    void Image1MouseDown();
    void CloseNow();
    bool FormCloseQuery();  // true: the close may go on
    void ShowHelp();
    void SetBackgroundColor(Colour colour);

    // Main timer, clock and layout.
    void MainTimerTimer();
    QString GetTimeString(DateTime t) const;
    void DrawMainClock(DateTime t);
    void UpdateSize();
    void SetDisplayPosition();
    void PaintLabel(const QLabel* label, int x, int y);
    void PaintScreenBMP();

    // The current-conditions panel and its fetches.
    void RunWeather(bool tryAll, int stationNumber);
    void DisplayTemperature();
    bool DownloadsPending() const;  // a started download has not ended yet

    // Filled by the radar download; until then they do nothing.
    void RunRadar(bool refresh, bool animate);
    void ShowRadarTime(int frame);
    void ShowRadarBMP(const QImage& frame);
    void ShowConnectionRefused();
    void SetRadarTimerInterval();

    // The windows the keys open; the settings dialog shows nothing until it exists.
    void ShowConfigForm();
    void ShowReportWindow();

    // Controls, with their design names.
    QWidget* Panel1;
    QLabel* Image1;
    QLabel* LastRadarLab1;
    QLabel* WarningLab1;
    QLabel* WarningLab2;
    QLabel* WarningLab3;
    QLabel* WarningLab4;
    QLabel* LoadingLab;
    QLabel* HintLab;
    QLabel* PaintPanel;
    QWidget* ClockPanel;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label6;
    QWidget* TemperaturePanel;
    QLabel* TempLab1;
    QLabel* TempLab2;
    QLabel* TempLab3;
    QLabel* TempLab4;
    QLabel* TempLab5;
    QLabel* TempLab6;
    std::array<QLabel*, 6> TempLabs() const;

    // Display state.
    bool CloseOnInput = true;
    bool Stopping = false;
    bool CloseRequested = true;
    bool FirstShow = true;
    int CurrentStation = 1;
    bool CompactScreen = false;
    DateTime InputGuardTime = 0;
    QPoint LastMousePos{-1, -1};
    bool ZoomRequested = false;
    int LastMinute = 0;
    bool RefreshDue = true;
    DateTime LastRefreshTime = 0;
    bool RadarAvailable = false;
    bool AnimationOn = false;
    // Left by a download whose connection was refused; fetch threads write it too.
    SharedFlag ConnectionRefused = std::make_shared<std::atomic<bool>>(false);

    // The current conditions of the station fetched last.
    nimbrel::Observation Observation;
    TWeatherTextForm* WeatherTextForm = nullptr;  // created by the first M

    // The time source of the timer and the clock.
    std::function<DateTime()> clock = [] { return Now(); };

signals:
    // PaintScreenBMP has painted a new picture; the settings dialog shows a copy.
    void ScreenPainted(const QImage& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void RouteInput();
    void FormCreate();
    void FormShow();
    void FormClose();
    void AfterDialog();
    void ShowAboutWindow();
    void WaitForPreviewHost(unsigned long window);
    void ShowPreview(unsigned long window);
    bool VerifyScreenSaverPassword();
    QSize DesktopSize() const;
    QSize PrimaryScreenSize() const;
    const Settings& CurrentSettings() const;
    void TakeFetchResult(const FetchResult& result);
    void AbandonFetches();

    AppState& state_;
    // Fetch threads hand their results over through it; closed when the window goes.
    std::shared_ptr<HandOverGate> handOverGate_;
    QList<QPointer<TMyThread1>> weatherFetches_;  // started and not yet ended
    QTimer* mainTimer_;
    QTimer* radarTimer_;
    bool previewFinished_ = false;
};

}  // namespace nimbrel
