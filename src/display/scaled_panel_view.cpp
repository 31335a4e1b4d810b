#include "display/scaled_panel_view.h"

#include <QGraphicsProxyWidget>

namespace nimbrel {

ScaledPanelView::ScaledPanelView(QWidget* window) : QGraphicsView(window)
{
    setScene(&scene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keys belong to the window; the view never takes the focus from it.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    // The radar picture is enlarged smoothly; text is drawn at the target size anyway.
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    hide();
}

void ScaledPanelView::Hold(QWidget* panel)
{
    panel_ = panel;
    const QRect geometry = panel->geometry();
    panel->setParent(nullptr);  // a scene takes only a widget of no window
    scene_.addWidget(panel);
    panel->setGeometry(geometry);
    panel->show();
}

void ScaledPanelView::Follow(const QRect& place, const QRect& area)
{
    area_ = area;
    setGeometry(parentWidget()->rect());
    const QRect panel = panel_->geometry();
    const qreal factor = panel.isEmpty() ? 1.0 : qreal(place.width()) / panel.width();
    setTransform(QTransform::fromScale(factor, factor));
    // The scene's part that the window shows, so that the panel's corner lands on the place's.
    setSceneRect(QRectF(panel.x() - place.x() / factor, panel.y() - place.y() / factor,
                        width() / factor, height() / factor));
    raise();
    show();
    viewport()->update();
}

void ScaledPanelView::drawBackground(QPainter* painter, const QRectF& /*exposed*/)
{
    painter->save();
    painter->resetTransform();
    painter->fillRect(viewport()->rect(), Qt::black);
    painter->fillRect(area_, parentWidget()->palette().window());
    painter->restore();
}

}  // namespace nimbrel
