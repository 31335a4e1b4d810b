#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "display/clock_view.h"
#include "display/close_guard.h"
#include "display/radar_view.h"
#include "display/refresh_schedule.h"
#include "display/temperature_view.h"
#include "state/app_state.h"
#include "util/date_time.h"

class QLabel;
class QWindow;

namespace nimbrel {

class PreviewRunner;
class ScaledPanelView;
class TWeatherTextForm;

// The display window: full screen it covers the desktop and closes on input; in a preview run
// it paints a miniature into the host window; in a configure run it stays hidden and paints the
// picture the settings dialog shows. Each concern keeps its state in a part of its own; the
// methods here are the display's operations and hand on to those parts.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Runs FormCreate; a preview run starts its preview, which then runs with the event loop.
    // clock gives the local time the display shows, utcClock the time in UTC that ages reports.
    explicit TForm1(AppState& state, std::function<DateTime()> clock = Now,
                    std::function<DateTime()> utcClock = NowUtc, QWidget* parent = nullptr);
    ~TForm1() override;

    // Borderless and on top over the whole desktop, across all monitors.
    void ShowFullScreen();
    // A hack's display: the full-screen picture inside the host's window, or over the root
    // window, laid out for its size, or scaled down to fit when that layout does not.
    void ShowInWindow(QWindow* host);
    void ShowOnRoot(QWindow* root);
    void FollowDesktopSize(QSize desktop);
    QTimer* MainTimer() const { return mainTimer_; }
    bool PreviewFinished() const;
    bool CompactScreen() const { return compactScreen_; }

    // Input and closing. Mouse positions are screen coordinates.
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
    DateTime CurrentTime() const { return clock_(); }  // the local time the display shows
    void UpdateSize();
    void SetDisplayPosition();
    void PaintLabel(const QLabel* label, int x, int y);
    void PaintScreenBMP();

    // The current-conditions panel and its fetches.
    void RunWeather(bool tryAll, int stationNumber);
    void DisplayTemperature();
    bool DownloadsPending() const;  // a started download has not ended yet
    const nimbrel::Observation& Observation() const;
    // Why the fetch that ended last brought no observation; empty after one that did.
    QString LastFetchFailure() const;

    // The radar view and its fetches.
    void RunRadar(bool refresh, bool animate);
    void SetRadarTimerInterval();
    void ShowRadarBMP(const QImage* bitmap);
    void SetRadarVisibility(bool visible);
    void RadarTimerTimer();
    void ShowAnimationFrame();
    void ShowRadarTime(int n);
    void DrawUserLocation(int siteIndex, QImage& frame) const;
    void FillWarningLabels();
    void ShowWarnings();
    const RadarView& Radar() const { return *radarView_; }
    // The notice that the servers refuse connections, once per run.
    void ShowConnectionRefused();

    // The windows the keys open. The settings dialog is shown by whoever answers
    // ConfigFormRequested, modally, before the signal returns.
    void ShowConfigForm();
    void ShowReportWindow();

    // What the settings dialog changes, reads and puts back on the display.
    void ExtractSkyConditions();  // the wind text again, in the current wind-speed unit
    void SetObservation(const nimbrel::Observation& observation);
    bool RefreshDue() const { return schedule_.RefreshDue(); }
    void SetRefreshDue(bool due);
    DateTime LastRefreshTime() const { return schedule_.LastRefreshTime(); }
    void SetLastRefreshTime(DateTime t) { schedule_.NoteRefreshTime(t); }
    bool AnimationOn() const;
    void SetAnimationOn(bool on);  // RadarTimer runs exactly when it is on
    void HideWarnings();
    // A window of ours is up: input over the display does not close it, and the pointer shows.
    void WindowOfOursOpened();
    void WindowOfOursClosed();
    // The display ends for good: it stops closing on input and its timers stop.
    void StopForGood();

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
    QTimer* RadarTimer;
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

signals:
    // The preview's host is showing and drawing begins; the preview has ended.
    void PreviewStarted();
    void PreviewEnded();
    // The C key asks for the settings dialog; ScreenBitmap was painted anew.
    void ConfigFormRequested();
    void ScreenPainted(const QImage& screenBitmap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateRadarView();
    void RouteInput();
    void FormCreate();
    void FormShow();
    void FormClose();
    void AfterDialog();
    void ShowAboutWindow();
    void StartPreview();
    const QImage& PaintPreviewPass(int pass);
    void StartRefresh();
    void ExpireRefresh(DateTime t);
    bool VerifyScreenSaverPassword();
    QSize DesktopSize() const;
    QSize PrimaryScreenSize() const;
    const Settings& CurrentSettings() const { return state_.settings; }
    QImage& ScreenBitmap() const { return state_.objects->ScreenBitmap; }

    AppState& state_;
    const std::function<DateTime()> clock_;
    const bool compactScreen_;
    bool firstShow_ = true;
    bool inTick_ = false;
    bool refusedNoticeShown_ = false;
    CloseGuard guard_;
    RefreshSchedule schedule_;
    std::unique_ptr<ClockView> clockView_;
    std::unique_ptr<TemperatureView> temperatureView_;
    std::unique_ptr<RadarView> radarView_;
    PreviewRunner* preview_ = nullptr;
    ScaledPanelView* scaledView_ = nullptr;  // a hack's
    TWeatherTextForm* weatherTextForm_ = nullptr;  // created by the first M
    QTimer* mainTimer_;
};

}  // namespace nimbrel
