// Any bytes as a downloaded report, read the way a fetch and the panel read it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fetch/observation/observation_report.h"

using namespace nimbrel;

namespace {

// A time read from a report is a whole minute of a date from year 1 to 9999.
void CheckObservationTime(DateTime time)
{
    const DateTimeParts parts = DecodeDateTime(time);
    if (!IsValidDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                         parts.second, parts.millisecond) ||
        parts.second != 0 || parts.millisecond != 0) {
        std::fprintf(stderr, "observation time %.17g is no whole minute of a date\n", time);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Downloads are taken as Latin-1, byte for character.
    const QString report =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ExtractTemp(report);
    const QStringList lines = SplitReportLines(report);
    if (const std::optional<DateTime> time = ParseObservationTime(lines)) {
        CheckObservationTime(*time);
    }
    ExtractSkyConditions(lines, 'K');
    ExtractSkyConditions(lines, 'M');
    return 0;
}
