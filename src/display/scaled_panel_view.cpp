#include "display/scaled_panel_view.h"

#include <QPainter>

namespace nimbrel {

namespace {

constexpr int PictureInterval = 100;  // ms, as the preview's

}  // namespace

ScaledPanelView::ScaledPanelView(QWidget* panel, QWidget* window) : QWidget(window), panel_(panel)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    timer_.setInterval(PictureInterval);
    connect(&timer_, &QTimer::timeout, this, &ScaledPanelView::TakePicture);
}

void ScaledPanelView::Follow(const WindowFit& fit)
{
    if (!fit.scaled) {
        timer_.stop();
        hide();
        return;
    }
    place_ = fit.picture;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    TakePicture();
    timer_.start();
}

// Scaled once here rather than at each paint, smoothly: text stays readable at a third.
void ScaledPanelView::TakePicture()
{
    picture_ =
        panel_->grab().scaled(place_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void ScaledPanelView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), parentWidget()->palette().window());
    painter.drawPixmap(place_.topLeft(), picture_);
}

}  // namespace nimbrel
