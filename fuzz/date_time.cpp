// Any bytes as calendar parts, a date-time value and a format pattern for the date-time helpers
// and the clock's text formats.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "display/clock_format.h"
#include "util/date_time.h"
#include "util/text_helpers.h"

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

// The day found lies in the month and, when the arguments make sense, falls on the weekday.
void CheckNthWeekday(FuzzedDataProvider& input)
{
    const int weekday = input.ConsumeIntegral<int>();
    const int year = input.ConsumeIntegral<int>();
    const int month = input.ConsumeIntegral<int>();
    const int occurrence = input.ConsumeIntegral<int>();
    const int day = NthWeekdayOfMonth(weekday, year, month, occurrence);
    const QDate date(year, month, day);
    const bool sensible = weekday >= 1 && weekday <= 7 && occurrence >= 1 && month >= 1 &&
                          month <= 12 && year >= 1 && year <= 9999;
    if (sensible && (!date.isValid() || date.dayOfWeek() != weekday)) {
        Fail("no such weekday", year, month, day);
    }
}

void FormatValue(FuzzedDataProvider& input)
{
    const auto value = std::bit_cast<DateTime>(input.ConsumeIntegral<std::uint64_t>());
    const int index = input.ConsumeIntegralInRange(-1, 4);
    const bool showSeconds = input.ConsumeBool();
    const QString pattern = QString::fromUtf8(input.ConsumeRemainingBytesAsString());

    FromQDateTime(ToQDateTime(value));
    FormatDateTimeText(pattern, value, DateTimeSeparators{});
    FormatClockText(pattern, value, QLocale::c());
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
    CheckNthWeekday(input);
    FormatValue(input);
    return 0;
}
