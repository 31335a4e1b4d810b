#pragma once

#include <QProcessEnvironment>

#include "platform/registry_store.h"
#include "settings/settings_store.h"

namespace nimbrel::testing_support {

// Settings under which the program downloads nothing from outside.
inline Settings OfflineSettings()
{
    Settings settings;
    settings.ShowRadar = false;
    settings.ShowTemperature = false;
    settings.ObservationServer = QStringLiteral("127.0.0.1:9");
    return settings;
}

// Stores the settings where a program run with the environment reads them.
inline void StoreSettings(const Settings& settings, const QProcessEnvironment& environment)
{
    platform::RegistryStore store(environment.value(QStringLiteral("XDG_CONFIG_HOME")) +
                                  QStringLiteral("/nimbrel/registry.reg"));
    SaveSettings(settings, store);
}

}  // namespace nimbrel::testing_support
