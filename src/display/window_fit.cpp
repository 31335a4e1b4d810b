#include "display/window_fit.h"

namespace nimbrel {

WindowFit FitDisplayToWindow(QSize window, const QRect& panel)
{
    if (window.isEmpty() || panel.isEmpty() || QRect(QPoint(0, 0), window).contains(panel)) {
        return {};
    }
    const QSize size = panel.width() <= window.width() && panel.height() <= window.height()
                           ? panel.size()
                           : panel.size().scaled(window, Qt::KeepAspectRatio);
    const QPoint topLeft((window.width() - size.width()) / 2,
                         (window.height() - size.height()) / 2);
    return {true, QRect(topLeft, size)};
}

}  // namespace nimbrel
