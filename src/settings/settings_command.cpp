/*
 * Loads the stored settings through LoadSettings, including its move of the legacy key, and prints
 * them to stdout as name=value lines. Problems go to stderr, so the listing can be redirected by
 * itself. The result is 1 when a stored value has the wrong type, and 0 even when the move could
 * not be saved.
 */
#include "settings/settings_command.h"

#include <QString>
#include <cstdio>

#include "platform/registry_store.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"
#include "util/date_time.h"

namespace nimbrel {

namespace {

void PrintLine(std::FILE* stream, const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stream);
}

}  // namespace

int RunSettingsCommand()
{
    platform::RegistryStore store(platform::RegistryStore::DefaultPath());
    store.Load();
    for (const QString& problem : store.Problems()) {
        PrintLine(stderr, problem);
    }
    Settings settings;
    try {
        LoadSettings(settings, store, Now());
    } catch (const SettingsTypeError& error) {
        // Nothing is listed in this case, because the fields after the failing one were not read.
        PrintLine(stderr, QString::fromUtf8(error.what()));
        return 1;
    } catch (const platform::RegistryError& error) {
        // Only the move of the older key failed; what was read is listed, as a start uses it.
        PrintLine(stderr, QString::fromUtf8(error.what()));
    }
    for (const SettingField& field : SettingsTable()) {
        PrintLine(stdout, field.name + u'=' + FormatSetting(settings, field));
    }
    return 0;
}

}  // namespace nimbrel
