#include "fetch/radar/radar_listing.h"

#include <algorithm>

#include "util/text_helpers.h"

namespace nimbrel {

namespace {

const QString Quote = QStringLiteral("\"");

// The link target on a line of a directory page, when nothing better is found.
constexpr int DefaultNameField = 2;

// Runs of characters other than the double quote.
int CountRuns(const QString& line)
{
    int runs = 0;
    bool inRun = false;
    for (const QChar c : line) {
        const bool quote = c == u'"';
        if (!quote && !inRun) {
            ++runs;
        }
        inRun = !quote;
    }
    return runs;
}

bool Holds(const QString& text, const QString& pattern)
{
    return !pattern.isEmpty() && text.contains(pattern);
}

// Keeps the lines that hold every pattern that is not empty.
QStringList Filter(const QStringList& lines, const QString& pattern1, const QString& pattern2)
{
    QStringList kept;
    for (const QString& line : lines) {
        if ((pattern1.isEmpty() || line.contains(pattern1, Qt::CaseInsensitive)) &&
            (pattern2.isEmpty() || line.contains(pattern2, Qt::CaseInsensitive))) {
            kept.append(line);
        }
    }
    return kept;
}

// A name that goes into a URL as it is must name a file of the listed folder: the HTTP library
// removes dot segments, so "x/../../etc/passwd" would ask the server for "/etc/passwd", and "%"
// could spell the same encoded. "?" and "#" would end the path.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name.contains(QStringLiteral(".."))) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c == u'%' || c == u'?' || c == u'#' ||
               c.category() == QChar::Other_Control;
    });
}

}  // namespace

int GetWordNum(const QStringList& lines, const QString& pattern1, const QString& pattern2)
{
    const QString upper1 = pattern1.toUpper();
    const QString upper2 = pattern2.toUpper();
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const int runs = CountRuns(lines[i]);
        for (int field = 1; field <= runs; ++field) {
            const QString text = ExtractField(field, lines[i], Quote).toUpper();
            if (Holds(text, upper1) || Holds(text, upper2)) {
                return field;
            }
        }
    }
    return 0;
}

std::optional<QStringList> ReadListing(const QByteArray& page, const QString& pattern1,
                                       const QString& pattern2)
{
    QStringList lines = SplitLines(QString::fromLatin1(page));
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    if (!pattern1.isEmpty() || !pattern2.isEmpty()) {
        lines = Filter(lines, pattern1, pattern2);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    try {
        int field = GetWordNum(lines, pattern1, pattern2);
        if (field <= 0) {
            field = DefaultNameField;
        }
        QStringList names;
        for (qsizetype i = lines.size() - 1; i >= 0 && names.size() < ListingNameCount; --i) {
            const QString name = ExtractField(field, lines[i], Quote);
            if (IsPlainFileName(name)) {
                names.prepend(name);
            }
        }
        if (names.size() < ListingNameCount) {
            return std::nullopt;
        }
        return names;
    } catch (const FieldRangeError&) {
        return std::nullopt;
    }
}

}  // namespace nimbrel
