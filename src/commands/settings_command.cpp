#include "commands/settings_command.h"

#include <QString>
#include <cstdio>

#include "commands/start_settings.h"
#include "settings/settings_table.h"
#include "util/text_helpers.h"

namespace nimbrel {

int RunSettingsCommand()
{
    const std::optional<Settings> settings = ReadUserSettings();
    if (!settings) {
        return 1;
    }
    for (const SettingField& field : SettingsTable()) {
        // The file is the user's to edit: a value may hold what a terminal would act on.
        const QString line =
            field.name + u'=' + EscapeControlCharacters(FormatSetting(*settings, field)) + u'\n';
        std::fputs(line.toUtf8().constData(), stdout);
    }
    return 0;
}

}  // namespace nimbrel
