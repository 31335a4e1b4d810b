#pragma once

#include <QStringList>

namespace nimbrel {

// The items of the time-format box, indexed by "TimeIndex".
inline const QStringList TimeFormats = {
    QStringLiteral("Time Only"),
    QStringLiteral("Time AM PM"),
    QStringLiteral("Time AP"),
    QStringLiteral("Time 24 Hour"),
};

}  // namespace nimbrel
