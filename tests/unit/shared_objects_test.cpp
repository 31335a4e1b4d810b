#include "startup/shared_objects.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(SharedObjectsTest, CreatesTheWorkingObjectsAndTheDefaultStation)
{
    AppState state;
    state.settings.Stations[0].code = QStringLiteral("KORD");
    InitSharedObjects(state);

    EXPECT_EQ(state.settings.Stations[0].code, "KNYC");
    ASSERT_TRUE(state.objects);
    const SharedObjects& objects = *state.objects;
    EXPECT_EQ(objects.ScreenBitmap.size(), QSize(1020, 645));
    EXPECT_EQ(objects.ScreenBitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(objects.PreviewBitmap.size(), QSize(200, 200));
    EXPECT_TRUE(objects.RadarJpegImage.isNull());
    for (const QImage& gif : objects.RadarGifImages) {
        EXPECT_EQ(gif.size(), QSize(600, 550));
        EXPECT_EQ(qAlpha(gif.pixel(0, 0)), 0);
    }
    for (const QImage& frame : objects.RadarFrames) {
        EXPECT_EQ(frame.size(), QSize(600, 550));
    }

    FreeSharedObjects(state);
    FreeSharedObjects(state);
    EXPECT_FALSE(state.objects);
}

}  // namespace
}  // namespace nimbrel
