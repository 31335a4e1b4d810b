/*
 * Checks how the newest ten frame names are read from a web server's directory page. FrameNames
 * and Page build such pages, and the tests go from splitting lines and counting quoted fields up
 * to ReadListing. That takes the page, a name pattern and a second pattern that may be empty, and
 * gives ten names, oldest first, or nothing. Names that are not plain file names are skipped
 * before the ten are counted.
 */
#include "fetch/radar/radar_listing.h"

#include <gtest/gtest.h>

#include "directory_page.h"
#include "util/text_helpers.h"

namespace nimbrel {
namespace {

// Frame names of the site OKX, minutes 00 to count - 1, in the order given.
QStringList FrameNames(int count, const char* site = "OKX")
{
    QStringList names;
    for (int minute = 0; minute < count; ++minute) {
        // The minute is padded to two digits, so the order of the text is the order in time:
        // minute 5 gives OKX_20081012_2205_N0R.gif. This holds for up to 100 names.
        names.append(QStringLiteral("%1_20081012_22%2_N0R.gif")
                         .arg(QLatin1String(site))
                         .arg(minute, 2, 10, QLatin1Char('0')));
    }
    return names;
}

QByteArray Page(const QStringList& names)
{
    return radar_data::DirectoryPage(QStringLiteral("/ridge/RadarImg/N0R/OKX/"), names);
}

TEST(SplitLinesTest, BreaksAtCrLfAndCrLf)
{
    // A CR followed by LF is one break, not two, so no empty line appears between a and b.
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\rc\nd")), QStringList({"a", "b", "c", "d"}));
    // An empty line in the middle is kept, but the break at the end doesn't add one.
    EXPECT_EQ(SplitLines(QStringLiteral("a\n\nb\n")), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitLines(QString()), QStringList());
}

struct WordNumCase {
    const char* name;
    QStringList lines;
    const char* pattern1;
    const char* pattern2;
    int expected;
};

class GetWordNumTest : public testing::TestWithParam<WordNumCase> {};

TEST_P(GetWordNumTest, NumbersTheQuotedFieldOfTheName)
{
    EXPECT_EQ(GetWordNum(GetParam().lines, QLatin1String(GetParam().pattern1),
                         QLatin1String(GetParam().pattern2)),
              GetParam().expected);
}

// Fields are counted from 1 between the quotes, and 0 means not found. In the Apache line the
// quotes around the image and its text make fields 2 and 4, so the name is field 6. The plain link
// has the name twice, and the earlier field counts. Either pattern is enough, in any case. In the
// two-line case the second line has no match and leaves the 2 of the first standing.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetWordNumTest,
    testing::Values(
        WordNumCase{"Empty", {}, "OKX_20", "", 0},
        WordNumCase{"ApacheLine",
                    {R"(<img src="/i.gif" alt="[IMG]"> <a href="OKX_20.gif">x)"},
                    "okx_20",
                    "",
                    6},
        WordNumCase{"PlainLink", {R"(<a href="OKX_20.gif">OKX_20.gif</a>)"}, "OKX_20", "", 2},
        // Two runs, so fields 1 and 2 are looked at; the empty field 2 pushes the name to 3.
        WordNumCase{"AdjacentQuotesHideTheThirdField", {R"(a""OKX_20)"}, "OKX_20", "", 0},
        WordNumCase{"ThirdRunReachesTheName", {R"(a""OKX_20"b)"}, "OKX_20", "", 3},
        WordNumCase{
            "SecondPattern", {R"(<a href="x_Short_Warnings.gif">)"}, "OKX_20", "SHORT_WARNINGS", 2},
        WordNumCase{"LastMatchingLineWins", {R"(a"OKX_20)", R"(x"y"z)"}, "OKX_20", "", 2},
        WordNumCase{"EmptyPatternsMatchNothing", {R"(a"b"c)"}, "", "", 0}),
    [](const testing::TestParamInfo<WordNumCase>& info) { return info.param.name; });

TEST(GetWordNumTest, LineOver255CharactersThrows)
{
    // The filler and the quoted name make 264 characters. The overlong line raises an error,
    // although the name in it matches.
    const QStringList lines{QString(256, u'x') + QStringLiteral("\"OKX_20\"")};
    EXPECT_THROW(GetWordNum(lines, QStringLiteral("OKX_20"), QString()), FieldRangeError);
}

TEST(ReadListingTest, TwelveNamesGiveTheLastTenOldestFirst)
{
    QStringList shuffled = FrameNames(12);
    // The page lists the newest first, so the expected order can only come from sorting. Minutes
    // 00 and 01 are the two dropped.
    std::reverse(shuffled.begin(), shuffled.end());
    const std::optional<QStringList> names = ReadListing(Page(shuffled), "OKX_20", QString());
    EXPECT_EQ(names, FrameNames(12).mid(2));
}

TEST(ReadListingTest, NineNamesFail)
{
    EXPECT_EQ(ReadListing(Page(FrameNames(9)), "OKX_20", QString()), std::nullopt);
    EXPECT_EQ(ReadListing(Page(FrameNames(10)), "OKX_20", QString()), FrameNames(10));
}

TEST(ReadListingTest, LinesWithoutTheCenturyOrOfAnotherSiteAreIgnored)
{
    // Nine good names are one short, so the read would succeed if either of the two added names
    // were counted.
    QStringList names = FrameNames(9);
    names << QStringLiteral("OKX_N0R_Legend_0.gif") << QStringLiteral("ENX_20081012_2259.gif");
    EXPECT_EQ(ReadListing(Page(names), "OKX_20", QString()), std::nullopt);
}

TEST(ReadListingTest, PatternsMatchInAnyCase)
{
    QStringList names;
    for (const QString& name : FrameNames(10)) {
        names.append(name.toLower().replace(QStringLiteral("_n0r.gif"), "_sHoRt_wArNiNgS.gif"));
    }
    // This name would sort last and push out the oldest if it counted. It matches the first
    // pattern only, so a name needs both when a second one is given.
    names.append(QStringLiteral("okx_20081012_2299_Long_Warnings.gif"));
    const std::optional<QStringList> read =
        ReadListing(Page(names), QStringLiteral("OKX_20"), QStringLiteral("Short_Warnings"));
    EXPECT_EQ(read, names.mid(0, 10));
}

TEST(ReadListingTest, LineOver255CharactersAmongTheLastTenFails)
{
    QStringList names = FrameNames(12);
    // Built before the name is changed, this page serves as the counterpart: it reads well, so the
    // failure comes from the long name alone.
    const QByteArray page = Page(names);
    // The name grows to 225 characters, and the markup around it takes the line over the limit.
    // Minute 05 is among the ten taken, 02 to 11, so the whole read fails.
    names[5] = names[5].chopped(4) + QString(200, u'x') + QStringLiteral(".gif");
    EXPECT_EQ(ReadListing(Page(names), "OKX_20", QString()), std::nullopt);
    EXPECT_TRUE(ReadListing(page, "OKX_20", QString()).has_value());
}

TEST(ReadListingTest, LongLineOutsideTheLastTenDoesNotMatter)
{
    QStringList names = FrameNames(12);
    // Minute 00 still sorts first with its long name and falls outside the ten taken, so its
    // length is never a problem.
    names[0] = names[0].chopped(4) + QString(200, u'x') + QStringLiteral(".gif");
    EXPECT_EQ(ReadListing(Page(names), "OKX_20", QString()), names.mid(2));
}

struct NameCase {
    const char* name;
    QString newest;  // sorts after every name of FrameNames
    bool plain;
};

class ListingNameTest : public testing::TestWithParam<NameCase> {};

// A name that is not a plain file name is passed over and the ten before it are taken.
TEST_P(ListingNameTest, OnlyPlainFileNamesAreTaken)
{
    // The added name sorts last because z comes after any digit. If it is taken, the result is
    // minutes 02 to 10 and the new name; if it is passed over, minutes 01 to 10.
    const QStringList names = FrameNames(11) << GetParam().newest;
    const std::optional<QStringList> read = ReadListing(Page(names), "OKX_20", QString());
    EXPECT_EQ(read, GetParam().plain ? names.mid(2) : names.mid(1, 10));
}

// A single dot within the name is allowed but two in a row are not. Path separators, percent
// signs, the query and fragment marks and control characters, even those above ASCII, each rule a
// name out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingNameTest,
    testing::Values(NameCase{"Plain", "OKX_20z_N0R.gif", true},
                    NameCase{"OneDot", "OKX_20z.N0R.gif", true},
                    NameCase{"DotSegments", "OKX_20z/../../../../etc/passwd", false},
                    NameCase{"Slash", "OKX_20z/N0R.gif", false},
                    NameCase{"TwoDots", "OKX_20z..gif", false},
                    NameCase{"Backslash", "OKX_20z\\..\\passwd", false},
                    NameCase{"Percent", "OKX_20z%2F%2E%2E%2Fpasswd", false},
                    NameCase{"Query", "OKX_20z?x=1", false},
                    NameCase{"Fragment", "OKX_20z#x", false},
                    NameCase{"Tab", "OKX_20z\t.gif", false},
                    NameCase{"Delete", "OKX_20z\x7F.gif", false},
                    NameCase{"LatinControl", QStringLiteral("OKX_20z\u0085.gif"), false}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(ReadListingTest, NamesThatAreNotPlainDoNotCountTowardsTen)
{
    // Ten names match the pattern, but one is not plain, so nine are left and the read fails.
    const QStringList names = FrameNames(9) << QStringLiteral("OKX_20z/../passwd");
    EXPECT_EQ(ReadListing(Page(names), "OKX_20", QString()), std::nullopt);
}

TEST(ReadListingTest, EmptyPageFails)
{
    EXPECT_EQ(ReadListing(QByteArray(), "OKX_20", QString()), std::nullopt);
}

}  // namespace
}  // namespace nimbrel
