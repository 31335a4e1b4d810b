// The display as a screen-saver host's hack: the full-screen picture in a window the host gives.
#include <QWindow>

#include "display/form1.h"

namespace nimbrel {

// Out of the hands of whoever manages the host's children (a window manager over the root
// window), so that nothing can hold the window back from being mapped.
void TForm1::ShowInWindow(QWindow* host)
{
    setWindowFlag(Qt::X11BypassWindowManagerHint);
    winId();  // the native window must exist before it can be given a parent
    windowHandle()->setParent(host);
    displayShown_ = true;
    FollowDesktopSize(DesktopSizeOf(state_));
    show();
}

// Beneath every other window, as the desktop itself is.
void TForm1::ShowOnRoot(QWindow* root)
{
    ShowInWindow(root);
    lower();
}

void TForm1::FollowDesktopSize(QSize desktop)
{
    state_.DesktopSize = desktop;
    setGeometry(0, 0, desktop.width(), desktop.height());
    UpdateSize();
}

}  // namespace nimbrel
