#include "display/form1.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "display/colour.h"
#include "fetch/hand_over_gate.h"
#include "startup/app_state.h"

namespace nimbrel {

namespace {

const QColor White(255, 255, 255);
const QColor Aqua(0, 255, 255);

QFont ArialFont(int pixelHeight, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont SansSerifFont(int pixelHeight)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

void SetColours(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// A panel without bevel, black.
QWidget* MakePanel(QWidget* parent, const QRect& geometry)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    SetColours(panel, Qt::black, White);
    return panel;
}

enum class Fill { Transparent, Opaque };

QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& colour,
                  Fill fill, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setAutoFillBackground(fill == Fill::Opaque);
    SetColours(label, Qt::black, colour);
    return label;
}

QLabel* MakeCentredLabel(QWidget* parent, const QRect& geometry, int fontHeight,
                         const QColor& colour)
{
    return MakeLabel(parent, geometry, ArialFont(fontHeight), colour, Fill::Transparent,
                     Qt::AlignHCenter | Qt::AlignTop);
}

}  // namespace

TForm1::TForm1(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      state_(state),
      handOverGate_(std::make_shared<HandOverGate>(this))
{
    CreateControls();
    RouteInput();
    FormCreate();
}

TForm1::~TForm1() { AbandonFetches(); }

void TForm1::CreateControls()
{
    setWindowTitle(QStringLiteral(" Nimbrel"));
    setAutoFillBackground(true);
    SetColours(this, Qt::black, White);
    setFont(SansSerifFont(10));
    setFocusPolicy(Qt::StrongFocus);
    resize(1028, 688);

    Panel1 = MakePanel(this, {0, 0, 1020, 645});
    Image1 = new QLabel(Panel1);
    Image1->setGeometry(14, 9, 600, 550);
    LastRadarLab1 = MakeLabel(Panel1, {50, 565, 381, 15}, ArialFont(12, true), White, Fill::Opaque);
    LastRadarLab1->hide();
    const QFont warningFont = ArialFont(32, true);
    WarningLab1 = MakeLabel(Panel1, {20, 25, 320, 37}, warningFont, {253, 0, 0}, Fill::Transparent);
    WarningLab2 =
        MakeLabel(Panel1, {20, 70, 468, 37}, warningFont, {255, 255, 0}, Fill::Transparent);
    WarningLab3 =
        MakeLabel(Panel1, {20, 115, 494, 37}, warningFont, {255, 165, 0}, Fill::Transparent);
    WarningLab4 =
        MakeLabel(Panel1, {20, 160, 319, 37}, warningFont, {245, 222, 179}, Fill::Transparent);
    LoadingLab = MakeLabel(Panel1, {145, 380, 357, 55}, ArialFont(48), Qt::red, Fill::Transparent);
    LoadingLab->setText(QStringLiteral("Loading Radar 1"));
    HintLab =
        MakeLabel(Panel1, {50, 586, 530, 15}, ArialFont(12, true), {255, 255, 0}, Fill::Opaque);
    HintLab->setText(QStringLiteral(
        "C = Config    Z = Zoom    M = More    F1 = Help    A = About    Up/Down Arrow = Change "
        "Temp Site"));
    HintLab->hide();
    // Labels are painted into the screen picture through this panel, text centred in their box.
    // Not filled: the box would be the background colour anyway, and filled, the time's box
    // would cut off the descenders of the day line above it.
    PaintPanel = MakeLabel(Panel1, {312, 210, 185, 41}, SansSerifFont(10), White,
                           Fill::Transparent, Qt::AlignCenter);
    PaintPanel->hide();

    ClockPanel = MakePanel(Panel1, {620, 0, 400, 285});
    Label2 = MakeCentredLabel(ClockPanel, {0, 0, 400, 75}, 53, White);
    Label4 = MakeCentredLabel(ClockPanel, {0, 75, 400, 150}, 80, White);
    Label6 = MakeCentredLabel(ClockPanel, {0, 225, 400, 60}, 53, White);

    TemperaturePanel = MakePanel(Panel1, {620, 310, 400, 330});
    TempLab1 = MakeCentredLabel(TemperaturePanel, {0, 0, 400, 180}, 160, Aqua);
    TempLab2 = MakeCentredLabel(TemperaturePanel, {0, 180, 400, 30}, 27, Aqua);
    TempLab3 = MakeCentredLabel(TemperaturePanel, {0, 210, 400, 30}, 27, Aqua);
    TempLab4 = MakeCentredLabel(TemperaturePanel, {0, 240, 400, 30}, 27, Aqua);
    TempLab5 = MakeCentredLabel(TemperaturePanel, {0, 270, 400, 30}, 27, Aqua);
    TempLab6 = MakeCentredLabel(TemperaturePanel, {0, 300, 400, 30}, 27, Aqua);
    for (QLabel* label : TempLabs()) {
        label->hide();
    }

    radarTimer_ = new QTimer(this);
    radarTimer_->setInterval(130);
    radarTimer_->start();
    mainTimer_ = new QTimer(this);
    mainTimer_->setInterval(100);
    connect(mainTimer_, &QTimer::timeout, this, &TForm1::MainTimerTimer);
}

// Every control hands its mouse movement and presses to the window, in its own coordinates.
void TForm1::RouteInput()
{
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>()) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

std::array<QLabel*, 6> TForm1::TempLabs() const
{
    return {TempLab1, TempLab2, TempLab3, TempLab4, TempLab5, TempLab6};
}

const Settings& TForm1::CurrentSettings() const { return state_.settings; }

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
    CompactScreen = desktop.width() <= 800 || desktop.height() <= 600;
    for (QLabel* label : {Label2, Label4, Label6, PaintPanel, LastRadarLab1, WarningLab1,
                          WarningLab2, WarningLab3, WarningLab4}) {
        label->clear();
    }
    for (QLabel* label : TempLabs()) {
        label->clear();
    }
    LastRadarLab1->hide();
    InputGuardTime = clock();
    const Settings& settings = CurrentSettings();
    LoadingLab->setVisible(settings.ShowRadar);
    HintLab->setVisible(settings.ShowHints && settings.ShowRadar);
    UpdateSize();
    SetBackgroundColor(settings.BackgroundColor);
    DrawMainClock(InputGuardTime);
    SetRadarTimerInterval();
    LastMousePos = {-1, -1};
    QImage& screenBitmap = state_.objects->ScreenBitmap;
    const QImage::Format format =
        screenBitmap.isNull() ? QImage::Format_RGB888 : screenBitmap.format();
    screenBitmap = QImage(Panel1->size(), format);
    PaintScreenBMP();
    if (state_.saverMode == SaverMode::Preview) {
        const auto host = static_cast<unsigned long>(state_.HostWindow);
        WaitForPreviewHost(host);
        if (!previewFinished_) {
            ShowPreview(host);
        }
    }
}

void TForm1::SetBackgroundColor(Colour colour)
{
    const QColor background = ToQColor(colour);
    for (QWidget* widget : {static_cast<QWidget*>(this), Panel1, ClockPanel, TemperaturePanel,
                            static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label4),
                            static_cast<QWidget*>(Label6), static_cast<QWidget*>(LastRadarLab1)}) {
        SetColours(widget, background, widget->palette().color(QPalette::WindowText));
    }
    for (QLabel* label : TempLabs()) {
        SetColours(label, background, label->palette().color(QPalette::WindowText));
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

}  // namespace nimbrel
