// The display as a screen-saver host's hack: the full-screen picture in a window the host gives.
#include <QWindow>

#include "display/form1.h"

namespace nimbrel {

void TForm1::ShowInWindow(QWindow* host)
{
    winId();  // the native window must exist before it can be given a parent
    windowHandle()->setParent(host);
    FollowDesktopSize(DesktopSize());
    show();
}

// Out of the window manager's hands and beneath every other window, as the desktop itself is.
void TForm1::ShowOnRoot(QWindow* root)
{
    setWindowFlag(Qt::X11BypassWindowManagerHint);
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
