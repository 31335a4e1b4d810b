#include "display/radar_picture.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "display/changed_tiles.h"

namespace nimbrel {

RadarPicture::RadarPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RadarPicture::SetPicture(const QImage& picture)
{
    const QImage before = std::exchange(picture_, picture);
    Repaint(scaled_ ? QRegion(rect()) : ChangedTiles(before, picture_));
}

// Scaled to the screen, the panel is drawn by views of a scene: they are told each changed part
// themselves, as the panel's proxy would merge them into one rectangle around them all.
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
        view->viewport()->update(shown);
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

void RadarPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        if (scaled_) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        }
        painter.drawImage(PictureBox(), picture_);
    }
    const QRegion uncovered = event->region() - (picture_.isNull() ? QRect() : PictureBox());
    for (const QRect& part : uncovered) {
        painter.fillRect(part, palette().window());
    }
}

}  // namespace nimbrel
