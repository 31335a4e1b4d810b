/*
 * Checks how a pattern and a date-time value become text: codes turn into date and time parts, '/'
 * and ':' into the separators in force, and other characters are copied. The values come from
 * SafeEncodeDateTime, the separators from the test itself or from SeparatorsOf. Passing
 * QLocale::c() keeps the result independent of the machine's language.
 */
#include "util/date_format.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct TextCase {
    const char* text;
    const char* expected;
};

TEST(FormatDateTimeText, FormatsPatternWithGivenSeparators)
{
    const DateTime t = SafeEncodeDateTime(2008, 12, 4, 22, 5, 7, 0);
    // These differ from the '/' and ':' written in the patterns, so a separator copied unchanged
    // would show up.
    const DateTimeSeparators separators{u'.', u'-'};
    // "mm" means minutes after an hour code and the month elsewhere. In "mm hh dd mm" the dd comes
    // between, so the last mm is the month again: 12 22 04 12.
    const TextCase cases[] = {{"hh:mm", "22-05"},       {"mm/dd/yyyy", "12.04.2008"},
                              {"hh:nn:ss", "22-05-07"}, {"yyyy/mm/dd hh:mm", "2008.12.04 22-05"},
                              {"HH:MM", "22-05"},       {"mm hh dd mm", "12 22 04 12"},
                              {"hh mm", "22 05"},       {"at hh UTC", "at 22 UTC"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTimeText(c.text, t, QLocale::c(), separators), c.expected) << c.text;
    }
}

TEST(FormatDateTimeText, PadsEarlyYearsAndMidnight)
{
    const DateTime t = SafeEncodeDateTime(987, 1, 2, 0, 0, 0, 0);
    EXPECT_EQ(FormatDateTimeText("yyyy/mm/dd hh:mm", t, QLocale::c(), {}), "0987/01/02 00:00");
}

TEST(FormatDateTimeText, UsesTheSeparatorsOfTheUserLocale)
{
    const DateTime t = SafeEncodeDateTime(2008, 12, 14, 22, 51, 0, 0);
    // The expected text is built from the machine's own locale, so the test holds whatever
    // separators that locale uses.
    const DateTimeSeparators user = SeparatorsOf(QLocale::system());
    EXPECT_EQ(FormatDateTimeText("mm/dd", t), QString("12") + user.date + "14");
    EXPECT_EQ(FormatDateTimeText("hh:mm", t), QString("22") + user.time + "51");
}

TEST(SeparatorsOf, TakesDateSeparatorFromShortDateFormat)
{
    const struct {
        QLocale locale;
        QChar date;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), u'/'},
                 {QLocale(QLocale::German, QLocale::Germany), u'.'},
                 {QLocale(QLocale::Swedish, QLocale::Sweden), u'-'}};
    for (const auto& c : cases) {
        const DateTimeSeparators separators = SeparatorsOf(c.locale);
        EXPECT_EQ(separators.date, c.date) << c.locale.name().toStdString();
        EXPECT_EQ(separators.time, u':');
    }
}

TEST(FormatDateTimeText, NamesComeFromTheLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatDateTimeText(QStringLiteral("dddd, mmmm d"), SafeEncodeDateTime(2026, 9, 22, 9, 0, 0, 0), german),
              QStringLiteral("Dienstag, September 22"));
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(FormatDateTimeText(QStringLiteral("dddd d mmmm"),
                              SafeEncodeDateTime(2026, 2, 1, 0, 0, 0, 0), french),
              QStringLiteral("dimanche 1 février"));
}

TEST(FormatDateTimeText, OtherCharactersAreCopied)
{
    EXPECT_EQ(FormatDateTimeText(QStringLiteral("[h.nn] x"), SafeEncodeDateTime(2026, 9, 22, 7, 8, 9, 0)), QStringLiteral("[7.08] x"));
}

TEST(FormatDateTimeText, HoursFollowTheHalfOfTheDayWhenThePatternNamesIt)
{
    // An AM/PM or a/p mark, even at the end of the pattern, switches the hours before it to the
    // 12-hour clock: hour 0 becomes 12 AM and hour 13 with hh becomes 01 PM. Without a mark, 13
    // stays 13.
    const struct {
        int hour;
        const char* pattern;
        const char* expected;
    } cases[] = {{0, "h:nn AM/PM", "12:05 AM"}, {12, "h:nn a/p", "12:05 P"},
                 {13, "hh:nn", "13:05"},        {13, "hh:nn am/pm", "01:05 PM"},
                 {9, "h:nn:ss", "9:05:07"},     {23, "d mmmm yyyy, h", "22 September 2026, 23"}};
    for (const auto& c : cases) {
        const DateTime t = SafeEncodeDateTime(2026, 9, 22, c.hour, 5, 7, 0);
        EXPECT_EQ(FormatDateTimeText(QString::fromLatin1(c.pattern), t, QLocale::c()),
                  QString::fromLatin1(c.expected))
            << c.pattern;
    }
}

}  // namespace
}  // namespace nimbrel
