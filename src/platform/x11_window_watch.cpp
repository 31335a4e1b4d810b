#include "platform/x11_window_watch.h"

#include <sys/socket.h>

#include <QSocketNotifier>

// Xlib last: its macros (Bool, Status, None) clash with names in Qt's headers.
#include "platform/x11_connection.h"
#include "platform/x11_errors.h"

namespace nimbrel::platform {

namespace {

// Xlib ends the process when it reads from a closed connection, so the end is seen first.
bool ConnectionClosed(int fd)
{
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

struct X11WindowWatch::Connection : XConnection {};

X11WindowWatch::X11WindowWatch(unsigned long id, QObject* parent)
    : QObject(parent), connection_(std::make_unique<Connection>()), id_(id)
{
    Display* display = connection_->display;
    if (display == nullptr || id == 0) {
        return;
    }
    XWindowAttributes attributes{};
    Status status = 0;
    const bool clean = WithoutXErrors(display, [&] {
        XSelectInput(display, id, StructureNotifyMask);
        status = XGetWindowAttributes(display, id, &attributes);
    });
    if (!clean || status == 0) {
        return;
    }
    size_ = QSize(attributes.width, attributes.height);
    notifier_ = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11WindowWatch::ReadEvents);
}

X11WindowWatch::~X11WindowWatch() = default;

void X11WindowWatch::ReadEvents()
{
    Display* display = connection_->display;
    if (ConnectionClosed(ConnectionNumber(display))) {
        End();
        return;
    }
    while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == id_) {
            End();
            return;
        }
        if (event.type == ConfigureNotify && event.xconfigure.window == id_) {
            NoteSize(QSize(event.xconfigure.width, event.xconfigure.height));
        }
    }
}

// A configure event also comes for a move or a change of stacking, which the display ignores.
void X11WindowWatch::NoteSize(QSize size)
{
    if (size != size_) {
        size_ = size;
        emit Resized(size);
    }
}

void X11WindowWatch::End()
{
    notifier_->setEnabled(false);
    emit Gone();
}

}  // namespace nimbrel::platform

#include "moc_x11_window_watch.cpp"  // in this object of its own (src/CMakeLists.txt says why)
