/*
 * Prints the user's settings to standard output as name=value lines in UTF-8, in table order,
 * without constructing a QApplication.
 */
#include "startup/settings_command.h"

#include <QString>
#include <cstdio>

#include "platform/registry_store.h"
#include "settings/settings_table.h"
#include "state/app_state.h"
#include "startup/start_settings.h"

namespace nimbrel {

int RunSettingsCommand()
{
    AppState state;
    platform::RegistryStore store(platform::RegistryStore::DefaultPath());
    state.registry = &store;
    LoadRegistry(store);
    // A non-empty result is an error text; returning here means no setting line is printed from a
    // failed load.
    if (!LoadStartSettings(state, SettingsWrites::None).isEmpty()) {
        return 1;
    }
    for (const SettingField& field : SettingsTable()) {
        const QString line = field.name + u'=' + FormatSetting(state.settings, field) + u'\n';
        std::fputs(line.toUtf8().constData(), stdout);
    }
    return 0;
}

}  // namespace nimbrel
