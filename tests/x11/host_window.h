#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <functional>

namespace nimbrel::testing_support {

// A window of another toolkit's kind for the program to draw into: nothing of ours paints it.
class HostWindow {
public:
    explicit HostWindow(const QRect& geometry)
    {
        window_.setGeometry(geometry);
        window_.create();
    }

    qint64 Id() const { return static_cast<qint64>(window_.winId()); }
    QWindow& Window() { return window_; }

    // What the X server shows inside the window.
    QImage Content() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(window_.winId()).toImage();
    }

private:
    QWindow window_;
};

// The pixels of the kind.
inline int CountPixels(const QImage& image, const std::function<bool(const QColor&)>& kind)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += kind(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

inline int CountColour(const QImage& image, const QColor& colour)
{
    return CountPixels(image, [&colour](const QColor& pixel) { return pixel == colour; });
}

// The smallest rectangle that holds every pixel of the kind.
inline QRect BoundsOf(const QImage& image, const std::function<bool(QRgb)>& kind)
{
    QRect bounds;
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (kind(line[x])) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// More than half of the picture has the colour.
inline bool MostlyColour(const QImage& image, const QColor& colour)
{
    return !image.isNull() && CountColour(image, colour) > image.width() * image.height() / 2;
}

}  // namespace nimbrel::testing_support
