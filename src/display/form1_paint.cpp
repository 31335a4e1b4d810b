// The screen picture: the display's parts painted into one image, for the preview, the settings
// dialog and --snapshot.
#include <QLabel>
#include <QPainter>

#include "display/display_style.h"
#include "display/form1.h"
#include "display/radar_picture.h"

namespace nimbrel {

namespace {

constexpr int TimeLineTop = 55;  // where the time is painted, whatever its label's top

}  // namespace

void TForm1::PaintLabel(const QLabel* label, int x, int y)
{
    if (label->text().isEmpty()) {
        return;
    }
    PaintPanel->setGeometry(label->geometry());
    PaintPanel->setPalette(label->palette());
    PaintPanel->setFont(label->font());
    PaintPanel->setText(label->text());
    PaintPanel->render(&ScreenBitmap(), QPoint(x, y), QRegion(), QWidget::DrawChildren);
}

void TForm1::PaintScreenBMP()
{
    const Settings& settings = CurrentSettings();
    QImage& screenBitmap = ScreenBitmap();
    screenBitmap.fill(ToQColor(settings.BackgroundColor));
    const QImage& radar = Image1->Picture();
    if (settings.ShowRadar && !radar.isNull()) {
        // At the picture's own origin: Panel1's place on the screen has no meaning inside it.
        QPainter painter(&screenBitmap);
        painter.drawImage(0, 0, radar);
    }
    if (settings.ShowClock) {
        const QPoint origin = ClockPanel->pos();
        if (settings.ShowDay) {
            PaintLabel(Label2, origin.x(), origin.y() + Label2->y());
        }
        PaintLabel(Label4, origin.x(), origin.y() + TimeLineTop);
        if (settings.ShowDate) {
            PaintLabel(Label6, origin.x(), origin.y() + Label6->y());
        }
    }
    if (settings.ShowTemperature) {
        const QPoint origin = TemperaturePanel->pos();
        for (const QLabel* label : TempLabs()) {
            PaintLabel(label, origin.x(), origin.y() + label->y());
        }
    }
    emit ScreenPainted(screenBitmap);
}

const QImage& TForm1::PaintSnapshotBMP()
{
    PaintScreenBMP();
    // The snapshot shows what the screen shows: the radar's age line, its warnings and what the
    // last refresh could not bring too.
    for (const QLabel* label : {LastRadarLab1, WarningLab1, WarningLab2, WarningLab3, WarningLab4,
                                RefreshNoticeLab}) {
        if (!label->isHidden()) {
            PaintLabel(label, label->x(), label->y());
        }
    }
    return ScreenBitmap();
}

}  // namespace nimbrel
