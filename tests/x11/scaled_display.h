#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

namespace nimbrel::testing_support {

// The display's own size, and where the radar picture stands in it.
inline constexpr QSize DisplayDesign{1020, 645};
inline constexpr QRect RadarPictureDesignPlace{14, 9, 600, 550};

// Where a part of the 1020 x 645 display lands when the whole is scaled to the screen.
inline QRectF ScaledPlace(const QRect& part, QSize screen)
{
    const qreal factor = std::min(screen.width() / qreal(DisplayDesign.width()),
                                  screen.height() / qreal(DisplayDesign.height()));
    const QPointF origin((screen.width() - DisplayDesign.width() * factor) / 2,
                         (screen.height() - DisplayDesign.height() * factor) / 2);
    return {origin + QPointF(part.topLeft()) * factor, QSizeF(part.size()) * factor};
}

// The screen pixel that shows the centre of a pixel of the radar picture, scaled to the screen.
inline QPoint ScreenPixelOfRadarPixel(QPointF radarPixel, QSize screen)
{
    const QRectF place = ScaledPlace(RadarPictureDesignPlace, screen);
    const qreal factor = place.width() / RadarPictureDesignPlace.width();
    const QPointF centre = place.topLeft() + (radarPixel + QPointF(0.5, 0.5)) * factor;
    return {static_cast<int>(std::floor(centre.x())), static_cast<int>(std::floor(centre.y()))};
}

// The pixel of the radar picture whose centre lies nearest the centre of a screen pixel.
inline QPoint RadarPixelOfScreenPixel(QPoint screenPixel, QSize screen)
{
    const QRectF place = ScaledPlace(RadarPictureDesignPlace, screen);
    const qreal factor = place.width() / RadarPictureDesignPlace.width();
    const QPointF radar =
        (QPointF(screenPixel) + QPointF(0.5, 0.5) - place.topLeft()) / factor - QPointF(0.5, 0.5);
    return {static_cast<int>(std::lround(radar.x())), static_cast<int>(std::lround(radar.y()))};
}

}  // namespace nimbrel::testing_support
