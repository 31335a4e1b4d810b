// Each report beside a CODE.expected file reads as that file says: the reader's fields, one per
// line, texts quoted so that their spaces show.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "fetch/observation/observation_report.h"
#include "support/sample_reports.h"
#include "util/date_format.h"

namespace nimbrel {
namespace {

using testing_support::SampleReport;
using testing_support::SampleReportFolder;

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

// The fields of a report in the form of its expected file.
QString ReadFields(const QString& report)
{
    const QStringList lines = SplitReportLines(report);
    const std::optional<double> temperature = ExtractTemp(report);
    const std::optional<DateTime> observed = ParseObservationTime(lines);
    const std::optional<SkyConditions> miles = ExtractSkyConditions(lines, 'M');
    const std::optional<SkyConditions> kilometres = ExtractSkyConditions(lines, 'K');
    const SkyConditions none;
    const SkyConditions& mph = miles.value_or(none);
    QString fields;
    fields += QStringLiteral("temperature F: %1\n")
                  .arg(temperature ? QString::number(*temperature) : QStringLiteral("none"));
    fields += QStringLiteral("observed UTC: %1\n")
                  .arg(observed ? FormatDateTimeText(QStringLiteral("yyyy-mm-dd hh:nn"), *observed, QLocale::c())
                                : QStringLiteral("none"));
    fields += QStringLiteral("sky: ") + Quoted(mph.SkyText) + u'\n';
    fields += QStringLiteral("weather: ") + Quoted(mph.WeatherText) + u'\n';
    fields += QStringLiteral("wind mph: ") + Quoted(mph.WindText) + u'\n';
    fields += QStringLiteral("wind kph: ") + Quoted(kilometres.value_or(none).WindText) + u'\n';
    fields += QStringLiteral("gust mph: ") + Quoted(mph.GustText) + u'\n';
    fields += QStringLiteral("last line: ") + Quoted(lines.value(lines.size() - 1)) + u'\n';
    return fields;
}

std::vector<std::string> ExpectedFiles()
{
    std::vector<std::string> names;
    for (const QString& name :
         QDir(SampleReportFolder()).entryList({QStringLiteral("*.expected")}, QDir::Files)) {
        names.push_back(name.toStdString());
    }
    return names;
}

class ReportGoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(ReportGoldenTest, ReadsAsItsExpectedFileSays)
{
    const QString name = QString::fromStdString(GetParam());
    QFile expected(SampleReportFolder() + u'/' + name);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString code = name.section(u'.', 0, 0);
    const QString report = SampleReport(code);
    ASSERT_FALSE(report.isEmpty()) << "no report " << code.toStdString();
    EXPECT_EQ(ReadFields(report).toStdString(), QString::fromUtf8(expected.readAll()).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Samples, ReportGoldenTest, testing::ValuesIn(ExpectedFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

TEST(ReportGoldenFiles, EverySampleHasOne)
{
    const QStringList reports =
        QDir(SampleReportFolder()).entryList({QStringLiteral("*.TXT")}, QDir::Files);
    EXPECT_EQ(static_cast<std::size_t>(reports.size()), ExpectedFiles().size());
}

}  // namespace
}  // namespace nimbrel
