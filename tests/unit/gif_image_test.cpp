#include "platform/gif_image.h"

#include <gtest/gtest.h>

#include "gif_writer.h"

namespace nimbrel::platform {
namespace {

using radar_data::EncodeGif;
using radar_data::GifPicture;

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Grey = 0xFF808080;

// 3 x 2: red, green, transparent / transparent, green, red. Entry 3 (blue) is unused and entry 4
// repeats green.
GifPicture Sample()
{
    GifPicture picture;
    picture.size = QSize(3, 2);
    picture.colours = {Red, Green, Black, Blue, Green};
    picture.indices = {0, 1, 2, 2, 4, 0};
    picture.transparentIndex = 2;
    return picture;
}

QImage Drawn(const GifImage& image, QRgb ground)
{
    QImage target(image.Size(), QImage::Format_RGB888);
    target.fill(ground);
    image.DrawOn(target);
    return target;
}

TEST(GifImageTest, DrawsTheFirstFrameLeavingTransparentPixelsAlone)
{
    const std::optional<GifImage> image = GifImage::Decode(EncodeGif(Sample()));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Size(), QSize(3, 2));
    EXPECT_EQ(image->TransparentColour(), Black);
    const QImage drawn = Drawn(*image, Grey);
    EXPECT_EQ(drawn.format(), QImage::Format_RGB888);
    const std::array<QRgb, 6> expected{Red, Green, Grey, Grey, Green, Red};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(drawn.pixel(i % 3, i / 3), expected[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(image->ToImage(Blue).pixel(2, 0), Blue);
}

TEST(GifImageTest, WithoutTransparencyEveryPixelIsDrawn)
{
    GifPicture picture = Sample();
    picture.transparentIndex = -1;
    picture.gif87 = true;
    const std::optional<GifImage> image = GifImage::Decode(EncodeGif(picture));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->TransparentColour(), std::nullopt);
    EXPECT_EQ(Drawn(*image, Grey).pixel(2, 0), Black);
}

// Two colours, red and white, and code size 8: the pixels are index 1 and index 200.
TEST(GifImageTest, AnIndexBeyondAShortColourMapDrawsBlack)
{
    const QByteArray bytes = QByteArray::fromHex(
        "47494638396102000100800000"  // GIF89a, a screen of 2 x 1 with a colour map of two
        "ff0000ffffff"                // red, white
        "2c000000000200010000"        // the frame, the whole screen
        "08050003200b0800"            // code size 8; the codes clear, 1, 200, end
        "3b");
    const std::optional<GifImage> image = GifImage::Decode(bytes);
    ASSERT_TRUE(image);
    const QImage drawn = Drawn(*image, Grey);
    EXPECT_EQ(drawn.pixel(0, 0), 0xFFFFFFFF);
    EXPECT_EQ(drawn.pixel(1, 0), Black);
}

TEST(GifImageTest, SignatureInLowerCaseDecodes)
{
    QByteArray bytes = EncodeGif(Sample());
    bytes.replace(0, 3, "gif");
    EXPECT_TRUE(GifImage::Decode(bytes).has_value());
}

TEST(GifImageTest, OptimizingTheColourMapKeepsThePicture)
{
    std::optional<GifImage> image = GifImage::Decode(EncodeGif(Sample()));
    ASSERT_TRUE(image.has_value());
    const QImage before = Drawn(*image, Grey);
    const int coloursBefore = image->ColourCount();
    image->OptimizeColorMap();
    EXPECT_EQ(Drawn(*image, Grey), before);
    EXPECT_EQ(image->TransparentColour(), Black);
    EXPECT_EQ(image->ColourCount(), 3);  // red, green and the transparent black
    EXPECT_LT(image->ColourCount(), coloursBefore);
}

TEST(GifImageTest, TransparentColourIsNeverMergedWithAnOpaqueTwin)
{
    GifPicture picture = Sample();
    picture.colours[3] = Black;  // an opaque black beside the transparent one
    picture.indices[2] = 3;
    std::optional<GifImage> image = GifImage::Decode(EncodeGif(picture));
    ASSERT_TRUE(image.has_value());
    const QImage before = Drawn(*image, Grey);
    image->OptimizeColorMap();
    EXPECT_EQ(Drawn(*image, Grey), before);
    EXPECT_EQ(before.pixel(2, 0), Black);
    EXPECT_EQ(before.pixel(0, 1), Grey);
}

struct DamageCase {
    const char* name;
    QByteArray bytes;
};

QByteArray Cut(qsizetype keep) { return EncodeGif(Sample()).left(keep); }

QByteArray Wide(int width, int height)
{
    GifPicture picture;
    picture.size = QSize(width, height);
    picture.colours = {Red, Green};
    picture.indices.assign(static_cast<std::size_t>(width) * height, 1);
    return EncodeGif(picture);
}

// The logical screen of a real file claims 65535 x 65535.
QByteArray HugeScreen()
{
    QByteArray bytes = EncodeGif(Sample());
    bytes.replace(6, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    return bytes;
}

class GifDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(GifDamageTest, FailsWithoutAPicture)
{
    EXPECT_EQ(GifImage::Decode(GetParam().bytes), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GifDamageTest,
    testing::Values(DamageCase{"Empty", QByteArray()}, DamageCase{"SignatureOnly", Cut(6)},
                    DamageCase{"ScreenOnly", Cut(13)},
                    DamageCase{"CutInThePixels", Cut(EncodeGif(Sample()).size() - 4)},
                    DamageCase{"ErrorPage", "<html><body>Not Found</body></html>"},
                    DamageCase{"WiderThan1200", Wide(1201, 1)},
                    DamageCase{"HigherThan1100", Wide(1, 1101)},
                    DamageCase{"HugeScreen", HugeScreen()}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(GifImageTest, PictureOfTheLimitsStillDecodes)
{
    EXPECT_TRUE(GifImage::Decode(Wide(1200, 1100)).has_value());
}

// A 600 x 550 two-colour GIF whose pixel data are `bytes` of LZW clear codes (3-bit codes of
// minimum code size 2) and then the codes of `pixels`; each clear code costs the decoder a reset
// of its tables and yields nothing.
QByteArray ClearCodes(qsizetype bytes, const QByteArray& pixels = {})
{
    QByteArray gif("GIF89a");
    gif += QByteArray("\x58\x02\x26\x02\x80\x00\x00", 7);  // 600 x 550, 2 colours
    gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif += QByteArray("\x2C\x00\x00\x00\x00\x58\x02\x26\x02\x00\x02", 11);
    QByteArray data;
    while (data.size() < bytes) {
        data += QByteArray("\x24\x49\x92", 3);  // eight clear codes
    }
    data += pixels;
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += QByteArray("\x00\x3B", 2);
    return gif;
}

TEST(GifImageTest, APictureOfClearCodesIsRefusedLikeOneTooLarge)
{
    EXPECT_EQ(GifImage::Decode(ClearCodes(3 * 1024 * 1024)), std::nullopt);
}

// Noise in 256 colours is the most an honest encoder writes per pixel.
TEST(GifImageTest, AnHonestPictureOfNoiseIsWithinTheDecodeBudget)
{
    GifPicture noise;
    noise.size = QSize(600, 550);
    for (int i = 0; i < 256; ++i) {
        noise.colours.push_back(qRgb(i, 255 - i, i / 2));
    }
    std::uint32_t state = 12345;
    for (int i = 0; i < 600 * 550; ++i) {
        state = state * 1664525U + 1013904223U;
        noise.indices.push_back(static_cast<uchar>(state >> 24));
    }
    const QByteArray bytes = EncodeGif(noise);
    ASSERT_GT(bytes.size(), 600 * 550) << "noise does not compress";
    const std::optional<GifImage> decoded = GifImage::Decode(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Size(), QSize(600, 550));
}

}  // namespace
}  // namespace nimbrel::platform
