#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

#include "platform/registry_store.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"

namespace nimbrel {

inline constexpr DateTime TestNow = 45000.5;

inline QByteArray FloatBytes(double value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The field's value as `nimbrel --settings` shows it.
inline QString Shown(const Settings& settings, const QString& name)
{
    return FormatSetting(settings, *FindSetting(name));
}

// A user's registry in a temporary folder, with the settings keys at hand.
class SettingsStoreTest : public testing::Test {
protected:
    const QString CurrentKey = SettingsKeyPath + QStringLiteral("\\SETTINGS");
    const QString LegacyKey = LegacySettingsKey + QStringLiteral("\\SETTINGS");

    QString Path() const { return dir_.filePath(QStringLiteral("nimbrel/registry.reg")); }

    // The store as the next start finds it on disk.
    platform::RegistryStore Reloaded() const
    {
        platform::RegistryStore store(Path());
        store.Load();
        return store;
    }

    Settings Loaded(platform::RegistryStore& store) const
    {
        Settings settings;
        LoadSettings(settings, store, TestNow);
        return settings;
    }

    QTemporaryDir dir_;
    platform::RegistryStore store_{Path()};
};

}  // namespace nimbrel
