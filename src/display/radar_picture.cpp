#include "display/radar_picture.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <utility>

#include "display/centred_pixels.h"

namespace nimbrel {

namespace {

constexpr int SmoothingMargin = 2;

}  // namespace

RadarPicture::RadarPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RadarPicture::SetPicture(const QImage& picture)
{
    const QImage before = std::exchange(picture_, picture);
    Repaint(scaled_ ? QRegion(rect()) : changes_.Between(before, picture_));
}

// Scaled to the screen, the panel is drawn by views of a scene: they are told each changed part
// themselves, as the panel's proxy would merge them into one rectangle around them all. What
// they are told stays on the pixels this box may reach: beyond them a new picture changes nothing.
void RadarPicture::Repaint(const QRegion& changed)
{
    const QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr) {
        update(changed);
        return;
    }
    if (!isVisible()) {
        return;
    }
    const QPoint place = mapTo(window(), QPoint(0, 0));
    const QPolygonF box = proxy->mapToScene(QRectF(rect().translated(place)));
    for (QGraphicsView* view : proxy->scene()->views()) {
        QRegion shown;
        for (const QRect& part : changed) {
            // A pixel more all round: smoothing spreads each pixel into its neighbours, and the
            // mapped edges fall between the screen's pixels.
            const QRectF inPanel = QRectF(part.translated(place)).adjusted(-1, -1, 1, 1);
            shown += view->mapFromScene(proxy->mapToScene(inPanel))
                         .boundingRect()
                         .adjusted(-1, -1, 1, 1);
        }
        const QRectF boxShown = view->viewportTransform().map(box).boundingRect();
        view->viewport()->update(shown & PixelsCentredIn(boxShown, CentreOnEdge::In));
    }
}

void RadarPicture::SetScaledContents(bool scaled)
{
    scaled_ = scaled;
    update();
}

QRect RadarPicture::PictureBox() const
{
    return scaled_ ? rect() : QRect(QPoint(0, 0), picture_.size());
}

// A pixel more all round than the picture's pixels under `area`: smoothing at the part's edges
// then reads the same neighbours as it would in the whole picture.
QRect RadarPicture::SourceUnder(const QRect& area) const
{
    const QRect box = PictureBox();
    const qreal across = qreal(picture_.width()) / box.width();
    const qreal down = qreal(picture_.height()) / box.height();
    const QRect under(QPoint(qFloor((area.left() - box.left()) * across),
                             qFloor((area.top() - box.top()) * down)),
                      QPoint(qCeil((area.right() + 1 - box.left()) * across),
                             qCeil((area.bottom() + 1 - box.top()) * down)));
    return under.adjusted(-SmoothingMargin, -SmoothingMargin, SmoothingMargin, SmoothingMargin) &
           picture_.rect();
}

QRectF RadarPicture::TargetOf(const QRect& source) const
{
    const QRect box = PictureBox();
    const qreal across = qreal(box.width()) / picture_.width();
    const qreal down = qreal(box.height()) / picture_.height();
    return {box.left() + source.left() * across, box.top() + source.top() * down,
            source.width() * across, source.height() * down};
}

// Only the picture's part under the repaint is drawn: an enlarged draw is cut to the repaint's
// rows only after Qt has worked out every row of the whole picture.
void RadarPicture::DrawPart(QPainter& painter, const QRegion& area) const
{
    if (!picture_.isNull()) {
        const QRect source = SourceUnder(area.boundingRect());
        painter.drawImage(TargetOf(source), picture_, source);
    }
    const QRegion uncovered = area - (picture_.isNull() ? QRect() : PictureBox());
    for (const QRect& part : uncovered) {
        painter.fillRect(part, palette().window());
    }
}

void RadarPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Edges smoothed, each row of the enlargement would be three spans, and Qt would hand the
    // draw to its thread pool again.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (scaled_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    DrawPart(painter, event->region());
}

}  // namespace nimbrel
