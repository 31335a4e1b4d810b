/*
 * Loads the user's registry file and settings and reports problems on standard error. LoadRegistry
 * has to fill the store before LoadStartSettings takes the settings from it; ReadUserSettings does
 * both for the default path. A value of the wrong type fails the load, while damaged lines and a
 * bad server address are only reported.
 */
#include "commands/start_settings.h"

#include <cstdio>

#include "fetch/observation/observation_server.h"
#include "platform/registry_store.h"
#include "settings/settings_store.h"

namespace nimbrel {

namespace {

void PrintError(const QString& text) { std::fprintf(stderr, "nimbrel: %s\n", qPrintable(text)); }

}  // namespace

QStringList LoadRegistry(platform::RegistryStore& store)
{
    store.Load();
    for (const QString& problem : store.Problems()) {
        PrintError(problem);
    }
    return store.Problems();
}

QString DamagedRegistryText(const QString& filePath, const QStringList& problems)
{
    // Both values go in with one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral(
               "The settings file %1 has damaged lines that were skipped:\n\n%2\n\n"
               "The file will be kept aside under a new name on the next save.")
        .arg(filePath, problems.join(QLatin1Char('\n')));
}

QString LoadStartSettings(Settings& settings, platform::RegistryStore& registry,
                          SettingsWrites writes)
{
    try {
        if (writes == SettingsWrites::Allowed) {
            LoadSettings(settings, registry, Now());
        } else {
            ReadSettings(settings, registry, Now());
        }
    } catch (const SettingsTypeError& error) {
        const QString text = QString::fromUtf8(error.what());
        PrintError(text);
        // A text that is not empty is the only sign of failure, and callers test for it.
        return text;
    } catch (const platform::RegistryError& error) {
        // Only moving the older settings key failed: what was read stays in use, and the next
        // start moves the key again.
        PrintError(QString::fromUtf8(error.what()));
    }
    // The address is only reported, and the empty return below still counts as loaded.
    if (!ObservationBaseUrl(settings.ObservationServer)) {
        PrintError(InvalidObservationServerText(settings.ObservationServer));
    }
    return {};
}

std::optional<Settings> ReadUserSettings()
{
    Settings settings;
    platform::RegistryStore store(platform::RegistryStore::DefaultPath());
    // The returned lines can be dropped, as LoadRegistry has already printed them.
    LoadRegistry(store);
    if (!LoadStartSettings(settings, store, SettingsWrites::None).isEmpty()) {
        return std::nullopt;
    }
    return settings;
}

bool ShowsDamagedFileBox(SaverMode mode) { return mode == SaverMode::Configure; }

}  // namespace nimbrel
