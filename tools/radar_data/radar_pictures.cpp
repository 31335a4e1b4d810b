/*
 * Draws made-up radar maps in memory and encodes them, the terrain as JPEG and the other layers as
 * GIF. The layers start as a black 600 x 550 image, are drawn on, and go through Gif, which hands
 * black on as the transparent colour. Random positions come from a seed run through Next, so the
 * same seed and step give the same picture. RadarImage and WarningsGif shift their moving shapes
 * by the same 8 pixels right and 4 up per step, which keeps storms and warnings together.
 */
#include "radar_pictures.h"

#include <QPainter>
#include <QPolygon>
#include <array>

#include "gif_writer.h"
#include "jpeg_writer.h"
#include "pixel_digits.h"

namespace nimbrel::radar_data {

namespace {

constexpr QRgb Transparent = 0x000000;

// The NWS reflectivity scale, weakest first.
constexpr std::array<QRgb, 12> Reflectivity{0x04E9E7, 0x019FF4, 0x0300F4, 0x02FD02,
                                            0x01C501, 0x008E00, 0xFDF802, 0xE5BC00,
                                            0xFD9500, 0xFD0000, 0xD40000, 0xBC0000};

// The warning colours the display looks for.
constexpr QRgb TornadoRed = 0xFF0000;
constexpr QRgb SevereYellow = 0xFFFF00;
constexpr QRgb MarineOrange = 0xFFA500;
constexpr QRgb FloodGreen = 0x228B22;

QImage Blank()
{
    QImage image(RadarPictureSize, QImage::Format_RGB32);
    image.fill(Transparent);
    return image;
}

// Exact colours only: the GIFs must keep few colours and the warning colours must stay exact.
struct Painter : QPainter {
    explicit Painter(QImage* image) : QPainter(image) { setRenderHint(Antialiasing, false); }
};

QByteArray Gif(const QImage& image) { return EncodeGif(Palettize(image, Transparent)); }

// A small deterministic sequence, so that every run draws the same map for a site.
unsigned Next(unsigned& state)
{
    // Unsigned arithmetic wraps, so the state may overflow freely. The result takes bits 16 to 30,
    // because the low bits of such a generator repeat after short periods; it lies in 0 to 32767.
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
}

QPoint RandomPoint(unsigned& state)
{
    // Braces evaluate from left to right, so x takes the first number and y the second. The limits
    // repeat RadarPictureSize and must change with it.
    return {static_cast<int>(Next(state) % 600), static_cast<int>(Next(state) % 550)};
}

void DrawLines(QImage& image, unsigned seed, QRgb colour, int count, int width)
{
    Painter painter(&image);
    painter.setPen(QPen(QColor::fromRgb(colour), width));
    unsigned state = seed;
    for (int i = 0; i < count; ++i) {
        painter.drawLine(RandomPoint(state), RandomPoint(state));
    }
}

void DrawCities(QImage& image, unsigned seed)
{
    unsigned state = seed;
    for (int i = 0; i < 12; ++i) {
        const QPoint at = RandomPoint(state);
        for (int y = -2; y <= 2; ++y) {
            for (int x = -2; x <= 2; ++x) {
                // A centre may fall on the border, such as (0, 0), where part of the 5 x 5 square
                // lies outside the image.
                if (image.rect().contains(at + QPoint(x, y))) {
                    image.setPixel(at + QPoint(x, y), 0xFFFFFF);
                }
            }
        }
    }
}

void DrawRangeRing(QImage& image)
{
    Painter painter(&image);
    painter.setPen(QPen(QColor::fromRgb(0xC0C0C0), 1));
    painter.drawEllipse(QPoint(300, 275), 250, 250);
}

void DrawCell(Painter& painter, QPoint centre, int radius)
{
    painter.setPen(Qt::NoPen);
    // The weakest level is drawn first and widest, and each stronger one covers its middle. With
    // radius 30 the radii run 30, 28, 25 and so on down to 3.
    for (std::size_t level = 0; level < Reflectivity.size(); ++level) {
        const int r =
            radius - static_cast<int>(level) * radius / static_cast<int>(Reflectivity.size());
        painter.setBrush(QColor::fromRgb(Reflectivity[level]));
        painter.drawEllipse(centre, r, r * 2 / 3);
    }
}

QPolygon Box(QPoint corner, int width, int height)
{
    return QPolygon({corner, corner + QPoint(width, 10), corner + QPoint(width - 10, height),
                     corner + QPoint(-5, height - 5)});
}

}  // namespace

const std::array<QRgb, 12>& ReflectivityColours() { return Reflectivity; }

QImage TopoImage(unsigned seed)
{
    QImage image(RadarPictureSize, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The height runs from 0 to 159 and then starts again, which gives slanted bands. At
            // (10, 20) with seed 0 it is 130, so the pixel becomes (125, 133, 72). Seeds that are
            // equal modulo 97 give the same terrain.
            const int height = (x * 3 + y * 5 + static_cast<int>(seed % 97) * 7) % 160;
            image.setPixel(x, y, qRgb(60 + height / 2, 90 + height / 3, 40 + height / 4));
        }
    }
    return image;
}

