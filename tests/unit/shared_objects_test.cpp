/*
 * Runs InitSharedObjects and FreeSharedObjects on one AppState, checking the bitmaps built, the
 * first station code overwritten, and an empty pointer after freeing.
 */
#include "display/shared_objects.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(SharedObjectsTest, CreatesTheWorkingObjectsAndTheDefaultStation)
{
    AppState state;
    // Starts from a different code, so the KNYC expected below must come from InitSharedObjects.
    state.settings.Stations[0].code = QStringLiteral("KORD");
    InitSharedObjects(state);

    EXPECT_EQ(state.settings.Stations[0].code, "KNYC");
    ASSERT_TRUE(state.objects);
    const SharedObjects& objects = *state.objects;
    EXPECT_EQ(objects.ScreenBitmap.size(), QSize(1020, 645));
    EXPECT_EQ(objects.ScreenBitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(objects.PreviewBitmap.size(), QSize(200, 200));

    FreeSharedObjects(state);
    FreeSharedObjects(state);
    EXPECT_FALSE(state.objects);
}

}  // namespace
}  // namespace nimbrel
