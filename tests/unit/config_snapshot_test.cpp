/*
 * Pins down two helpers on Settings: one tells whether a change matters to the downloads, the
 * other copies a kept set of values back over an edited one. Each check starts from default
 * settings, changes some fields and compares the outcome with a table or with an untouched copy.
 */
#include "config/config_snapshot.h"

#include <gtest/gtest.h>

#include <functional>

namespace nimbrel {
namespace {

TEST(DownloadSettingsChanged, OnlyWhatDecidesTheDownloadsCounts)
{
    // Slot 1 counts by its code, where even a change of letter case matters, but not by its name.
    // A new code in slot 2 does not count.
    const struct {
        const char* what;
        std::function<void(Settings&)> change;
        bool counts;
    } cases[] = {
        {"nothing", [](Settings&) {}, false},
        {"radar site", [](Settings& s) { s.RadarLocationBoxIndex = 3; }, true},
        {"product", [](Settings& s) { s.RadarReflectivityBoxIndex = 0; }, true},
        {"animate", [](Settings& s) { s.AnimateRadar = true; }, true},
        {"show radar", [](Settings& s) { s.ShowRadar = false; }, true},
        {"an overlay", [](Settings& s) { s.CitiesBoxChecked = false; }, true},
        {"warning text", [](Settings& s) { s.WarningsTextBoxChecked = false; }, true},
        {"siren", [](Settings& s) { s.TornadoSiren = false; }, true},
        {"slot 1 code case", [](Settings& s) { s.Stations[0].code = QStringLiteral("Knyc"); }, true},
        {"slot 1 name", [](Settings& s) { s.Stations[0].name = QStringLiteral("Elsewhere"); }, false},
        {"slot 2 code", [](Settings& s) { s.Stations[1].code = QStringLiteral("KSEA"); }, false},
        {"interval", [](Settings& s) { s.UpdateMinutes = 30; }, false},
        {"colour", [](Settings& s) { s.TimeColor = 0xFF; }, false},
        {"proxy", [](Settings& s) { s.UseProxyServer = true; }, false},
    };
    for (const auto& c : cases) {
        Settings after;
        c.change(after);
        EXPECT_EQ(DownloadSettingsChanged(Settings{}, after), c.counts) << c.what;
    }
}

TEST(RestoreSettings, PutsBackAllButSaveOnExit)
{
    // Both objects start from the defaults and one is edited. Latitude and port must return to the
    // kept values, while SaveOnExit must stay false.
    Settings kept;
    Settings settings;
    settings.Stations[3].latitude = 12.5;
    settings.ProxyPort = 8080;
    settings.SaveOnExit = false;
    RestoreSettings(settings, kept);
    EXPECT_EQ(settings.Stations[3].latitude, kept.Stations[3].latitude);
    EXPECT_EQ(settings.ProxyPort, kept.ProxyPort);
    EXPECT_FALSE(settings.SaveOnExit);
}

}  // namespace
}  // namespace nimbrel
