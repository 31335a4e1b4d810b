#pragma once

#include <QRect>
#include <QSize>

namespace nimbrel {

// Where a window shows the display's panel (Panel1): `picture` is the box the panel's picture
// fills, in the window's coordinates, when `scaled`; otherwise the panel shows at the place its
// layout gave it.
struct WindowFit {
    bool scaled = false;
    QRect picture;  // of a scaled panel; empty otherwise
};

// A hack's window without "Fit to Screen": laid out for the window's size, the panel lands at
// `panel`; when that lies inside the window the layout shows as it is, otherwise the panel is
// scaled down to fit the window (never up), keeping its shape, centred.
WindowFit FitDisplayToWindow(QSize window, const QRect& panel);

// "Fit to Screen": the panel scaled to the largest size that `area` holds, by any factor,
// keeping its shape, centred in `area`.
WindowFit FillArea(const QRect& area, QSize panel);

// The part of a window that shows the display, in the window's coordinates: the part that lies
// on the chosen monitor (both rectangles in desktop coordinates), or the whole window when it
// lies on none of it.
QRect DisplayArea(const QRect& window, const QRect& monitor);

}  // namespace nimbrel
