#pragma once

#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "display/clock_view.h"
#include "display/close_guard.h"
#include "display/conditions_panel.h"
#include "display/radar_panel.h"
#include "display/shared_objects.h"
#include "session/weather_session.h"
#include "state/app_state.h"

class QLabel;
class QTimer;
class QWindow;

namespace nimbrel {

class PreviewRunner;
class ScaledPanelView;
class TWeatherTextForm;

// The desktop to lay out for: the size a command or a hack's window gave, else all screens.
QSize DesktopSizeOf(const AppState& state);

// How a display's session runs for this run's mode and desktop, with these clocks.
SessionOptions DisplaySessionOptions(const AppState& state, SessionClocks clocks = {});

// The display window: full screen it covers the desktop and closes on input; in a preview run
// it paints a miniature into the host window; in a configure run it stays hidden and paints the
// picture the settings dialog shows. It draws the weather of its session and takes input; the
// session holds the weather's state.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Runs FormCreate; a preview run starts its preview, which then runs with the event loop.
    TForm1(AppState& state, WeatherSession& session, QWidget* parent = nullptr);
    ~TForm1() override;

    WeatherSession& Session() { return session_; }

    // Borderless and on top over the whole desktop, across all monitors.
    void ShowFullScreen();
    // A wall display: full screen on the chosen monitor, or, given a size, a normal window of
    // that size that the user may resize.
    void ShowAsWallDisplay(QSize windowSize);
    // A hack's display: the full-screen picture inside the host's window, or over the root
    // window, laid out for its size, or scaled down to fit when that layout does not.
    void ShowInWindow(QWindow* host);
    void ShowOnRoot(QWindow* root);
    void FollowDesktopSize(QSize desktop);
    bool PreviewFinished() const;

    // Input and closing. Mouse positions are screen coordinates.
    void Image1MouseMove(int x, int y);
    void CloseNow();
    bool FormCloseQuery();  // true: the close may go on
    void ShowHelp();

    // Everything the settings show drawn again, and the picture painted anew.
    void UpdateDisplay();
    void SetRadarVisibility(bool visible);
    void ShowWarnings(bool shown);
    void PaintScreenBMP();
    // Whether a window shows the screen picture (the dialog's preview): only then does a new
    // radar frame paint it, which otherwise costs half the animation's time for nobody.
    void SetScreenPictureRead(bool read) { screenPictureRead_ = read; }
    // The picture with the labels over the radar (its age line and the warnings), as on screen.
    const QImage& PaintSnapshotBMP();

    // A window of ours is up: input over the display does not close it, and the pointer shows.
    void WindowOfOursOpened();
    void WindowOfOursClosed();
    // The display ends for good: it stops closing on input and its session stops.
    void StopForGood();

    // Controls, with their design names.
    QWidget* Panel1;
    RadarPicture* Image1;
    QLabel* LastRadarLab1;
    QLabel* WarningLab1;
    QLabel* WarningLab2;
    QLabel* WarningLab3;
    QLabel* WarningLab4;
    QLabel* LoadingLab;
    QLabel* HintLab;
    QLabel* ZoomNoticeLab;
    QLabel* RefreshNoticeLab;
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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The steps of drawing, open to windows derived in tests.
    void DrawMainClock(DateTime t);
    void UpdateSize();
    void SetDisplayPosition();
    void SetBackgroundColor(Colour colour);
    void DisplayTemperature();
    void PaintLabel(const QLabel* label, int x, int y);

private:
    // A key or a click that reached the window (see eventFilter).
    void FormKeyUp(int virtualKey);
    void Image1MouseDown();
    void CreateControls();
    void CreateParts();
    void RouteInput();
    void FormCreate();
    void FormShow();
    void FormClose();
    void AfterDialog();
    void ShowConfigForm();
    void ShowReportWindow();
    void ShowAboutWindow();
    void ShowConnectionRefused();
    void CloseConnectionRefused();
    void StartPreview();
    const QImage& PaintPreviewPass(int pass);
    bool VerifyScreenSaverPassword();
    void ShowFullScreenOnMonitor();
    void FitBeforeShowing();
    void TakeKeys();
    QSize PrimaryScreenSize() const;
    // The screen the panels are placed for: the display's own size when it is scaled to the
    // screen, else the primary screen (a hack's window, a wall display's window).
    QSize LayoutScreenSize() const;
    bool ScalesToScreen() const;
    // Draws the display where the mode and the settings want it in the window: scaled to the
    // chosen monitor's part of it, or scaled down into a hack's window, or as laid out.
    void FitDisplay();
    QRect DisplayAreaInWindow() const;
    const Settings& CurrentSettings() const { return state_.settings; }
    QImage& ScreenBitmap() const { return state_.objects->ScreenBitmap; }

    AppState& state_;
    WeatherSession& session_;
    bool firstShow_ = true;
    CloseGuard guard_;
    std::unique_ptr<ClockView> clockView_;
    std::unique_ptr<ConditionsPanel> conditionsPanel_;
    std::unique_ptr<RadarPanel> radarPanel_;
    PreviewRunner* preview_ = nullptr;
    ScaledPanelView* panelView_ = nullptr;  // made for the modes that show the display
    bool displayShown_ = false;               // a mode showed it: it may be fitted now
    TWeatherTextForm* weatherTextForm_ = nullptr;  // created by the first M
    QPointer<QMessageBox> refusedNotice_;           // while the connection notice is up
    bool connectionRestored_ = false;
    bool screenPictureRead_ = false;
};

}  // namespace nimbrel
