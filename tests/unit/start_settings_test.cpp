/*
 * Runs LoadStartSettings against an in-memory registry store whose saves fail, and checks which
 * problems stop the start. The returned text is the error, and an empty one means the start goes
 * on. Problems that don't stop it show up on stderr instead, so the tests capture that stream
 * around the call.
 */
#include "commands/start_settings.h"

#include <gtest/gtest.h>

#include "platform/registry_store.h"
#include "settings/settings_store.h"

namespace nimbrel {
namespace {

const QString LegacyValues = LegacySettingsKey + QStringLiteral("\\SETTINGS");

// A store whose file can never be written, so that any save fails.
class StartSettingsTest : public testing::Test {
protected:
    platform::RegistryStore store{QStringLiteral("/proc/nimbrel-no-such-folder/registry.reg")};
    Settings settings;
};

TEST_F(StartSettingsTest, WrongTypedValueEndsTheStartWithItsError)
{
    // A number stands where the loader wants another type, and the error names the value.
    store.SetDWord(SettingsKeyPath + QStringLiteral("\\SETTINGS"), QStringLiteral("CountryName"),
                   5);
    EXPECT_EQ(LoadStartSettings(settings, store, SettingsWrites::Allowed),
              "Invalid data type for 'CountryName'");
}

TEST_F(StartSettingsTest, FailedMoveOfTheLegacyKeyKeepsWhatWasRead)
{
    store.SetDWord(LegacyValues, QStringLiteral("UpdateMinutes"), 9);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadStartSettings(settings, store, SettingsWrites::Allowed), "");
    // The failed save reports the store's path on stderr, yet the legacy value 9 is still in the
    // settings.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nimbrel-no-such-folder"),
              std::string::npos);
    EXPECT_EQ(settings.UpdateMinutes, 9);
}

TEST_F(StartSettingsTest, WithoutWritesTheLegacyKeyIsReadAndLeft)
{
    store.SetDWord(LegacyValues, QStringLiteral("UpdateMinutes"), 9);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadStartSettings(settings, store, SettingsWrites::None), "");
    // Without leave to write no save is tried, so the unwritable path causes no message and the
    // legacy key stays in the store.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(settings.UpdateMinutes, 9);
    EXPECT_TRUE(store.HoldsValues(LegacySettingsKey));
}

TEST(StartSettingsBoxTest, OnlyAConfigureRunStopsOnADamagedFileBox)
{
    EXPECT_TRUE(ShowsDamagedFileBox(SaverMode::Configure));
    for (const SaverMode mode :
         {SaverMode::FullScreen, SaverMode::Preview, SaverMode::ChangePassword}) {
        EXPECT_FALSE(ShowsDamagedFileBox(mode)) << int(mode);
    }
}

}  // namespace
}  // namespace nimbrel
