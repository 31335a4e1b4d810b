#include <gtest/gtest.h>

#include <array>

#include "gif_writer.h"
#include "platform/gif_image.h"

namespace nimbrel::platform {
namespace {

using radar_data::EncodeGif;
using radar_data::GifPicture;

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Ground = 0xFF0A141E;

// The ways the radar composition draws a layer.
enum class Way { Plain, KeyedOnBlackBesideTheCorner, KeyedOnTheKey };

void Draw(Way way, const GifImage& image, QRgb key, QImage& target)
{
    if (way == Way::Plain) {
        image.DrawOn(target);
    } else if (way == Way::KeyedOnBlackBesideTheCorner) {
        image.DrawKeyedOn(target, key, Black, QPoint(0, target.height() - 1));
    } else {
        image.DrawKeyedOn(target, key, key);
    }
}

// The picture's colour at a point of the screen; nothing where it is transparent or absent.
std::optional<QRgb> Shown(const GifPicture& picture, QPoint point)
{
    const QPoint in = point - picture.at;
    if (!QRect(QPoint(0, 0), picture.size).contains(in)) {
        return std::nullopt;
    }
    const int index =
        picture.indices[static_cast<std::size_t>(in.y() * picture.size.width() + in.x())];
    if (index == picture.transparentIndex) {
        return std::nullopt;
    }
    return picture.colours[static_cast<std::size_t>(index)];
}

// What the way puts at a point of the screen, found pixel by pixel from the picture as written.
std::optional<QRgb> Expected(Way way, const GifPicture& picture, QRgb key, QPoint point,
                             QPoint corner)
{
    const std::optional<QRgb> shown = Shown(picture, point);
    if (way == Way::Plain) {
        return shown;
    }
    const QRgb colour = shown.value_or(way == Way::KeyedOnTheKey ? key : Black);
    const bool leftOut = way == Way::KeyedOnBlackBesideTheCorner && point == corner;
    return colour == key || leftOut ? std::nullopt : std::optional(colour);
}

// The target after the way, found pixel by pixel.
QImage Reference(Way way, const GifPicture& picture, QRgb key, QImage target)
{
    const QSize screen = picture.screen.isEmpty() ? picture.size : picture.screen;
    const QRect area = QRect(QPoint(0, 0), screen).intersected(target.rect());
    const QPoint corner(0, target.height() - 1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (const auto colour = Expected(way, picture, key, QPoint(x, y), corner)) {
                target.setPixel(x, y, *colour);
            }
        }
    }
    return target;
}

struct DrawingCase {
    const char* name;
    GifPicture picture;  // with a transparent index
};

// 37 x 3 on black: single pixels at the ends of runs of eight and in the bottom-left corner of a
// lower target, and a long run of red.
GifPicture OddWidthRuns()
{
    GifPicture picture;
    picture.size = QSize(37, 3);
    picture.colours = {Black, Red, Green};
    picture.transparentIndex = 0;
    picture.indices.assign(37 * 3, 0);
    for (const int at : {0, 7, 8, 15, 16, 31, 36, 37, 37 + 9, 74 + 32, 74 + 36}) {
        picture.indices[static_cast<std::size_t>(at)] = 2;
    }
    std::fill_n(picture.indices.begin() + 37 + 10, 17, uchar{1});
    return picture;
}

// White is the key twice: the transparent entry and an opaque one that fills most of the picture.
GifPicture KeyTwiceInTheColourMap()
{
    GifPicture picture = OddWidthRuns();
    picture.colours = {Red, White, Green, White};
    picture.transparentIndex = 3;
    constexpr std::array<uchar, 3> renumbered{1, 0, 2};
    for (uchar& index : picture.indices) {
        index = renumbered[index];
    }
    std::fill_n(picture.indices.begin() + 3, 20, uchar{3});
    return picture;
}

// An 11 x 3 picture at (6, 2) of a 29 x 7 screen, keyed on white.
GifPicture PictureWithinALargerScreen()
{
    GifPicture picture;
    picture.size = QSize(11, 3);
    picture.screen = QSize(29, 7);
    picture.at = QPoint(6, 2);
    picture.colours = {Green, Red, White};
    picture.transparentIndex = 2;
    picture.indices.assign(11 * 3, 2);
    for (const int at : {0, 5, 10, 11, 21, 22, 32}) {
        picture.indices[static_cast<std::size_t>(at)] = static_cast<uchar>(at % 2);
    }
    return picture;
}

class GifDrawingTest : public testing::TestWithParam<DrawingCase> {};

TEST_P(GifDrawingTest, EveryWayOnEveryTargetMatchesThePixelByPixelDrawing)
{
    const GifPicture& picture = GetParam().picture;
    const std::optional<GifImage> image = GifImage::Decode(EncodeGif(picture));
    ASSERT_TRUE(image.has_value());
    const QRgb key = picture.colours[static_cast<std::size_t>(picture.transparentIndex)];
    for (const QSize size : {image->Size() - QSize(5, 1), image->Size() + QSize(6, 2)}) {
        for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
            for (const Way way :
                 {Way::Plain, Way::KeyedOnBlackBesideTheCorner, Way::KeyedOnTheKey}) {
                SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", format "
                                                << format << ", width " << size.width());
                QImage target(size, format);
                target.fill(Ground);
                const QImage expected = Reference(way, picture, key, target);
                Draw(way, *image, key, target);
                EXPECT_EQ(target, expected);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GifDrawingTest,
    testing::Values(DrawingCase{"OddWidthRuns", OddWidthRuns()},
                    DrawingCase{"KeyTwiceInTheColourMap", KeyTwiceInTheColourMap()},
                    DrawingCase{"PictureWithinALargerScreen", PictureWithinALargerScreen()}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a transparent index: the background needs an index of its own outside the frame.
GifPicture OpaqueWithinALargerScreen(int colourCount)
{
    GifPicture picture = PictureWithinALargerScreen();
    picture.transparentIndex = -1;
    picture.colours.resize(static_cast<std::size_t>(colourCount), Red);
    return picture;
}

GifPicture ReachingPastTheScreen()
{
    GifPicture picture = OpaqueWithinALargerScreen(3);
    picture.screen = QSize(13, 4);
    return picture;
}

TEST(GifIndexedImageTest, ShowsWhatTheThirtyTwoBitPictureShows)
{
    const DrawingCase cases[] = {
        {"transparent index", OddWidthRuns()},
        {"transparent index outside the frame", PictureWithinALargerScreen()},
        {"an index added for the background", OpaqueWithinALargerScreen(3)},
        {"a full colour map", OpaqueWithinALargerScreen(256)},
        {"a frame reaching past the screen", ReachingPastTheScreen()},
    };
    for (const DrawingCase& c : cases) {
        const std::optional<GifImage> image = GifImage::Decode(EncodeGif(c.picture));
        ASSERT_TRUE(image.has_value()) << c.name;
        const QImage indexed = image->ToIndexedImage(Ground);
        EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), image->ToImage(Ground)) << c.name;
        const bool tableHasRoom = c.picture.colours.size() < 256 || c.picture.transparentIndex >= 0;
        EXPECT_EQ(indexed.format() == QImage::Format_Indexed8, tableHasRoom) << c.name;
    }
}

}  // namespace
}  // namespace nimbrel::platform