QByteArray TopoJpeg(unsigned seed) { return EncodeJpeg(TopoImage(seed)); }

QImage OverlayImage(Overlay overlay, unsigned seed)
{
    QImage image = Blank();
    // Each random layer starts from a seed of its own; with the same one, the rivers would run
    // along the first county lines.
    switch (overlay) {
        case Overlay::County:
            DrawLines(image, seed, 0x808080, 30, 1);
            break;
        case Overlay::Rivers:
            DrawLines(image, seed + 1, 0x3070FF, 8, 2);
            break;
        case Overlay::Highways:
            DrawLines(image, seed + 2, 0xA00000, 10, 2);
            break;
        case Overlay::Cities:
            DrawCities(image, seed + 3);
            break;
        case Overlay::RangeRing:
            DrawRangeRing(image);
            break;
    }
    return image;
}

QByteArray OverlayGif(Overlay overlay, unsigned seed) { return Gif(OverlayImage(overlay, seed)); }

QImage RadarImage(int step, unsigned seed)
{
    QImage image = Blank();
    Painter painter(&image);
    unsigned state = seed;
    for (int cell = 0; cell < 4; ++cell) {
        // Each cell takes three numbers from the sequence whatever the step, so its start and
        // radius (30 to 79) stay the same and only the shift moves it: by step 11, 88 pixels right
        // and 44 up.
        const QPoint start = RandomPoint(state);
        const int radius = 30 + static_cast<int>(Next(state) % 50);
        DrawCell(painter, start + QPoint(step * 8, -step * 4), radius);
    }
    painter.end();
    return image;
}

QByteArray RadarGif(int step, unsigned seed) { return Gif(RadarImage(step, seed)); }

QByteArray LegendGif(const QDateTime& utc)
{
    QImage image = Blank();
    for (std::size_t level = 0; level < Reflectivity.size(); ++level) {
        // Twelve blocks of 20 pixels fill x = 20 to 259. Their 15 rows match the height of the
        // time beside them, 5 font pixels at scale 3.
        const int left = 20 + static_cast<int>(level) * 20;
        for (int y = 520; y < 535; ++y) {
            for (int x = left; x < left + 20; ++x) {
                image.setPixel(x, y, Reflectivity[level]);
            }
        }
    }
    const QString time = utc.toString(QStringLiteral("MM/dd/yyyy hh:mm")) + QStringLiteral(" UTC");
    DrawPixelText(image, QPoint(300, 520), time, 0xFFFFFF, 3);
    return Gif(image);
}

QByteArray WarningsGif(int step, bool tornado)
{
    QImage image = Blank();
    Painter painter(&image);
    // Outlines only, so that the radar image shows through the areas.
    painter.setBrush(Qt::NoBrush);
    const std::array<std::pair<QRgb, QPolygon>, 3> areas{{
        {SevereYellow, Box(QPoint(100 + step * 8, 300 - step * 4), 120, 80)},
        {MarineOrange, Box(QPoint(420, 420), 150, 90)},
        {FloodGreen, Box(QPoint(60, 80), 90, 110)},
    }};
    for (const auto& [colour, area] : areas) {
        painter.setPen(QPen(QColor::fromRgb(colour), 2));
        painter.drawPolygon(area);
    }
    if (tornado) {
        painter.setPen(QPen(QColor::fromRgb(TornadoRed), 2));
        painter.drawPolygon(Box(QPoint(260 + step * 8, 200 - step * 4), 60, 50));
    }
    painter.end();
    return Gif(image);
}

}  // namespace nimbrel::radar_data
