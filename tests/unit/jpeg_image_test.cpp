/*
 * Encodes small pictures in memory and checks what DecodeJpeg makes of them: the pixel format,
 * approximate colours, the size limits and the refusal of damaged data. Halves() is the source of
 * the valid pictures and of the truncated ones, and Plain() supplies those where only the size
 * matters. A failed decode must give no picture, not a partial one.
 */
#include "platform/jpeg_image.h"

#include <gtest/gtest.h>

#include "jpeg_writer.h"

namespace nimbrel::platform {
namespace {

using radar_data::EncodeJpeg;

// Red on the left, blue from x = 32 on, so a swap of sides or of colour channels shows.
QImage Halves()
{
    QImage image(64, 32, QImage::Format_RGB888);
    image.fill(qRgb(200, 30, 30));
    for (int y = 0; y < 32; ++y) {
        for (int x = 32; x < 64; ++x) {
            image.setPixel(x, y, qRgb(20, 40, 220));
        }
    }
    return image;
}

// JPEG is lossy, so colours are compared with a tolerance: each channel may be off by at most 11.
// Alpha is not compared.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
           std::abs(qBlue(a) - qBlue(b)) < 12;
}

TEST(JpegImageTest, DecodesStraightToTheScreensFormat)
{
    const std::optional<QImage> image = DecodeJpeg(EncodeJpeg(Halves(), 95));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(64, 32));
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    // Both samples lie well away from the colour edge at x = 32, where compression may blend the
    // halves.
    EXPECT_TRUE(Near(image->pixel(8, 16), qRgb(200, 30, 30)));
    EXPECT_TRUE(Near(image->pixel(56, 16), qRgb(20, 40, 220)));
    // Reads the raw memory because pixel() reports an RGB32 pixel as opaque whatever its top byte
    // holds.
    const QRgb stored = reinterpret_cast<const QRgb*>(image->constScanLine(16))[8];
    EXPECT_EQ(qAlpha(stored), 255) << "opaque as the format asks";
}

TEST(JpegImageTest, GreyPictureComesOutInRgb)
{
    const QImage grey = Halves().convertToFormat(QImage::Format_Grayscale8);
    const std::optional<QImage> image = DecodeJpeg(EncodeJpeg(grey));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
}

struct DamageCase {
    const char* name;
    QByteArray bytes;
};

QByteArray Sample() { return EncodeJpeg(Halves()); }

QByteArray Plain(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::gray);
    return EncodeJpeg(image);
}

// The scan data overwritten with bytes that no Huffman table decodes.
QByteArray Scrambled()
{
    QByteArray bytes = Sample();
    for (qsizetype i = bytes.size() - 200; i < bytes.size() - 2; ++i) {
        bytes[i] = static_cast<char>(0xFF);
        bytes[i + 1] = static_cast<char>(0xC4);
    }
    return bytes;
}

class JpegDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(JpegDamageTest, FailsWithoutAPicture)
{
    EXPECT_EQ(DecodeJpeg(GetParam().bytes), std::nullopt);
}

// The last two rows exceed one limit by a single pixel and keep the other side small, so each
// limit is tested alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, JpegDamageTest,
    testing::Values(DamageCase{"Empty", QByteArray()}, DamageCase{"HeaderOnly", Sample().left(20)},
                    DamageCase{"CutInTheScan", Sample().left(Sample().size() / 2)},
                    DamageCase{"Scrambled", Scrambled()},
                    DamageCase{"ErrorPage", "<html><body>Not Found</body></html>"},
                    DamageCase{"WiderThan1200", Plain(1201, 8)},
                    DamageCase{"HigherThan1100", Plain(8, 1101)}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(JpegImageTest, PictureOfTheLimitsStillDecodes)
{
    // Both limits are inclusive, even when reached together.
    EXPECT_TRUE(DecodeJpeg(Plain(1200, 1100)).has_value());
}

}  // namespace
}  // namespace nimbrel::platform
