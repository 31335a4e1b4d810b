/*
 * Holds the warning kinds on show with their expiries, clears a kind once its time has come, and
 * words the notice about a failed refresh.
 */
#include "session/kept_warnings.h"

namespace nimbrel {

void KeptWarnings::Replace(const WarningKinds& kinds, const WarningExpiries& expiries)
{
    // Both are replaced together, so an expiry from an earlier answer cannot end a kind from this
    // one.
    kinds_ = kinds;
    expiries_ = expiries;
}

bool KeptWarnings::DropExpired(const QDateTime& now)
{
    bool dropped = false;
    for (const WarningKindFields& fields : WarningKindTable) {
        const QDateTime& expires = expiries_.*(fields.expires);
        // The moment of expiry already counts as passed. A kind that is off is skipped, so an
        // expiry left behind does not report a drop again.
        if (kinds_.*(fields.kind) && expires.isValid() && expires <= now) {
            kinds_.*(fields.kind) = false;
            dropped = true;
        }
    }
    return dropped;
}

QString RefreshNoticeText(bool radarStale, bool warningsUnknown)
{
    if (radarStale && warningsUnknown) {
        return QStringLiteral("Radar and warnings could not be refreshed");
    }
    if (radarStale) {
        return QStringLiteral("Radar could not be refreshed");
    }
    return warningsUnknown ? QStringLiteral("Warnings unavailable") : QString();
}

}  // namespace nimbrel
