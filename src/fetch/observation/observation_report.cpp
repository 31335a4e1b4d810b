/*
 * Turns the text of a decoded weather report into display strings, a Fahrenheit figure and an
 * observation time. The labelled values share one path: LabelledLine picks the line that starts
 * with the label, ExtractWeatherString cuts out the text after or before a keyword in it, and
 * small helpers then deal with units, markers and capitals. ParseObservationTime works
 * differently, reading fixed columns of the second line. SplitReportLines yields lines in the form
 * ExtractSkyConditions takes, while ExtractTemp wants the report as one text. Nothing is kept
 * between calls except constant patterns.
 */
#include "fetch/observation/observation_report.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "util/text_helpers.h"

namespace nimbrel {
namespace {

constexpr double MetresPerMile = 1609.344;

QString ReadForward(const QString& report, qsizetype start)
{
    // A label that ends its line puts start beyond the text, and sliced() must not be given a
    // position out of range.
    if (start >= report.size()) {
        return {};
    }
    qsizetype end = report.indexOf(u'\n', start);
    if (end < 0) {
        end = report.size();
    }
    return report.sliced(start, end - start);
}

QString ReadBackward(const QString& report, qsizetype start)
{
    // A keyword at position 0 or 1 has no word before it; ExtractWeatherString then passes a start
    // of -2 or -1.
    if (start < 0) {
        return {};
    }
    qsizetype first = start;
    // The loop stops on a separator or at -1, so the word begins at first + 1 in both cases.
    while (first >= 0 && report[first] != u' ' && report[first] != u'\n') {
        --first;
    }
    return report.sliced(first + 1, start - first);
}

// ExtractField for report values, which may be longer than it accepts: those read as empty.
std::optional<QString> FieldOf(int n, const QString& text, const QString& delimiters)
{
    try {
        return ExtractField(n, text, delimiters);
    } catch (const FieldRangeError&) {
        return std::nullopt;
    }
}

// Reports always write "." as the decimal separator, whatever the user's locale.
std::optional<double> ReadNumber(const QString& text)
{
    QLocale locale = QLocale::c();
    // By default "1,234" would read as 1234; with this option it is no number.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Characters from..from+count-1 (counting from 1) as an integer.
std::optional<int> ReadInteger(const QString& text, int from, int count)
{
    bool ok = false;
    // mid() counts from 0 and stops at the end of the text, so a stamp that is too short leaves an
    // empty piece, on which toInt fails.
    const int value = text.mid(from - 1, count).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Whole km/h, halves to the even neighbour.
std::optional<QString> MilesToKilometres(const QString& milesPerHour)
{
    const std::optional<double> miles = ReadNumber(milesPerHour);
    if (!miles) {
        return std::nullopt;
    }
    return QString::number(std::nearbyint(*miles * MetresPerMile / 1000.0), 'f', 0);
}

// The first line that begins with label (in any case, after leading spaces), or empty. Values
// are read from their own line only, never from a station name or the coded "ob:" line, which
// may hold the same letters ("MEMPHIS", "MPHO").
QString LabelledLine(const QString& report, const QString& label)
{
    // Splitting at LF leaves the CR of a CR LF on the line; trimmed() takes it off along with the
    // leading spaces.
    for (const QStringView line : QStringView(report).split(u'\n')) {
        if (line.trimmed().startsWith(label, Qt::CaseInsensitive)) {
            return line.trimmed().toString();
        }
    }
    return {};
}

QString Forward(const QString& label, const QString& report)
{
    // LabelledLine returns the line trimmed, so the label stands at position 0 and the first match
    // is the label itself, not the same letters further on.
    return ExtractWeatherString(1, label, LabelledLine(report, label), true);
}

// The wind and visibility lines of decoded reports end in a field marker (":0") that is no part
// of the value shown.
QString ForwardWithoutFieldMarker(const QString& keyword, const QString& report)
{
    static const QRegularExpression marker(QStringLiteral(":[0-9]+$"));
    return Forward(keyword, report).remove(marker);
}

QString WindLine(const QString& report) { return LabelledLine(report, QStringLiteral("WIND:")); }

// Returns the speed with its unit and fills gust as a bare number, or empty when the line names no
// second speed. From "Wind: from the NW (320 degrees) at 15 MPH (13 KT) gusting to 25 MPH (22
// KT):0" it reads 15 and 25, which gives "15 - 25 MPH" for 'M' and "24 - 40 KPH" for 'K'.
QString WindSpeedText(const QString& report, char windSpeedUnits, QString& gust)
{
    const QString windLine = WindLine(report);
    QString speed = ExtractWeatherString(1, QStringLiteral("MPH"), windLine, false);
    gust = ExtractWeatherString(2, QStringLiteral("MPH"), windLine, false);
    // No "MPH" means the line holds words instead of a speed: "Wind: Calm:0" is shown as "Calm".
    if (speed.isEmpty()) {
        return CapitalizeWords(ForwardWithoutFieldMarker(QStringLiteral("WIND:"), report));
    }
    if (windSpeedUnits == 'K') {
        if (const std::optional<QString> kilometres = MilesToKilometres(speed)) {
            speed = *kilometres;
            // An empty gust does not convert and stays empty, which keeps the choice of format
            // below right.
            gust = MilesToKilometres(gust).value_or(gust);
        }
    }
    const QString unit = QChar::fromLatin1(windSpeedUnits) + QStringLiteral("PH");
    return gust.isEmpty() ? speed + u' ' + unit
                          : speed + QStringLiteral(" - ") + gust + u' ' + unit;
}

QString DirectionWord(const QString& report)
{
    // The text after "from the" runs to the end of the line, "NW (320 degrees) at ...", so only
    // its first word is kept.
    const QString direction =
        ExtractWeatherString(1, QStringLiteral("FROM THE"), WindLine(report), true);
    return FieldOf(1, direction, QStringLiteral(" ")).value_or(QString());
}

// "greater than 7 mile(s)" as "> 7 mile(s)", so that the value survives the panel's cut of its
// lines; empty when the report has no visibility.
QString VisibilityText(const QString& report)
{
    static const QRegularExpression greater(QStringLiteral("^greater than\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression less(QStringLiteral("^less than\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString value = ForwardWithoutFieldMarker(QStringLiteral("VISIBILITY:"), report);
    value.replace(greater, QStringLiteral("> ")).replace(less, QStringLiteral("< "));
    return value.isEmpty() ? QString() : QStringLiteral("Visibility: ") + CapitalizeWords(value);
}

}  // namespace

QString ExtractWeatherString(int occurrence, const QString& keyword, const QString& report,
                             bool forward)
{
    if (report.isEmpty() || keyword.isEmpty()) {
        return {};
    }
    qsizetype match = report.indexOf(keyword, 0, Qt::CaseInsensitive);
    if (match >= 0 && occurrence == 2) {
        // The search resumes behind the first match, since starting at the match itself would find
        // it again.
        match = report.indexOf(keyword, match + keyword.size() + 1, Qt::CaseInsensitive);
    }
    if (match < 0) {
        return {};
    }
    // Both offsets count on one space between keyword and value. Forward, "WIND: Calm" matches at
    // 0 and reads from 0 + 5 + 1 = 6, the "C"; backward, "15 MPH" matches at 3 and reads from 3 -
    // 2 = 1, the "5", back to the start of the word.
    const QString value =
        forward ? ReadForward(report, match + keyword.size() + 1) : ReadBackward(report, match - 2);
    return TrimControls(value);
}

std::optional<double> ExtractTemp(const QString& report)
{
    // Cutting at "(" keeps the Celsius figure out: "45.0 F (7.2 C)" becomes "45.0 F ", and
    // KeepChars below leaves "45.0". Without the cut the digits of both figures would run
    // together.
    const std::optional<QString> fahrenheit =
        FieldOf(1, Forward(QStringLiteral("TEMPERATURE:"), report), QStringLiteral("("));
    if (!fahrenheit) {
        return std::nullopt;
    }
    return ReadNumber(TrimControls(KeepChars(*fahrenheit, QStringLiteral("-.0123456789"))));
}

std::optional<DateTime> ParseObservationTime(const QStringList& lines)
{
    if (lines.size() < 2) {
        return std::nullopt;
    }
    const std::optional<QString> field = FieldOf(2, lines[1], QStringLiteral("/"));
    if (!field) {
        return std::nullopt;
    }
    // The columns below count from the first character of the date, so the space after "/" has to
    // go first.
    const QString text = TrimControls(*field);
    // In "2008.12.14 2251 UTC" the year is at 1, the month at 6, the day at 9, the hour at 12 and
    // the minute at 14; the separators between them are not checked.
    const auto year = ReadInteger(text, 1, 4), month = ReadInteger(text, 6, 2),
               day = ReadInteger(text, 9, 2), hour = ReadInteger(text, 12, 2),
               minute = ReadInteger(text, 14, 2);
    if (!year || !month || !day || !hour || !minute) {
        return std::nullopt;
    }
    // Reports made at midnight are stamped 2400 of the day that ends.
    const bool endOfDay = *hour == 24 && *minute == 0;
    const int clockHour = endOfDay ? 0 : *hour;
    // The day is checked with hour 0 in place of 24, and the extra day is added only after
    // encoding, so 2008.12.31 2400 becomes midnight of 1 January 2009 with no month arithmetic
    // here.
    if (!IsValidDateTime(*year, *month, *day, clockHour, *minute, 0, 0)) {
        return std::nullopt;
    }
    return SafeEncodeDateTime(*year, *month, *day, clockHour, *minute, 0, 0) + (endOfDay ? 1 : 0);
}

QStringList SplitReportLines(const QString& text)
{
    QStringList lines = SplitLines(text);
    for (QString& line : lines) {
        line = DropControlCharacters(line);
    }
    // With fewer than two lines the difference is negative; the lower bound of 0 gives an empty
    // list, for which ExtractSkyConditions returns nothing.
    lines.resize(std::max<qsizetype>(0, lines.size() - 2));
    return lines;
}

std::optional<SkyConditions> ExtractSkyConditions(const QStringList& reportLines,
                                                  char windSpeedUnits)
{
    if (reportLines.isEmpty()) {
        return std::nullopt;
    }
    const QString report = reportLines.join(QStringLiteral("\r\n"));
    SkyConditions sky;
    sky.WeatherText = CapitalizeWords(Forward(QStringLiteral("WEATHER:"), report));
    sky.SkyText = CapitalizeWords(Forward(QStringLiteral("SKY CONDITIONS:"), report));
    // WindSpeedText also sets sky.GustText, through its reference parameter. The two spaces stay
    // at the end when there is no direction word.
    sky.WindText = WindSpeedText(report, windSpeedUnits, sky.GustText) + QStringLiteral("  ") +
                   DirectionWord(report);
    if (sky.SkyText.isEmpty()) {
        sky.SkyText = VisibilityText(report);
    }
    return sky;
}

}  // namespace nimbrel
