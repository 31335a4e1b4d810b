#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "display/radar_picture.h"
#include "form1_fixture.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::WaitUntil;

// What a widget painted, as the union of its paint events' regions.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

QImage Frame(const QColor& colour)
{
    QImage frame(600, 550, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

// Lets the paints that are due happen.
void LetPaint()
{
    const QDeadlineTimer deadline(200);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// What the view's scene draws over a viewport filled with `fill`.
QImage SceneDrawing(QGraphicsView& view, const QColor& fill)
{
    QImage drawing(view.viewport()->size(), QImage::Format_RGB32);
    drawing.fill(fill);
    QPainter painter(&drawing);
    painter.setRenderHints(view.renderHints());
    view.render(&painter, drawing.rect(), view.viewport()->rect());
    return drawing;
}

class RadarPictureTest : public Form1Test {
protected:
    // The scaled display full screen, its fetches over and the first picture painted.
    TestForm1& Shown()
    {
        TestForm1& form = Form();
        form.ShowFullScreen();
        EXPECT_TRUE(WaitUntil([&] { return form.windowHandle()->isExposed(); }));
        EXPECT_TRUE(testing_support::WaitForFetches(form));
        form.Image1->SetPicture(Frame(Qt::darkGreen));
        LetPaint();
        return form;
    }

    // A rectangle of the picture where the scaled view shows it.
    static QRect OnScreen(TestForm1& form, const QRect& part)
    {
        const auto* view = form.findChild<QGraphicsView*>();
        const QGraphicsProxyWidget* proxy = form.Panel1->graphicsProxyWidget();
        const QRectF inPanel = QRectF(part).translated(form.Image1->pos());
        return view->mapFromScene(proxy->mapToScene(inPanel)).boundingRect();
    }
};

TEST_F(RadarPictureTest, AStepRepaintsOnlyTheScaledTilesThatChanged)
{
    state.settings.ScaleToScreen = true;
    TestForm1& form = Shown();
    const auto* view = form.findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->transform().m11(), 1.0) << "the display is scaled";
    PaintRecorder recorder(view->viewport());

    // Two changes far apart, in the tiles (96, 192) to (143, 239) and (496, 480) to (527, 511).
    QImage next = Frame(Qt::darkGreen);
    QPainter(&next).fillRect(QRect(100, 200, 40, 30), Qt::red);
    QPainter(&next).fillRect(QRect(500, 480, 20, 20), Qt::red);
    form.Image1->SetPicture(next);
    LetPaint();

    // The clock may tick meanwhile: only what was painted of the radar picture counts.
    const QRect radar = OnScreen(form, form.Image1->rect());
    const QRegion paintedOfRadar = recorder.painted & radar;
    ASSERT_FALSE(paintedOfRadar.isEmpty()) << "the change is painted";
    // The changed tiles, and a little more for the smoothing.
    const QRegion tiles = QRegion(OnScreen(form, QRect(96, 192, 48, 48)).adjusted(-3, -3, 3, 3)) +
                          OnScreen(form, QRect(496, 480, 32, 32)).adjusted(-3, -3, 3, 3);
    const QRect beyond = (paintedOfRadar - tiles).boundingRect();
    EXPECT_TRUE(beyond.isEmpty()) << "painted beyond the changed tiles at " << beyond.x() << ','
                                  << beyond.y() << ' ' << beyond.width() << 'x' << beyond.height();

    recorder.painted = QRegion();
    form.Image1->SetPicture(next);
    LetPaint();
    EXPECT_TRUE((recorder.painted & radar).isEmpty()) << "the same picture again paints nothing";
}

// Most of a step is drawn straight from the picture: not where another widget lies over it.
TEST_F(RadarPictureTest, AStepKeepsTheWidgetsOverThePictureOnTop)
{
    state.settings.ScaleToScreen = true;
    TestForm1& form = Shown();
    QLabel* notice = form.RefreshNoticeLab;
    notice->setText(QStringLiteral("Radar not refreshed"));
    notice->adjustSize();
    notice->move(form.Image1->x() + 200, form.Image1->y() + 300);
    notice->show();
    notice->raise();
    LetPaint();

    // A change around the notice, well inside the picture.
    QImage next = Frame(Qt::darkGreen);
    QPainter(&next).fillRect(QRect(150, 250, 300, 150), Qt::red);
    form.Image1->SetPicture(next);
    LetPaint();

    const QImage screen = form.windowHandle()
                              ->screen()
                              ->grabWindow(form.winId()).toImage();
    ASSERT_FALSE(screen.isNull());
    // Inside the notice's margin, its own black background; beside it, the new picture.
    const QPoint inMargin = OnScreen(form, QRect(201, 301, 2, 2)).center();
    const QPoint beside = OnScreen(form, QRect(160, 260, 2, 2)).center();
    EXPECT_EQ(screen.pixelColor(inMargin).name(), QColor(Qt::black).name()) << "the notice";
    EXPECT_EQ(screen.pixelColor(beside).name(), QColor(Qt::red).name()) << "the new picture";
}

// The picture's edges fall between the screen's pixels: steps along them, drawn straight from
// the picture and then from what was drawn before, leave each pixel as the scene would draw the
// whole display.
TEST_F(RadarPictureTest, AStepAlongThePictureEdgesMatchesAWholeDraw)
{
    state.settings.ScaleToScreen = true;
    TestForm1& form = Shown();
    auto* view = form.findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    for (QWidget* widget : form.Panel1->findChildren<QWidget*>()) {
        if (widget != form.Image1 && widget->geometry().intersects(form.Image1->geometry())) {
            widget->hide();  // the scene draws what lies over the picture
        }
    }
    LetPaint();
    PaintRecorder throughScene(form.Image1);

    QImage next = Frame(Qt::darkGreen);
    QPainter edges(&next);
    edges.setPen(QPen(Qt::red, 3));
    edges.setBrush(Qt::NoBrush);
    edges.drawRect(next.rect().adjusted(1, 1, -2, -2));
    edges.end();
    // Back and forth, so that the last steps come from what the first ones drew.
    const QImage before = form.Image1->Picture();
    for (const QImage& picture : {next, before, next, before, next}) {
        form.Image1->SetPicture(picture);
        LetPaint();
    }

    EXPECT_TRUE(throughScene.painted.isEmpty()) << "drawn straight from the picture";
    const QImage screen = form.windowHandle()
                              ->screen()
                              ->grabWindow(form.winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    // The picture's pixels and two more all round, where the panel's background shows; not the
    // pixels the scene leaves partly to the background under the panel.
    const QImage overBlue = SceneDrawing(*view, Qt::blue);
    const QImage overYellow = SceneDrawing(*view, Qt::yellow);
    const QRect compared = OnScreen(form, form.Image1->rect()).adjusted(-2, -2, 2, 2);
    int differing = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x) {
            const bool drawnWhole = overBlue.pixel(x, y) == overYellow.pixel(x, y);
            differing += drawnWhole && screen.pixel(x, y) != overBlue.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels unlike a whole draw";
}

}  // namespace
}  // namespace nimbrel
