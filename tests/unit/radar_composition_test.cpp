/*
 * Checks how a radar frame is put together from its ground, overlays and range ring, and how
 * warning marks are found by their colours. The overlays are encoded as GIFs and decoded again, so
 * they carry a palette and a transparent index as loaded ones do. The fixture holds the settings,
 * the layers and the kinds found so far; a test changes these and calls Compose, which returns the
 * frame and may add to the kinds. Frame 9 is the newest and the one that looks for warnings, while
 * frame 8 stands for the older ones. The search and the label texts are also tested alone.
 */
#include "session/radar_composition.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "session/warning_colours.h"
#include "gif_writer.h"

namespace nimbrel {
namespace {

using platform::GifImage;
using radar_data::EncodeGif;
using radar_data::GifPicture;

const QRgb Red = qRgb(255, 0, 0);
const QRgb ForestGreen = qRgb(34, 139, 34);
const QRgb Ground = qRgb(10, 20, 30);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

// A picture of one colour with a few pixels of others; without `transparent` no transparency.
GifImage Overlay(QSize size, QRgb fill, std::vector<std::pair<QPoint, QRgb>> pixels,
                 std::optional<QRgb> transparent)
{
    // The fill is palette entry 0 and every listed pixel gets an entry of its own, even for a
    // repeated colour. The indices run row by row: in a picture 4 wide, the point (0, 2) is at 2 *
    // 4 + 0 = 8. They are bytes, so the palette can't grow past 256 entries.
    GifPicture picture;
    picture.size = size;
    picture.colours = {fill};
    picture.indices.assign(static_cast<std::size_t>(size.width() * size.height()), 0);
    for (const auto& [at, colour] : pixels) {
        picture.colours.push_back(colour);
        picture.indices[static_cast<std::size_t>(at.y() * size.width() + at.x())] =
            static_cast<uchar>(picture.colours.size() - 1);
    }
    // The transparent colour gets the last entry, and all pixels still at 0 move to it, so the
    // fill is no longer visible anywhere. With two listed pixels the fill is 0, the pixels are 1
    // and 2, and the key is 3. The key keeps its own entry even when it equals the fill.
    if (transparent) {
        picture.colours.push_back(*transparent);
        picture.transparentIndex = static_cast<int>(picture.colours.size() - 1);
        std::replace(picture.indices.begin(), picture.indices.end(), uchar{0},
                     static_cast<uchar>(picture.transparentIndex));
    }
    return *GifImage::Decode(EncodeGif(picture));
}

// In the frames' format.
QImage Filled(QSize size, QRgb colour)
{
    // QImage equality needs the same format as well as the same pixels, so a picture to be
    // compared whole with a frame has to be made in this one.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// With a black key the target stays visible under transparent pixels; with a white key those
// pixels turn black.
struct TransparentCase {
    const char* name;
    QRgb key;            // the colour of the transparent index
    QRgb transparentTo;  // what the target shows where the overlay is transparent
};

class DrawTransparentTest : public testing::TestWithParam<TransparentCase> {};

TEST_P(DrawTransparentTest, LeavesOutTheKeyColourAndTheBottomLeftPixel)
{
    const QSize size(4, 3);
    // In a picture 4 by 3 the point (0, 2) is the bottom-left pixel. It has the same green as (3,
    // 0), so only its place can explain why one is drawn and the other isn't. The point (1, 1) is
    // a transparent one.
    GifImage overlay = Overlay(
        size, Red, {{QPoint(0, 2), ForestGreen}, {QPoint(3, 0), ForestGreen}}, GetParam().key);
    QImage target = Filled(size, Ground);
    ASSERT_TRUE(DrawTransparent(overlay, target));
    EXPECT_EQ(target.pixel(3, 0), ForestGreen);
    EXPECT_EQ(target.pixel(0, 2), Ground);  // the bottom-left pixel never comes through
    EXPECT_EQ(target.pixel(1, 1), GetParam().transparentTo);
}

INSTANTIATE_TEST_SUITE_P(Keys, DrawTransparentTest,
                         testing::Values(TransparentCase{"BlackKey", Black, Ground},
                                         TransparentCase{"WhiteKey", White, Black}),
                         [](const auto& info) { return std::string(info.param.name); });

// The return value tells the caller that nothing was drawn, and the whole target is compared to
// show that it was left alone.
TEST(DrawTransparentTest, AnOverlayWithoutTransparencyIsLeftOut)
{
    GifImage overlay = Overlay({4, 3}, Red, {}, std::nullopt);
    QImage target = Filled({4, 3}, Ground);
    EXPECT_FALSE(DrawTransparent(overlay, target));
    EXPECT_EQ(target, Filled({4, 3}, Ground));
}

TEST(DrawTransparentTest, AnOverlayLowerThanTheTargetKeepsItsOwnCorner)
{
    // The green pixel is the overlay's own bottom-left one, but it lands on row 1 of a target with
    // three rows. It is drawn because the pixel left out is the bottom-left one of the target,
    // here (0, 2).
    GifImage overlay = Overlay({4, 2}, Red, {{QPoint(0, 1), ForestGreen}}, Black);
    QImage target = Filled({4, 3}, Ground);
    ASSERT_TRUE(DrawTransparent(overlay, target));
    EXPECT_EQ(target.pixel(0, 1), ForestGreen);
    EXPECT_EQ(target.pixel(0, 2), Ground);
}

TEST(FillBitmapTest, FillsWithTheColourRedInTheLowestByte)
{
    QImage bitmap = Filled({3, 2}, Black);
    // The lowest byte 0x00 is red, the next, 0x80, is green and 0xFF is blue, the reverse of the
    // order in a QRgb.
    FillBitmap(bitmap, 0x00FF8000);
    EXPECT_EQ(bitmap, Filled({3, 2}, qRgb(0, 0x80, 0xFF)));
}

// The composition with only a warnings layer holding a tornado and a flash flood mark.
class ComposeRadarFrameTest : public testing::Test {
protected:
    ComposeRadarFrameTest()
    {
        // Red is in the lowest byte here: 0x0A, 0x14 and 0x1E are the 10, 20 and 30 of Ground.
        settings.BackgroundColor = 0x001E140A;  // Ground
        // The ring is off so that a frame without layers is plain ground and can be compared
        // whole.
        settings.RangeRingBoxChecked = false;
        layers.Loaded(RadarLayer::Warnings) = true;
        layers.RadarGifImages[GifSlotOf(RadarLayer::Warnings)] = Overlay(
            {600, 550}, Black, {{QPoint(10, 10), Red}, {QPoint(20, 20), ForestGreen}}, Black);
    }

    // The kinds found are passed on from call to call and not cleared here; a test that needs a
    // fresh start has to reset them itself.
    QImage Compose(int n) { return ComposeRadarFrame(n, layers, settings, detected); }

    Settings settings;
    RadarLayers layers;
    WarningKinds detected;
};

TEST_F(ComposeRadarFrameTest, TheNewestFrameFindsTheWarningsAndDrawsThem)
{
    const QImage frame = Compose(9);
    EXPECT_TRUE(detected.Tornado);
    EXPECT_TRUE(detected.FlashFlood);
    EXPECT_FALSE(detected.SevereThunderstorm || detected.Marine);
    EXPECT_EQ(frame.pixel(10, 10), Red);
    // The point lies on a transparent part of the overlay, so the background colour shows.
    EXPECT_EQ(frame.pixel(100, 100), Ground);
}

TEST_F(ComposeRadarFrameTest, OlderFramesAndSwitchedOffTextFindNothing)
{
    // Only the effect on the kinds matters, so the frame is dropped. Nothing is found here, which
    // lets the same member serve for the second half of the test.
    Compose(8);
    EXPECT_FALSE(detected.Any());
    settings.WarningsTextBoxChecked = false;
    Compose(9);
    EXPECT_FALSE(detected.Any());
}

TEST_F(ComposeRadarFrameTest, TheNewestFrameFindsOnlyTheMarksDrawnOnItsPixels)
{
    const QRgb Yellow = qRgb(255, 255, 0);
    struct Case {
        const char* name;
        GifImage warnings;
        WarningKinds expected;
    };
    // The frame is 600 by 550, so (0, 549) is its bottom-left pixel and is never drawn, while
    // (650, 10) and (10, 580) lie past its right and lower edges. A transparent red must not count
    // as a tornado, though the yellow mark beside it is found. In the smaller picture (0, 199) is
    // a corner of the overlay but not of the frame, so it is drawn and found.
    const Case cases[] = {
        {"only on the bottom-left pixel",
         Overlay({600, 550}, Black, {{QPoint(0, 549), Red}}, Black),
         {}},
        {"only beyond the frame",
         Overlay({700, 600}, Black, {{QPoint(650, 10), Red}, {QPoint(10, 580), Red}}, Black),
         {}},
        {"red as the transparent colour",
         Overlay({600, 550}, Black, {{QPoint(5, 5), Yellow}}, Red),
         {false, true, false, false}},
        {"a smaller picture's bottom-left pixel",
         Overlay({300, 200}, Black, {{QPoint(0, 199), Red}}, Black),
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        layers.RadarGifImages[GifSlotOf(RadarLayer::Warnings)] = c.warnings;
        // Found kinds stay set, so without this reset the yellow mark of the third case would
        // still count in the fourth.
        detected = {};
        Compose(9);
        EXPECT_EQ(detected.Tornado, c.expected.Tornado) << c.name;
        EXPECT_EQ(detected.SevereThunderstorm, c.expected.SevereThunderstorm) << c.name;
        EXPECT_FALSE(detected.Marine || detected.FlashFlood) << c.name;
    }
}

TEST_F(ComposeRadarFrameTest, FoundKindsStayFound)
{
    // Marine has no mark in the picture, so it can only be left from before the call; the tornado
    // is added to it.
    detected.Marine = true;
    Compose(9);
    EXPECT_TRUE(detected.Marine && detected.Tornado);
}

TEST_F(ComposeRadarFrameTest, WarningsNotDrawnAreStillFound)
{
    // This switch governs the drawing alone. The search can't rely on the finished frame, which
    // shows plain ground where the mark would be.
    settings.WarningsBoxChecked = false;
    const QImage frame = Compose(9);
    EXPECT_TRUE(detected.Tornado);
    EXPECT_EQ(frame.pixel(10, 10), Ground);
}

TEST_F(ComposeRadarFrameTest, AnUnloadedLayerIsNotDrawn)
{
    // The picture stays in its slot; the loaded flag alone keeps it from being drawn and searched.
    layers.Loaded(RadarLayer::Warnings) = false;
    EXPECT_EQ(Compose(9), Filled({600, 550}, Ground));
    EXPECT_FALSE(detected.Any());
}

TEST_F(ComposeRadarFrameTest, TheRangeRingSettingAddsTheDots)
{
    settings.RangeRingBoxChecked = true;
    // The point (300, 275) is the middle of the 600 by 550 frame.
    EXPECT_EQ(Compose(9).pixel(300, 275), White);
}

TEST_F(ComposeRadarFrameTest, TheTopographyIsTheGround)
{
    layers.Loaded(RadarLayer::Topo) = true;
    layers.RadarJpegImage = Filled({600, 550}, ForestGreen);
    EXPECT_EQ(Compose(8).pixel(5, 5), ForestGreen);
    // The picture is still set, but without its loaded flag the background colour is the ground
    // again.
    layers.Loaded(RadarLayer::Topo) = false;
    EXPECT_EQ(Compose(8).pixel(5, 5), Ground);
}

// A picture whose every pixel tells where it is.
QImage Gradient(QSize size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Red and green hold x and y modulo 256, and blue holds how often each went past 256.
            // The point (300, 257) gives 44, 1 and 16 + 1 = 17. Colours stay unique while both
            // sides are at most 4096, so a shifted or scaled copy can't pass.
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
        }
    }
    return image;
}

TEST_F(ComposeRadarFrameTest, TheTopographyOfAnySizeLiesOnBlackFromTheTopLeftCorner)
{
    // The warnings layer is taken away so that the topography alone makes up the frame.
    layers.Loaded(RadarLayer::Warnings) = false;
    layers.Loaded(RadarLayer::Topo) = true;
    // One picture is smaller than the frame and one larger, in formats of different depth, so
    // filling up, cutting off and converting are all exercised.
    for (const QImage& topography : {Gradient({300, 200}, QImage::Format_RGB888),
                                     Gradient({700, 600}, QImage::Format_RGB32)}) {
        layers.RadarJpegImage = topography;
        // Black and not Ground is the base: where a small topography ends, the background colour
        // must not show.
        QImage painted = Filled({600, 550}, Black);
        // The painter is a temporary that ends with this statement, so the picture is complete
        // before it is compared.
        QPainter(&painted).drawImage(0, 0, topography);
        EXPECT_EQ(Compose(8), painted) << topography.width();
    }
}

struct WarningCase {
    const char* name;
    std::vector<std::pair<QPoint, QRgb>> pixels;
    WarningKinds expected;
};

class GetWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(GetWarningTest, MatchesTheMarksExactly)
{
    // In a picture 5 by 4 the bottom-left pixel is (0, 3), the one place where a mark doesn't
    // count.
    QImage picture = Filled({5, 4}, Black);
    for (const auto& [at, colour] : GetParam().pixels) {
        picture.setPixel(at, colour);
    }
    const WarningKinds found = GetWarning(picture);
    EXPECT_EQ(found.Tornado, GetParam().expected.Tornado);
    EXPECT_EQ(found.SevereThunderstorm, GetParam().expected.SevereThunderstorm);
    EXPECT_EQ(found.Marine, GetParam().expected.Marine);
    EXPECT_EQ(found.FlashFlood, GetParam().expected.FlashFlood);
}

// One step of blue is enough to miss red. Marks in the top-left and bottom-right corners and right
// above the bottom-left one count, so the exception is that single pixel. The expected flags stand
// in the order tornado, severe thunderstorm, marine, flash flood.
INSTANTIATE_TEST_SUITE_P(
    Pictures, GetWarningTest,
    testing::Values(WarningCase{"TornadoAndFlood",
                                {{QPoint(1, 1), Red}, {QPoint(4, 3), ForestGreen}},
                                {true, false, false, true}},
                    WarningCase{"OnlyTheBottomLeftCorner", {{QPoint(0, 3), Red}}, {}},
                    WarningCase{"AlmostRed", {{QPoint(2, 2), qRgb(255, 0, 1)}}, {}},
                    WarningCase{
                        "Marine", {{QPoint(0, 0), qRgb(255, 165, 0)}}, {false, false, true, false}},
                    WarningCase{"SevereAboveTheCorner",
                                {{QPoint(0, 2), qRgb(255, 255, 0)}},
                                {false, true, false, false}},
                    WarningCase{"Nothing", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WarningLabelTextsTest, ListsTheKindsFoundInTheirOrderWithTheirColours)
{
    WarningKinds kinds;
    // The kinds are set in another order than the labels are expected in, so the order must come
    // from WarningLabelTexts.
    kinds.Tornado = true;
    kinds.FlashFlood = true;
    kinds.Marine = true;
    const std::vector<WarningLabelText> labels = WarningLabelTexts(kinds);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, QStringLiteral("TORNADO WARNING"));
    EXPECT_EQ(labels[0].colour, 255u);
    EXPECT_EQ(labels[1].text, QStringLiteral("Marine Warning"));
    // Read with red in the lowest byte, 42495 is 165 * 256 + 255: red 255 and green 165, the
    // colour of the marine mark. The flash flood label's 139 is a dark red, though its mark is
    // green.
    EXPECT_EQ(labels[1].colour, 42495u);
    EXPECT_EQ(labels[2].text, QStringLiteral("Flash Flood Warning"));
    EXPECT_EQ(labels[2].colour, 139u);
    kinds = {};
    kinds.SevereThunderstorm = true;
    ASSERT_EQ(WarningLabelTexts(kinds).size(), 1u);
    EXPECT_EQ(WarningLabelTexts(kinds)[0].text, QStringLiteral("Severe Thunderstorm Warning"));
    EXPECT_EQ(WarningLabelTexts(kinds)[0].colour, 65535u);
    EXPECT_TRUE(WarningLabelTexts({}).empty());
}

}  // namespace
}  // namespace nimbrel
