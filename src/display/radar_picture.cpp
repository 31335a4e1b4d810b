#include "display/radar_picture.h"

#include <QPaintEvent>
#include <QPainter>

#include "display/changed_bands.h"

#include <utility>

namespace nimbrel {

RadarPicture::RadarPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RadarPicture::SetPicture(const QImage& picture)
{
    const QImage before = std::exchange(picture_, picture);
    if (scaled_) {
        update();
    } else {
        update(ChangedBands(before, picture_));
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
