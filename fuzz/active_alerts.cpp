// Any bytes as an answer of the NWS alerts service, read the way the warnings are read from it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fetch/alerts/active_alerts.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray answer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QDateTime now(QDate(2025, 1, 21), QTime(12, 0), Qt::UTC);
    // An answer gives the kinds in force or the reason it could not be read, never both.
    const AlertsOutcome reading = ReadActiveAlerts(answer, GeoBox{-75, 39, -72, 42}, now);
    if (reading.warnings.has_value() == !reading.failure.isEmpty()) {
        std::fprintf(stderr, "warnings and failure \"%s\" together\n", qPrintable(reading.failure));
        std::abort();
    }
    return 0;
}
