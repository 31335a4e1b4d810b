#pragma once

#include <QRect>
#include <QSize>

namespace nimbrel {

// How a hack's window shows the display. Laid out for the window's size, the display's panel
// (Panel1) lands at `panel`: when that lies inside the window, the layout shows as it is;
// otherwise the panel's picture goes into `picture`, scaled down to fit the window (never up),
// keeping its shape, centred.
struct WindowFit {
    bool scaled = false;
    QRect picture;  // of a scaled panel; empty otherwise
};

WindowFit FitDisplayToWindow(QSize window, const QRect& panel);

}  // namespace nimbrel
