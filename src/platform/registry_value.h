#pragma once

#include <QByteArray>
#include <QString>

namespace nimbrel::platform {

// The value types of a registry export; Other covers the typed hex(n) forms, kept with their type.
enum class RegistryValueType { String, DWord, Binary, Other };

struct RegistryValue {
    RegistryValueType type = RegistryValueType::String;
    QString text{};      // String
    quint32 number = 0;  // DWord
    QByteArray bytes{};  // Binary and Other
    int hexType = 3;     // the n of hex(n): 3 for plain hex, 0xb for hex(b), ...

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

}  // namespace nimbrel::platform
