/*
 * Words the reasons why a download gave nothing. FailureCause turns the kind of an HttpError into
 * a short phrase, and DownloadFailureText puts the station's code before it; the remaining texts
 * serve cases in which no request failed.
 */
#include "fetch/download_failure.h"

#include "util/text_helpers.h"

namespace nimbrel {
namespace {

constexpr int NotFoundStatus = 404;

}  // namespace

QString FailureCause(const platform::HttpError& error)
{
    using Kind = platform::HttpErrorKind;
    switch (error.Kind()) {
        case Kind::Refused:
            return QStringLiteral("the connection was refused");
        case Kind::TimedOut:
            return QStringLiteral("timed out");
        case Kind::HttpStatus:
            // The status is read for this kind alone: 404 gives "not found (HTTP 404)", 503 gives
            // "the server answered HTTP 503".
            return error.Status() == NotFoundStatus
                       ? QStringLiteral("not found (HTTP %1)").arg(NotFoundStatus)
                       : QStringLiteral("the server answered HTTP %1").arg(error.Status());
        case Kind::TooLarge:
            return QStringLiteral("the answer is too large for a report");
        case Kind::Aborted:
            return QStringLiteral("abandoned");
        // No fixed phrase fits, so control leaves the switch for the library's own message.
        case Kind::Other:
            break;
    }
    // The library's text may quote what the server sent.
    return DropControlCharacters(QString::fromUtf8(error.what()));
}

QString DownloadFailureText(const QString& code, const platform::HttpError& error)
{
    return code + QStringLiteral(": ") + FailureCause(error);
}

QString NoTemperatureText(const QString& code)
{
    return code + QStringLiteral(": no temperature in the report");
}

QString NoStationText() { return QStringLiteral("no station slot is in use"); }

}  // namespace nimbrel
