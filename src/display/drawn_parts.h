#pragma once

#include <QCache>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSet>
#include <QTransform>

namespace nimbrel {

// Where a part of the screen showed a picture, and how: the picture (by its cache key, which
// changes whenever the picture does), the size of the box it was drawn in and the colour around
// it there, the part, and the transform that placed and enlarged the box.
struct DrawnPart {
    qint64 picture = 0;
    QSize box;
    QRgb around = 0;
    QRect part;
    QTransform placement;

    friend bool operator==(const DrawnPart&, const DrawnPart&) = default;
};

size_t qHash(const DrawnPart& drawn, size_t seed = 0);

// Parts of the screen as the radar picture was drawn into them: an animation draws the same
// parts of the same few pictures over and over, and copying what a smooth enlargement drew
// costs a fraction of drawing it again. A part is kept once it is drawn a second time, so what
// is drawn once only, as where new frames replace the old, takes no room; and the parts of the
// pictures an animation no longer shows go.
class DrawnParts {
public:
    // The part's pixels, when kept.
    const QImage* Find(const DrawnPart& drawn);
    // The part was drawn as `pixels`.
    void Drawn(const DrawnPart& drawn, const QImage& pixels);
    // How many bytes of pixels are kept at most; the least recently drawn go first.
    void SetCapacity(qsizetype bytes) { kept_.setMaxCost(bytes); }

private:
    void Forget(qint64 picture);

    QCache<DrawnPart, QImage> kept_{0};
    QSet<DrawnPart> drawnOnce_;
    QList<qint64> recentPictures_;  // the most recently drawn last
};

}  // namespace nimbrel
