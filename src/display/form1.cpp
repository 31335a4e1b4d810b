#include "display/form1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "display/display_style.h"
#include "display/monitor_choice.h"
#include "display/preview_runner.h"
#include "display/scaled_panel_view.h"

namespace nimbrel {

QSize DesktopSizeOf(const AppState& state)
{
    if (!state.DesktopSize.isEmpty()) {
        return state.DesktopSize;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->virtualSize() : QSize();
}

SessionOptions DisplaySessionOptions(const AppState& state, SessionClocks clocks)
{
    // A hack shows the whole display in any window, scaled down when need be; scaled to the
    // screen, it is whole on any screen.
    const bool compact = state.saverMode != SaverMode::Hack && !state.settings.ScaleToScreen &&
                         IsCompactScreen(DesktopSizeOf(state));
    return {std::move(clocks), compact, state.saverMode != SaverMode::Preview};
}

TForm1::TForm1(AppState& state, WeatherSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      state_(state),
      session_(session)
{
    CreateControls();
    CreateParts();
    if (state_.saverMode == SaverMode::FullScreen || state_.saverMode == SaverMode::Window ||
        state_.saverMode == SaverMode::Hack) {
        panelView_ = new ScaledPanelView(this);
    }
    RouteInput();
    FormCreate();
}

// Fetches still running are abandoned first, so none hands over to a window that is gone.
TForm1::~TForm1()
{
    session_.Radar().Abandon();
    session_.Conditions().Abandon();
}

// The parts draw what the session tells; the picture is painted after each radar frame.
void TForm1::CreateParts()
{
    const Settings& settings = CurrentSettings();
    const bool compact = session_.CompactScreen();
    clockView_ = std::make_unique<ClockView>(settings, compact,
                                             ClockControls{ClockPanel, Label2, Label4, Label6});
    conditionsPanel_ = std::make_unique<ConditionsPanel>(
        settings, ConditionsControls{TemperaturePanel, TempLabs()}, session_.Conditions());
    const RadarControls radar{Image1,
                              LoadingLab,
                              LastRadarLab1,
                              HintLab,
                              ZoomNoticeLab,
                              RefreshNoticeLab,
                              {WarningLab1, WarningLab2, WarningLab3, WarningLab4}};
    radarPanel_ = std::make_unique<RadarPanel>(settings, compact, radar, session_.Radar());
    connect(&session_, &WeatherSession::ClockDue, this, &TForm1::DrawMainClock);
    connect(&session_, &WeatherSession::ConditionsAged, this, &TForm1::DisplayTemperature);
    connect(&session_, &WeatherSession::ConnectionRefused, this, &TForm1::ShowConnectionRefused);
    connect(&session_, &WeatherSession::ConnectionRestored, this,
            &TForm1::CloseConnectionRefused);
    connect(radarPanel_.get(), &RadarPanel::PictureShown, this, [this] {
        if (screenPictureRead_) {
            PaintScreenBMP();
        }
    });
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
    const QSize desktop = DesktopSizeOf(state_);
    setGeometry(0, 0, desktop.width(), desktop.height());
    for (QLabel* label : {Label2, Label4, Label6, PaintPanel, LastRadarLab1, WarningLab1,
                          WarningLab2, WarningLab3, WarningLab4}) {
        label->clear();
    }
    for (QLabel* label : TempLabs()) {
        label->clear();
    }
    LastRadarLab1->hide();
    const DateTime now = session_.CurrentTime();
    guard_.StartGuard(now);
    const Settings& settings = CurrentSettings();
    LoadingLab->setVisible(settings.ShowRadar);
    HintLab->setVisible(settings.ShowHints && settings.ShowRadar);
    UpdateSize();
    SetBackgroundColor(settings.BackgroundColor);
    DrawMainClock(now);
    session_.Radar().SetRadarTimerInterval();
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
    const QSize desktop = DesktopSizeOf(state_);
    setGeometry(0, 0, desktop.width(), desktop.height());
    // One monitor: the window manager's full-screen state. Several: the whole virtual desktop,
    // which a full-screen state would cut down to one monitor. A Wayland compositor gives a
    // window one output, the chosen one.
    FitBeforeShowing();
    if (QGuiApplication::screens().size() > 1 && !IsWaylandPlatform()) {
        show();
    } else {
        ShowFullScreenOnMonitor();
    }
    TakeKeys();
}

void TForm1::ShowAsWallDisplay(QSize windowSize)
{
    if (windowSize.isEmpty()) {
        FitBeforeShowing();
        ShowFullScreenOnMonitor();
    } else {
        setWindowFlags(Qt::Window);  // a frame to move and resize it by
        resize(windowSize);
        FitBeforeShowing();
        show();
    }
    TakeKeys();
}

// Fitted before it shows, the window's first picture is already the fitted one.
void TForm1::FitBeforeShowing()
{
    displayShown_ = true;
    FitDisplay();
}

void TForm1::TakeKeys()
{
    activateWindow();
    setFocus();
}

void TForm1::ShowFullScreenOnMonitor()
{
    QScreen* monitor = ChosenMonitor(CurrentSettings().Monitor);
    setGeometry(monitor->geometry());
    FitDisplay();
    winId();  // the native window must exist to be given its screen
    windowHandle()->setScreen(monitor);
    showFullScreen();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (state_.saverMode == SaverMode::Window && displayShown_) {
        // Without scaling, the panels are placed for the window as for a screen of its size.
        state_.DesktopSize = size();
        UpdateSize();
    } else {
        FitDisplay();
    }
}

void TForm1::DisplayTemperature() { conditionsPanel_->Display(); }

}  // namespace nimbrel
