#pragma once

#include <QByteArray>
#include <QString>

#include "platform/registry_value.h"

namespace nimbrel::testing_support {

// Registry values as a test writes them into a store or expects them back.
inline platform::RegistryValue Text(const QString& text)
{
    return {.type = platform::RegistryValueType::String, .text = text};
}

inline platform::RegistryValue Number(quint32 number)
{
    return {.type = platform::RegistryValueType::DWord, .number = number};
}

// hex: for type 3, the typed hex(n): forms otherwise.
inline platform::RegistryValue Hex(const QByteArray& bytes, int hexType = 3)
{
    const auto type =
        hexType == 3 ? platform::RegistryValueType::Binary : platform::RegistryValueType::Other;
    return {.type = type, .bytes = bytes, .hexType = hexType};
}

}  // namespace nimbrel::testing_support
