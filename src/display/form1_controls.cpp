// The display's controls at their design places, sizes, fonts and colours.
#include <QLabel>

#include "display/display_style.h"
#include "display/form1.h"
#include "display/radar_picture.h"

namespace nimbrel {

namespace {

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
    // Reports and settings fill these: their text is never read as rich text.
    label->setTextFormat(Qt::PlainText);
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

void TForm1::CreateControls()
{
    setWindowTitle(QStringLiteral(" Nimbrel"));
    setAutoFillBackground(true);
    SetColours(this, Qt::black, White);
    setFont(SansSerifFont(10));
    setFocusPolicy(Qt::StrongFocus);
    resize(1028, 688);

    Panel1 = MakePanel(this, {0, 0, 1020, 645});
    Image1 = new RadarPicture(Panel1);
    Image1->setGeometry(14, 9, 600, 550);
    LastRadarLab1 = MakeLabel(Panel1, {50, 565, 381, 15}, ArialFont(12, true), White, Fill::Opaque);
    LastRadarLab1->hide();
    const QFont warningFont = ArialFont(32, true);
    WarningLab1 = MakeLabel(Panel1, {20, 25, 320, 37}, warningFont, TornadoRed, Fill::Transparent);
    WarningLab2 =
        MakeLabel(Panel1, {20, 70, 468, 37}, warningFont, ThunderstormYellow, Fill::Transparent);
    WarningLab3 = MakeLabel(Panel1, {20, 115, 494, 37}, warningFont, FloodOrange, Fill::Transparent);
    WarningLab4 = MakeLabel(Panel1, {20, 160, 319, 37}, warningFont, WinterWheat, Fill::Transparent);
    LoadingLab = MakeLabel(Panel1, {145, 380, 357, 55}, ArialFont(48), Qt::red, Fill::Transparent);
    LoadingLab->setText(QStringLiteral("Loading Radar 1"));
    HintLab = MakeLabel(Panel1, {50, 586, 530, 15}, ArialFont(12, true), HintYellow, Fill::Opaque);
    HintLab->setText(QStringLiteral(
        "C = Config    Z = Zoom    M = More    F1 = Help    A = About    Up/Down Arrow = Change "
        "Temp Site"));
    HintLab->adjustSize();  // the design width cuts the text off in Liberation Sans
    HintLab->hide();
    // Told for a few seconds when Z has no other range to switch to, centred under the loading
    // text.
    ZoomNoticeLab = MakeLabel(Panel1, {0, 450, 0, 0}, ArialFont(12, true), HintYellow, Fill::Opaque);
    ZoomNoticeLab->setText(QStringLiteral("Today's NWS radar comes in one range only: Z has none to switch to"));
    ZoomNoticeLab->setMargin(4);
    ZoomNoticeLab->adjustSize();
    ZoomNoticeLab->move(Image1->x() + (Image1->width() - ZoomNoticeLab->width()) / 2, 450);
    ZoomNoticeLab->hide();
    // Tells over the radar what the last refresh could not bring; centred above the loading text.
    RefreshNoticeLab =
        MakeLabel(Panel1, {0, 340, 0, 0}, ArialFont(16, true), HintYellow, Fill::Opaque);
    RefreshNoticeLab->setMargin(4);
    RefreshNoticeLab->hide();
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
}

std::array<QLabel*, 6> TForm1::TempLabs() const
{
    return {TempLab1, TempLab2, TempLab3, TempLab4, TempLab5, TempLab6};
}

}  // namespace nimbrel
