/*
 * Pure geometry for placing the panel: a size is chosen first, then centred by CentredIn. An empty
 * window, area or panel yields an unscaled fit, which also keeps zero sizes out of the scaling.
 */
#include "display/window_fit.h"

namespace nimbrel {

namespace {

QRect CentredIn(const QRect& area, QSize size)
{
    const QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                         area.y() + (area.height() - size.height()) / 2);
    return {topLeft, size};
}

}  // namespace

WindowFit FitDisplayToWindow(QSize window, const QRect& panel)
{
    const QRect whole(QPoint(0, 0), window);
    if (window.isEmpty() || panel.isEmpty() || whole.contains(panel)) {
        return {};
    }
    // A panel that is small enough but sticks out is only moved to the centre. One of 1020 x 645
    // in an 800 x 600 window becomes 800 x 505 at (0, 47).
    const QSize size = panel.width() <= window.width() && panel.height() <= window.height()
                           ? panel.size()
                           : panel.size().scaled(window, Qt::KeepAspectRatio);
    return {true, CentredIn(whole, size)};
}

WindowFit FillArea(const QRect& area, QSize panel)
{
    if (area.isEmpty() || panel.isEmpty()) {
        return {};
    }
    return {true, CentredIn(area, panel.scaled(area.size(), Qt::KeepAspectRatio))};
}

QRect DisplayArea(const QRect& window, const QRect& monitor)
{
    const QRect shared = window.intersected(monitor);
    if (shared.isEmpty()) {
        return {QPoint(0, 0), window.size()};
    }
    // From desktop to window coordinates: a window at x = -100 on a monitor starting at 0 gives an
    // area starting at x = 100.
    return shared.translated(-window.topLeft());
}

}  // namespace nimbrel
