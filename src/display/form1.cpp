#include "display/form1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "display/display_style.h"
#include "display/preview_runner.h"

namespace nimbrel {

namespace {

bool IsCompactScreen(QSize desktop) { return desktop.width() <= 800 || desktop.height() <= 600; }

}  // namespace

TForm1::TForm1(AppState& state, std::function<DateTime()> clock, std::function<DateTime()> utcClock,
               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      state_(state),
      clock_(std::move(clock)),
      // A hack shows the whole display in any window, scaled down when need be.
      compactScreen_(state.saverMode != SaverMode::Hack && IsCompactScreen(DesktopSize()))
{
    CreateControls();
    clockView_ = std::make_unique<ClockView>(CurrentSettings(), compactScreen_,
                                             ClockControls{ClockPanel, Label2, Label4, Label6});
    temperatureView_ = std::make_unique<TemperatureView>(
        CurrentSettings(), compactScreen_, TemperatureControls{TemperaturePanel, TempLabs()},
        std::move(utcClock));
    CreateRadarView();
    RouteInput();
    FormCreate();
}

// Fetches still running are abandoned first, so none hands over into a part that is gone.
TForm1::~TForm1()
{
    radarView_->Abandon();
    temperatureView_->Abandon();
}

// Every control hands its mouse movement, presses and keys to the window. A hack's host owns the
// input: nothing reaches the display, so nothing closes it.
void TForm1::RouteInput()
{
    if (state_.saverMode == SaverMode::Hack) {
        return;
    }
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>()) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

QSize TForm1::DesktopSize() const
{
    if (!state_.DesktopSize.isEmpty()) {
        return state_.DesktopSize;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->virtualSize() : size();
}

QSize TForm1::PrimaryScreenSize() const
{
    if (!state_.DesktopSize.isEmpty()) {
        return state_.DesktopSize;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : size();
}

void TForm1::FormCreate()
{
    const QSize desktop = DesktopSize();
    setGeometry(0, 0, desktop.width(), desktop.height());
    for (QLabel* label : {Label2, Label4, Label6, PaintPanel, LastRadarLab1, WarningLab1,
                          WarningLab2, WarningLab3, WarningLab4}) {
        label->clear();
    }
    for (QLabel* label : TempLabs()) {
        label->clear();
    }
    LastRadarLab1->hide();
    const DateTime now = clock_();
    guard_.StartGuard(now);
    const Settings& settings = CurrentSettings();
    LoadingLab->setVisible(settings.ShowRadar);
    HintLab->setVisible(settings.ShowHints && settings.ShowRadar);
    UpdateSize();
    SetBackgroundColor(settings.BackgroundColor);
    DrawMainClock(now);
    SetRadarTimerInterval();
    QImage& screenBitmap = ScreenBitmap();
    const QImage::Format format =
        screenBitmap.isNull() ? QImage::Format_RGB888 : screenBitmap.format();
    screenBitmap = QImage(Panel1->size(), format);
    PaintScreenBMP();
    if (state_.saverMode == SaverMode::Preview) {
        StartPreview();
    }
}

void TForm1::SetBackgroundColor(Colour colour)
{
    const QColor background = ToQColor(colour);
    for (QWidget* widget : {static_cast<QWidget*>(this), Panel1, ClockPanel, TemperaturePanel,
                            static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label4),
                            static_cast<QWidget*>(Label6), static_cast<QWidget*>(LastRadarLab1)}) {
        SetBackgroundColour(widget, background);
    }
    for (QLabel* label : TempLabs()) {
        SetBackgroundColour(label, background);
    }
}

void TForm1::ShowFullScreen()
{
    const QSize desktop = DesktopSize();
    setGeometry(0, 0, desktop.width(), desktop.height());
    // One monitor: the window manager's full-screen state. Several: the whole virtual desktop,
    // which a full-screen state would cut down to one monitor.
    if (QGuiApplication::screens().size() > 1) {
        show();
    } else {
        showFullScreen();
    }
    activateWindow();
    setFocus();
}

void TForm1::RunWeather(bool tryAll, int stationNumber)
{
    // After a refused connection nothing is downloaded any more.
    if (!schedule_.DownloadsStopped()) {
        temperatureView_->Run(tryAll, stationNumber);
    }
}

void TForm1::DisplayTemperature() { temperatureView_->Display(); }

bool TForm1::DownloadsPending() const
{
    return temperatureView_->DownloadsPending() || radarView_->DownloadsPending();
}

const Observation& TForm1::Observation() const { return temperatureView_->Observation(); }

QString TForm1::LastFetchFailure() const { return temperatureView_->LastFetchFailure(); }

}  // namespace nimbrel
