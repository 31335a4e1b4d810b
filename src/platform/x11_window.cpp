/*
 * Inspects and paints a window known only by its id, over an X connection that belongs to the
 * object. Each query asks the server afresh through Attributes, because another client may change
 * or destroy the window at any time. A missing display, a zero id or a vanished window all end as
 * empty attributes, which the methods turn into false or an empty size.
 */
#include "platform/x11_window.h"

#include <QSysInfo>
#include <optional>

// Xlib last: its macros (Bool, Status, None) clash with names in Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11_connection.h"
#include "platform/x11_errors.h"

namespace nimbrel::platform {

namespace {

// Only this layout lets PutImage send 32-bit pixels without converting them to the visual's masks.
bool HasStandardTrueColour(const XWindowAttributes& attributes)
{
    const Visual* visual = attributes.visual;
    return (attributes.depth == 24 || attributes.depth == 32) && visual->red_mask == 0xFF0000 &&
           visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

}  // namespace

struct X11Window::Connection : XConnection {
    std::optional<XWindowAttributes> Attributes(unsigned long id) const
    {
        if (display == nullptr || id == 0) {
            return std::nullopt;
        }
        XWindowAttributes attributes{};
        Status status = 0;
        const bool clean = WithoutXErrors(
            display, [&] { status = XGetWindowAttributes(display, id, &attributes); });
        if (!clean || status == 0) {
            return std::nullopt;
        }
        return attributes;
    }
};

X11Window::X11Window(unsigned long id) : connection_(std::make_unique<Connection>()), id_(id) {}

// Defined here, where Connection is a complete type.
X11Window::~X11Window() = default;

bool X11Window::Exists() const { return connection_->Attributes(id_).has_value(); }

bool X11Window::IsVisible() const
{
    const auto attributes = connection_->Attributes(id_);
    // IsViewable also requires that the window's ancestors are mapped.
    return attributes && attributes->map_state == IsViewable;
}

QSize X11Window::Size() const
{
    const auto attributes = connection_->Attributes(id_);
    return attributes ? QSize(attributes->width, attributes->height) : QSize();
}

bool X11Window::PutImage(const QImage& image) const
{
    const auto attributes = connection_->Attributes(id_);
    if (!attributes || !HasStandardTrueColour(*attributes) || image.isNull()) {
        return false;
    }
    // 0xAARRGGBB words are exactly the pixels of such a visual, in this machine's byte order.
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    Display* display = connection_->display;
    // The XImage borrows the buffer of pixels, which must therefore outlive it.
    XImage* xImage = XCreateImage(display, attributes->visual, attributes->depth, ZPixmap, 0,
                                  reinterpret_cast<char*>(pixels.bits()), pixels.width(),
                                  pixels.height(), 32, static_cast<int>(pixels.bytesPerLine()));
    if (xImage == nullptr) {
        return false;
    }
    // XCreateImage assumes the server's byte order; naming this machine's lets Xlib swap bytes
    // when the two differ.
    xImage->byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
    // The window may vanish after the attributes were read, so drawing needs the error guard too.
    const bool clean = WithoutXErrors(display, [&] {
        GC gc = XCreateGC(display, id_, 0, nullptr);
        XPutImage(display, id_, gc, xImage, 0, 0, 0, 0, pixels.width(), pixels.height());
        XFreeGC(display, gc);
    });
    // XDestroyImage would otherwise free the buffer as well.
    xImage->data = nullptr;  // the pixels belong to the QImage
    XDestroyImage(xImage);
    return clean;
}

}  // namespace nimbrel::platform
