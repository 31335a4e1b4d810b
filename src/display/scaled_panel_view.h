#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>

#include "display/drawn_parts.h"
#include "display/radar_picture.h"

namespace nimbrel {

// The display's panel drawn at any place and size in its window: the view takes the panel into
// a scene of its own and draws it through a scaling transform, so that text and the other
// vector parts are drawn at the target size and only what changed in the panel is drawn again.
// Around the panel, the part of the window that shows the display takes the window's
// background colour, the rest (other monitors) black.
class ScaledPanelView : public QGraphicsView {
public:
    explicit ScaledPanelView(QWidget* window);

    // Takes the panel over from the window for good; until then the view is hidden. The
    // opaque part, a child of the panel that paints every pixel of its box, has nothing painted
    // under it, and where nothing lies over it the view draws it itself.
    void Hold(QWidget* panel, const RadarPicture* opaquePart);
    bool Holds() const { return panel_ != nullptr; }

    // Draws the panel's box into `place`, and the window's background over `area`, both in the
    // window's coordinates.
    void Follow(const QRect& place, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private:
    QRectF InScene(const QWidget* widget) const;
    QRect OpaqueInside() const;
    QRegion OverOpaquePart() const;
    void DrawOpaquePart(const QList<QRect>& slices);
    QImage EnlargedPart(const DrawnPart& drawn) const;

    QGraphicsScene scene_;
    QWidget* panel_ = nullptr;
    const RadarPicture* opaque_ = nullptr;
    QRect area_;
    QRegion exposed_;  // of the paint under way, in the viewport's pixels
    DrawnParts drawnParts_;
};

}  // namespace nimbrel
