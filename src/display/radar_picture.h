#pragma once

#include <QImage>
#include <QWidget>

#include "display/changed_tiles.h"

namespace nimbrel {

// The radar picture on screen. Opaque: it paints every pixel of its box itself, the picture and
// the background colour where the picture does not reach, so nothing is painted under it. A new
// picture repaints only the tiles where it differs from the one before.
class RadarPicture : public QWidget {
public:
    explicit RadarPicture(QWidget* parent);

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    // Stretches the picture over the whole box, for a desktop too small for it.
    void SetScaledContents(bool scaled);
    // Draws what the box shows over `area`, `painter` set to the box's coordinates: the part of
    // the picture under it, and the background colour where the picture does not reach.
    void DrawPart(QPainter& painter, const QRegion& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect PictureBox() const;
    QRect SourceUnder(const QRect& area) const;
    QRectF TargetOf(const QRect& source) const;
    void Repaint(const QRegion& changed);

    QImage picture_;
    bool scaled_ = false;
    ChangedTilesMemory changes_;
};

}  // namespace nimbrel
