#pragma once

#include <QImage>
#include <QSize>
#include <memory>

namespace nimbrel::platform {

// A window of the X server by its id, usually one of another program (the preview area). Every
// call survives an id that is not a window or a window destroyed meanwhile: it then answers
// false or an empty size. Without an X server nothing exists.
class X11Window {
public:
    explicit X11Window(unsigned long id);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    bool Exists() const;
    bool IsVisible() const;  // mapped, and every ancestor mapped
    QSize Size() const;

    // Copies the picture into the window at 0,0; false when the window is gone or its visual is
    // not a 24- or 32-bit true-colour one.
    bool PutImage(const QImage& image) const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    unsigned long id_;
};

}  // namespace nimbrel::platform
