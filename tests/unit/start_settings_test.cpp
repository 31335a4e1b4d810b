#include "startup/start_settings.h"

#include <gtest/gtest.h>

#include "platform/registry_store.h"
#include "settings/settings_store.h"

namespace nimbrel {
namespace {

// A store whose file can never be written, so that any save fails.
class StartSettingsTest : public testing::Test {
protected:
    StartSettingsTest() { state.registry = &store; }

    platform::RegistryStore store{QStringLiteral("/proc/nimbrel-no-such-folder/registry.reg")};
    AppState state;
};

TEST_F(StartSettingsTest, WrongTypedValueEndsTheStartWithItsError)
{
    store.SetDWord(SettingsKeyPath + QStringLiteral("\\SETTINGS"), QStringLiteral("CountryName"),
                   5);
    EXPECT_EQ(LoadStartSettings(state), "Invalid data type for 'CountryName'");
}

TEST_F(StartSettingsTest, FailedMoveOfTheLegacyKeyKeepsWhatWasRead)
{
    store.SetDWord(LegacySettingsKey + QStringLiteral("\\SETTINGS"),
                   QStringLiteral("UpdateMinutes"), 9);
    EXPECT_EQ(LoadStartSettings(state), "");
    EXPECT_EQ(state.settings.UpdateMinutes, 9);
}

}  // namespace
}  // namespace nimbrel
