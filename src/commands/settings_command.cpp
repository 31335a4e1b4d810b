#include "commands/settings_command.h"

#include <QString>
#include <cstdio>

#include "commands/start_settings.h"
#include "settings/settings_table.h"

namespace nimbrel {

int RunSettingsCommand()
{
    const std::optional<Settings> settings = ReadUserSettings();
    if (!settings) {
        return 1;
    }
    for (const SettingField& field : SettingsTable()) {
        const QString line = field.name + u'=' + FormatSetting(*settings, field) + u'\n';
        std::fputs(line.toUtf8().constData(), stdout);
    }
    return 0;
}

}  // namespace nimbrel
