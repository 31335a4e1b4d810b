#include "display/scaled_panel_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include "display/centred_pixels.h"
#include "display/short_slices.h"

namespace nimbrel {

namespace {

constexpr int SliceRows = 64;

}  // namespace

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

void ScaledPanelView::Hold(QWidget* panel, const RadarPicture* opaquePart)
{
    panel_ = panel;
    opaque_ = opaquePart;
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
    // Room for the parts an animation redraws; its steps together change less than the
    // enlarged picture twice over.
    const QSizeF enlarged =
        opaque_ == nullptr ? QSizeF()
                           : QSizeF(opaque_->size()) * factor * viewport()->devicePixelRatioF();
    drawnParts_.SetCapacity(qsizetype(2 * sizeof(QRgb) * enlarged.width() * enlarged.height()));
    raise();
    show();
    viewport()->update();
}

// A widget of the panel's box in the scene, where the panel keeps its place in the window.
QRectF ScaledPanelView::InScene(const QWidget* widget) const
{
    return {QPointF(panel_->pos() + widget->mapTo(panel_, QPoint(0, 0))), QSizeF(widget->size())};
}

// The viewport's pixels that the opaque part alone decides once scaled: drawn without smoothed
// edges, it fills every pixel whose centre it covers, over whatever lies under it.
QRect ScaledPanelView::OpaqueInside() const
{
    if (opaque_ == nullptr || !opaque_->isVisible()) {
        return {};
    }
    return PixelsCentredIn(viewportTransform().mapRect(InScene(opaque_)), CentreOnEdge::Out);
}

// The scene draws each item over the bounding box of what it is told to draw, and Qt hands a
// smooth enlargement of more than about 96 spans to its thread pool, a span per row for each
// rectangle of the clip. Told a short rectangle at a time, the panel draws little more than
// what changed, on this thread; and a rectangle inside the opaque part with nothing over it, as
// most of an animation step's are, is drawn straight from the picture, not through the scene.
void ScaledPanelView::paintEvent(QPaintEvent* event)
{
    const QRect inside = OpaqueInside();
    const QRegion straightArea =
        inside.intersects(event->rect()) ? QRegion(inside) - OverOpaquePart() : QRegion();
    QList<QRect> straight;
    for (const QRect& slice : ShortSlices(event->region(), SliceRows)) {
        const QRegion drawnStraight = straightArea & slice;
        straight.append(QList<QRect>(drawnStraight.begin(), drawnStraight.end()));
        const QRegion rest = QRegion(slice) - drawnStraight;
        if (!rest.isEmpty()) {
            exposed_ = rest;
            QPaintEvent sliceEvent(rest);
            QGraphicsView::paintEvent(&sliceEvent);
        }
    }
    if (!straight.isEmpty()) {
        DrawOpaquePart(straight);
    }
}

// The viewport's pixels of the panel's other shown widgets that overlap the opaque part.
QRegion ScaledPanelView::OverOpaquePart() const
{
    QRegion over;
    if (opaque_ == nullptr) {
        return over;
    }
    const QRectF opaque = InScene(opaque_);
    for (const QWidget* widget : panel_->findChildren<QWidget*>()) {
        const QRectF inScene = InScene(widget);
        if (widget != opaque_ && widget->isVisible() && inScene.intersects(opaque)) {
            over += viewportTransform().mapRect(inScene).toAlignedRect();
        }
    }
    return over;
}

// Each slice as the picture under it was drawn there before, or enlarged afresh.
void ScaledPanelView::DrawOpaquePart(const QList<QRect>& slices)
{
    const QPointF corner = InScene(opaque_).topLeft();
    DrawnPart drawn{opaque_->Picture().cacheKey(), opaque_->size(),
                    opaque_->palette().window().color().rgba(), QRect(),
                    QTransform::fromTranslate(corner.x(), corner.y()) * viewportTransform()};
    QPainter painter(viewport());
    for (const QRect& slice : slices) {
        drawn.part = slice;
        const QImage* known = drawnParts_.Find(drawn);
        const QImage pixels = known != nullptr ? *known : EnlargedPart(drawn);
        if (known == nullptr) {
            drawnParts_.Drawn(drawn, pixels);
        }
        painter.drawImage(slice.topLeft(), pixels);
    }
}

QImage ScaledPanelView::EnlargedPart(const DrawnPart& drawn) const
{
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage pixels((QSizeF(drawn.part.size()) * ratio).toSize(), QImage::Format_RGB32);
    pixels.setDevicePixelRatio(ratio);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(drawn.placement *
                         QTransform::fromTranslate(-drawn.part.x(), -drawn.part.y()));
    // A pixel more all round: the part's edges fall between the picture's pixels.
    const QRect under = drawn.placement.inverted()
                            .mapRect(QRectF(drawn.part))
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1);
    opaque_->DrawPart(painter, under & opaque_->rect());
    return pixels;
}

// Not under the opaque part, which paints every pixel it decides: a repaint inside it fills
// nothing twice. Its edge pixels whose centres it does not cover are filled first.
void ScaledPanelView::drawBackground(QPainter* painter, const QRectF& /*exposed*/)
{
    const QRegion around = exposed_ - OpaqueInside();
    if (around.isEmpty()) {
        return;
    }
    painter->save();
    painter->resetTransform();
    for (const QRect& part : around - area_) {
        painter->fillRect(part, Qt::black);
    }
    for (const QRect& part : around & area_) {
        painter->fillRect(part, parentWidget()->palette().window());
    }
    painter->restore();
}

}  // namespace nimbrel
