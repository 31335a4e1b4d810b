/*
 * Derives a time zone's biases and daylight-saving transitions from a POSIX rule, given directly
 * or found at the end of a TZif file. ReadUserTimeZone picks the source from the environment,
 * ReadTzifFooter skips the file's binary blocks to reach the rule text, and ParsePosixTimeZone
 * turns that text into a TimeZoneInfo. Parsing runs left to right through one PosixRuleReader,
 * whose position moves with each piece taken, so the calls must follow the order of the grammar.
 * After a failed piece the whole parse is given up, not resumed.
 */
#include "platform/time_zone.h"

#include <QByteArray>
#include <QFile>
#include <QStringView>
#include <QtEndian>

namespace nimbrel::platform {
namespace {

constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerDay = 86400;
constexpr int DefaultTransitionSeconds = 2 * SecondsPerHour;
// Second Sunday of March and first Sunday of November, both at 2:00.
constexpr TimeZoneRule UsDaylightStart{3, 2, 2, 0, 0, 0};
constexpr TimeZoneRule UsStandardStart{11, 1, 2, 0, 0, 0};

// Splits a second of the day into clock fields: 9000 becomes 2:30:00. The caller keeps secondOfDay
// within one day.
TimeZoneRule SundayRule(int month, int occurrence, int secondOfDay)
{
    TimeZoneRule rule;
    rule.month = month;
    rule.occurrence = occurrence;
    rule.hour = secondOfDay / SecondsPerHour;
    rule.minute = secondOfDay % SecondsPerHour / 60;
    rule.second = secondOfDay % 60;
    return rule;
}

// Walks a POSIX TZ rule; each Take... consumes its piece or reports that the text does not fit.
class PosixRuleReader {
public:
    explicit PosixRuleReader(QStringView text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    bool Sees(QChar c) const { return !AtEnd() && text_[pos_] == c; }

    bool Take(QChar c)
    {
        if (!Sees(c)) {
            return false;
        }
        ++pos_;
        return true;
    }

    // "<+0545>" or at least three letters.
    bool TakeName()
    {
        if (Take(u'<')) {
            const qsizetype close = text_.indexOf(u'>', pos_);
            // False both for a missing ">" (indexOf gives -1) and for an empty "<>", where close
            // equals pos_.
            const bool named = close > pos_;
            pos_ = named ? close + 1 : text_.size();
            return named;
        }
        const qsizetype start = pos_;
        while (!AtEnd() && IsAsciiLetter(text_[pos_])) {
            ++pos_;
        }
        return pos_ - start >= 3;
    }

    // The digit limit keeps value far from overflow and leaves further digits for the next piece;
    // nothing is returned when no digit stands here.
    std::optional<int> TakeNumber(int maxDigits)
    {
        int value = 0;
        int digits = 0;
        while (!AtEnd() && digits < maxDigits && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            value = value * 10 + (text_[pos_].unicode() - u'0');
            ++digits;
            ++pos_;
        }
        return digits > 0 ? std::optional<int>(value) : std::nullopt;
    }

    // [+-]hh[:mm[:ss]] in seconds.
    std::optional<int> TakeSeconds()
    {
        int sign = 1;
        if (Take(u'-')) {
            sign = -1;
        } else {
            Take(u'+');
        }
        const auto hours = TakeNumber(3);
        if (!hours) {
            return std::nullopt;
        }
        int seconds = *hours * SecondsPerHour;
        // Minutes first, then seconds; the loop stops at the first missing colon, so "5:30" gives
        // 5 * 3600 + 30 * 60 = 19800.
        for (int unit : {60, 1}) {
            if (!Take(u':')) {
                break;
            }
            const auto part = TakeNumber(2);
            if (!part) {
                return std::nullopt;
            }
            seconds += *part * unit;
        }
        // The sign covers the whole sum: "-5:45" is -20700, not -18000 + 2700.
        return sign * seconds;
    }

    // "Mm.w.d", "Jn" or "n", each with an optional "/time"; the rule's month stays 0 unless the
    // transition has the Sunday form within the day.
    std::optional<TimeZoneRule> TakeTransition()
    {
        const bool monthForm = Take(u'M');
        std::optional<int> month, week, weekday;
        if (monthForm) {
            month = TakeNumber(2);
            // A missing dot leaves the field empty, which the check below rejects along with
            // values out of range.
            week = Take(u'.') ? TakeNumber(1) : std::nullopt;
            weekday = Take(u'.') ? TakeNumber(1) : std::nullopt;
            if (!month || !week || !weekday || *month < 1 || *month > 12 || *week < 1 ||
                *week > 5 || *weekday > 6) {
                return std::nullopt;
            }
        } else {
            // The day number is only checked for presence and then dropped, since a TimeZoneRule
            // cannot express it.
            Take(u'J');
            if (!TakeNumber(3)) {
                return std::nullopt;
            }
        }
        const auto seconds = Take(u'/') ? TakeSeconds() : std::optional(DefaultTransitionSeconds);
        if (!seconds) {
            return std::nullopt;
        }
        // Well-formed but not expressible, such as "M3.4.4/50": an empty rule, unlike nullopt,
        // lets the caller read on and accept the zone. The time must be consumed before this point
        // so that the reader stands at the next comma.
        if (!monthForm || *weekday != 0 || *seconds < 0 || *seconds >= SecondsPerDay) {
            return TimeZoneRule{};
        }
        return SundayRule(*month, *week, *seconds);
    }

private:
    static bool IsAsciiLetter(QChar c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// Fills in the two transitions after ",start,end"; false when they do not parse.
bool TakeTransitions(PosixRuleReader& reader, TimeZoneInfo& zone)
{
    if (reader.AtEnd()) {
        zone.daylightDate = UsDaylightStart;
        zone.standardDate = UsStandardStart;
        return true;
    }
    if (!reader.Take(u',')) {
        return false;
    }
    const auto start = reader.TakeTransition();
    // The end is read only after a valid start and a comma; a failure in either leaves it empty.
    const auto end = start && reader.Take(u',') ? reader.TakeTransition() : std::nullopt;
    if (!start || !end || !reader.AtEnd()) {
        return false;
    }
    // Both transitions are kept or neither, since one alone would leave the zone stuck in a
    // season. With "M3.5.0,J300" both months stay 0.
    if (start->month != 0 && end->month != 0) {
        zone.daylightDate = *start;
        zone.standardDate = *end;
    }
    return true;
}

// TZif header: "TZif", version, 15 reserved bytes, then six big-endian 32-bit counts.
constexpr qsizetype TzifHeaderSize = 44;
constexpr qsizetype TzifCountsOffset = 20;

// Size of the data block after a header at `at`, with times of timeSize bytes; -1 when invalid.
qint64 TzifDataSize(const QByteArray& data, qsizetype at, int timeSize)
{
    // The size test comes first because sliced needs a position inside the data.
    if (data.size() < at + TzifHeaderSize || !data.sliced(at).startsWith("TZif")) {
        return -1;
    }
    // 64-bit, so that products and sums of 32-bit counts from a damaged file do not overflow.
    qint64 counts[6];
    for (int i = 0; i < 6; ++i) {
        counts[i] = qFromBigEndian<quint32>(data.constData() + at + TzifCountsOffset + 4 * i);
    }
    // The names follow the order of the counts in the header. Each transition takes its time plus
    // a one-byte type index, each type 6 bytes, and each leap second its time plus a 4-byte
    // correction. With 4-byte times, 2 transitions, 3 types, 8 characters and no others, the block
    // has 2 * 5 + 3 * 6 + 8 = 36 bytes.
    const auto [utIndicators, stdIndicators, leaps, times, types, chars] = counts;
    return times * (timeSize + 1) + types * 6 + chars + leaps * (timeSize + 4) + stdIndicators +
           utIndicators;
}

std::optional<TimeZoneInfo> ReadZoneFile(const QString& path)
{
    const QString footer = ReadTzifFooter(path);
    return footer.isEmpty() ? std::nullopt : ParsePosixTimeZone(footer);
}

QString ZoneFilePath(const QString& name)
{
    if (name.startsWith(u'/')) {
        return name;
    }
    QString directory = qEnvironmentVariable("TZDIR");
    if (directory.isEmpty()) {
        directory = QStringLiteral("/usr/share/zoneinfo");
    }
    return directory + u'/' + name;
}

}  // namespace

std::optional<TimeZoneInfo> ParsePosixTimeZone(const QString& rule)
{
    PosixRuleReader reader(rule);
    const auto standardOffset = reader.TakeName() ? reader.TakeSeconds() : std::nullopt;
    if (!standardOffset) {
        return std::nullopt;
    }
    TimeZoneInfo zone;
    // POSIX offsets already count as UTC minus local time, so the sign carries over: "EST5" gives
    // 300. Seconds below a full minute are dropped.
    zone.bias = *standardOffset / 60;
    if (reader.AtEnd()) {
        return zone;
    }
    if (!reader.TakeName()) {
        return std::nullopt;
    }
    // Without an offset of its own, daylight time is one hour ahead of standard time, hence an
    // offset smaller by 3600.
    int daylightOffset = *standardOffset - SecondsPerHour;
    // A comma here starts the transitions, so the default offset stands.
    if (!reader.AtEnd() && !reader.Sees(u',')) {
        const auto offset = reader.TakeSeconds();
        if (!offset) {
            return std::nullopt;
        }
        daylightOffset = *offset;
    }
    // The difference from standard time, not a full bias: "EST5EDT" gives (14400 - 18000) / 60 =
    // -60.
    zone.daylightBias = (daylightOffset - *standardOffset) / 60;
    return TakeTransitions(reader, zone) ? std::optional(zone) : std::nullopt;
}

QString ReadTzifFooter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    const qint64 firstBlock = TzifDataSize(data, 0, 4);
    // Version 1 files hold a single block with 4-byte times and no footer. A valid first block
    // means that the header is there, so reading byte 4 stays in range.
    if (firstBlock < 0 || data.at(4) < '2') {
        return {};
    }
    // Later versions repeat the header and data with 8-byte times; the first block is measured
    // only to be skipped.
    const qint64 secondHeader = TzifHeaderSize + firstBlock;
    const qint64 secondBlock = TzifDataSize(data, secondHeader, 8);
    const qint64 footerStart = secondHeader + TzifHeaderSize + secondBlock;
    // secondBlock is tested first, because footerStart means nothing when it is -1.
    if (secondBlock < 0 || footerStart >= data.size() || data.at(footerStart) != '\n') {
        return {};
    }
    // The rule stands between two newlines; without the closing one the footer counts as missing.
    const qsizetype footerEnd = data.indexOf('\n', footerStart + 1);
    if (footerEnd < 0) {
        return {};
    }
    return QString::fromLatin1(data.sliced(footerStart + 1, footerEnd - footerStart - 1));
}

std::optional<TimeZoneInfo> ReadUserTimeZone()
{
    if (!qEnvironmentVariableIsSet("TZ")) {
        return ReadZoneFile(QStringLiteral("/etc/localtime"));
    }
    QString name = qEnvironmentVariable("TZ");
    if (name.startsWith(u':')) {
        name.remove(0, 1);
    }
    // Like the C library, a zone file of that name wins over reading the text as a rule.
    if (const auto zone = ReadZoneFile(ZoneFilePath(name))) {
        return zone;
    }
    return ParsePosixTimeZone(name);
}

}  // namespace nimbrel::platform
