/*
 * Accepts a server's timestamp from the fixed earliest date up to ten minutes past the caller's
 * clock, both ends included.
 */
#include "platform/server_time.h"

namespace nimbrel::platform {
namespace {

constexpr qint64 ClockSlackSeconds = 10 * 60;
const QDateTime Earliest(QDate(1990, 1, 1), QTime(0, 0), Qt::UTC);

}  // namespace

bool IsPlausibleServerTime(const QDateTime& time, const QDateTime& now)
{
    return time.isValid() && time >= Earliest && time <= now.addSecs(ClockSlackSeconds);
}

}  // namespace nimbrel::platform
