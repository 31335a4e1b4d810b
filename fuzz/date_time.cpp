// Any bytes as calendar parts, a date-time value and a format pattern for the date-time helpers
// and the clock's text formats.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "session/clock_format.h"
#include "util/date_time.h"
#include "util/date_format.h"

using namespace nimbrel;

namespace {

[[noreturn]] void Fail(const char* what, int year, int month, int day)
{
    std::fprintf(stderr, "%s: %d-%d-%d\n", what, year, month, day);
    std::abort();
}

// A valid date and time of day encodes to a value that decodes to the same parts; anything else
// encodes to 0.
void CheckEncoding(FuzzedDataProvider& input)
{
    DateTimeParts p;
    for (int* part : {&p.year, &p.month, &p.day, &p.hour, &p.minute, &p.second, &p.millisecond}) {
        *part = input.ConsumeIntegral<int>();
    }
    const bool valid =
        IsValidDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
    const DateTime value =
        SafeEncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
    if (!valid || p.hour == 24) {
        if (value != 0) {
            Fail("a date-time that is no time of day encodes", p.year, p.month, p.day);
        }
        return;
    }
    const DateTimeParts d = DecodeDateTime(value);
    if (d.year != p.year || d.month != p.month || d.day != p.day || d.hour != p.hour ||
        d.minute != p.minute || d.second != p.second || d.millisecond != p.millisecond) {
        Fail("decoding gives other parts", p.year, p.month, p.day);
    }
}

void FormatValue(FuzzedDataProvider& input)
{
    const auto value = std::bit_cast<DateTime>(input.ConsumeIntegral<std::uint64_t>());
    const int index = input.ConsumeIntegralInRange(-1, 4);
    const bool showSeconds = input.ConsumeBool();
    const QString pattern = QString::fromUtf8(input.ConsumeRemainingBytesAsString());

    FromQDateTime(ToQDateTime(value));
    FormatDateTimeText(pattern, value, QLocale::c(), DateTimeSeparators{});
    ClockTimeText(value, index, showSeconds);
    TopClockLine(value, index, QLocale::c());
    BottomClockLine(value, index, QLocale::c());
    MinuteOfHour(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    CheckEncoding(input);
    FormatValue(input);
    return 0;
}
