#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <utility>

#include "platform/registry_value.h"

namespace nimbrel::platform {

// Registry keys and their values in memory. Paths use backslashes and, like names, match
// without regard to case; each keeps the spelling it was first given.
class RegistryTree {
public:
    struct Key {
        QString path;
        QMap<QString, std::pair<QString, RegistryValue>>
            values;  // lower-cased name -> (name, value)

        friend bool operator==(const Key&, const Key&) = default;
    };

    // A key exists when it was created or holds a subkey.
    bool KeyExists(const QString& path) const;
    void CreateKey(const QString& path);
    // True when the key or one of its subkeys holds a value.
    bool HoldsValues(const QString& path) const;
    void DeleteKeyTree(const QString& path);

    std::optional<RegistryValue> Value(const QString& path, const QString& name) const;
    void SetValue(const QString& path, const QString& name, const RegistryValue& value);
    void DeleteValue(const QString& path, const QString& name);

    // Every key, parents before their subkeys.
    const QMap<QString, Key>& Keys() const { return keys_; }

    // The same keys and values, spelt alike.
    friend bool operator==(const RegistryTree&, const RegistryTree&) = default;

private:
    Key& KeyAt(const QString& path);

    QMap<QString, Key> keys_;  // lower-cased path -> key
};

}  // namespace nimbrel::platform
