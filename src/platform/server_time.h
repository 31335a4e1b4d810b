#pragma once

#include <QDateTime>

namespace nimbrel::platform {

// Whether a time a server gave (a Last-Modified header, a stamp in a file name) can be what it
// says: not before 1990, and not later than a few minutes after `now`, which allows for a server
// clock a little ahead. A time outside is taken as no time at all: a picture dated 2094 must
// neither sort as the newest nor say it is minus two billion minutes old.
bool IsPlausibleServerTime(const QDateTime& time, const QDateTime& now);

}  // namespace nimbrel::platform
