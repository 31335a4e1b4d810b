/*
 * Checks the station directory from raw resource to lookup: LoadBigList unpacks the deflated text
 * into lines, and the other functions search such lines. A line holds fields parted by semicolons:
 * name, state, country, code, latitude, longitude and a last number. The lookup tests pass their
 * lines in directly, while the loading tests write a compressed file first and keep the result in
 * a DirectoryState.
 */
#include "directory/station_directory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "unit/raw_deflate_stream.h"
#include "util/text_helpers.h"

namespace nimbrel {
namespace {

// A carriage return with a line feed after it counts as one break, but the reverse order counts as
// two, so "a\n\r" gives "a" and an empty line. A break at the very end opens no further line.
TEST(SplitLines, EndsLinesAtEveryKindOfBreak)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\r\n", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
    }
}

// The United States come first even for an empty directory, and the rest is sorted. Countries that
// differ in case are one entry, spelled as first met: Greenland, not GREENLAND. A country counts
// when a line of it has a code of four characters, so Atlantis (3) and Lemuria (5) drop out, while
// Mu stays because the space in " ABC" is counted.
TEST(GetCountryNames, ListsStationCountriesOnceAfterTheUnitedStates)
{
    const QStringList directory = {
        "Seattle;WA;US;KSEA;47-27N;122-19W;131",
        "Tasiilaq;;Greenland;BGAM;65-36N;037-38W;50",
        "Calgary;AB;Canada;CYYC;51-07N;114-01W;1077",
        "Nuuk;;GREENLAND;BGGH;64-10N;051-45W;80",
        "Abanda;AL;US;;32-31-59N;085-31-47W;",
        "Three;;Atlantis;ABC;0-0N;0-0E;",
        "Five;;Lemuria;ABCDE;0-0N;0-0E;",
        "Padded;;Mu; ABC;0-0N;0-0E;",
        "Aachen;;canada;EDKA;50-49N;006-11E;189",
    };
    EXPECT_EQ(GetCountryNames(directory),
              QStringList({"United States", "Canada", "Greenland", "Mu"}));
    EXPECT_EQ(GetCountryNames({}), QStringList{"United States"});
    EXPECT_EQ(GetCountryNames({"Seattle;WA;US;KSEA;47-27N;122-19W;131"}),
              QStringList{"United States"});
}

// The first origin lies exactly on Tacoma, 47-15N being 47.25 and 122-27W being -122.45, but the
// two lines there have no code or a three-letter one, so Seattle wins. KSEA and KSE2 share one
// position, and the earlier line is taken.
TEST(FindClosest, TakesTheNearestLineWithAStationCode)
{
    const QStringList directory = {
        "Bad;NY;US;KBAD;99-00N;074-00W;1",
        "New York;NY;US;KNYC;40-47N;073-58W;48",
        "Tacoma;WA;US;;47-15N;122-27W;",
        "Short;WA;US;TAC;47-15N;122-27W;",
        "Seattle;WA;US;KSEA;47-27N;122-19W;131",
        "Boeing Field;WA;US;KBFI;47-32N;122-18W;5",
        "Seattle Twin;WA;US;KSE2;47-27N;122-19W;131",
    };
    const struct {
        const char* where;
        GeoPosition origin;
        const char* code;
    } cases[] = {
        {"at a place without a station", {47.25, -122.45}, "KSEA"},
        {"between two equal stations", {47.45, -(122 + 19 / 60.0)}, "KSEA"},
        {"near Boeing Field", {47.53, -122.3}, "KBFI"},
        {"in Manhattan", {40.75, -73.99}, "KNYC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindClosest(directory, c.origin), QString::fromUtf8(c.code)) << c.where;
    }
}

TEST(FindClosest, IsEmptyWithoutAStationThatHasAPosition)
{
    EXPECT_EQ(FindClosest({}, {}), QString());
    // Tacoma has a position but no code, and KBAD a code but no latitude, so neither can be
    // chosen.
    EXPECT_EQ(FindClosest({"Tacoma;WA;US;;47-15N;122-27W;", "Bad;NY;US;KBAD;;074-00W;1"}, {}),
              QString());
}

TEST(StationOfCode, TakesNameAndPositionFromTheLineWithTheCode)
{
    const QStringList directory = {
        "Tacoma;WA;US;;47-15N;122-27W;",
        "Seattle;WA;US; KSEA ;47-27N;122-19W;131",
        "Nowhere;WA;US;KNOP;;;",
    };
    // The search ignores case and the spaces around the code in the line, and the record carries
    // the trimmed upper-case form. Minutes are sixtieths of a degree and west is negative: 47-27N
    // becomes 47 + 27/60 = 47.45.
    const StationRecord seattle = StationOfCode(directory, QStringLiteral("ksea"));
    EXPECT_EQ(seattle.code, QStringLiteral("KSEA"));
    EXPECT_EQ(seattle.name, QStringLiteral("Seattle"));
    EXPECT_DOUBLE_EQ(seattle.latitude, 47.45);
    EXPECT_DOUBLE_EQ(seattle.longitude, -(122 + 19 / 60.0));

    // A line without coordinates still gives its name, with the position left at 0.
    const StationRecord nowhere = StationOfCode(directory, QStringLiteral("KNOP"));
    EXPECT_EQ(nowhere.name, QStringLiteral("Nowhere"));
    EXPECT_EQ(nowhere.latitude, 0);

    // An unknown code is no error: its upper-case form serves as code and name.
    const StationRecord unknown = StationOfCode(directory, QStringLiteral("kxyz"));
    EXPECT_EQ(unknown.code, QStringLiteral("KXYZ"));
    EXPECT_EQ(unknown.name, QStringLiteral("KXYZ"));
    EXPECT_EQ(unknown.longitude, 0);
}

class LoadBigListTest : public ::testing::Test {
protected:
    // Reuses one file name, so each call replaces the earlier contents. The file is closed, and
    // its bytes flushed, when the local QFile goes out of scope.
    QString Resource(const QByteArray& bytes)
    {
        const QString path = folder_.filePath(QStringLiteral("OUTLIST"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder_;
    DirectoryState directory_;
};

TEST_F(LoadBigListTest, ReadsTheLinesOnce)
{
    LoadBigList(directory_, Resource(StoredDeflateStream("S\xC3\xA3o Paulo;;Brazil;SBSP\r\nB\n")));
    EXPECT_TRUE(directory_.DirectoryLoaded);
    EXPECT_EQ(directory_.StationDirectory, QStringList({u"São Paulo;;Brazil;SBSP"_qs, u"B"_qs}));

    // DirectoryLoaded is already set, so this other resource is ignored and the two lines stay.
    LoadBigList(directory_, Resource(StoredDeflateStream("other\n")));
    EXPECT_EQ(directory_.StationDirectory.size(), 2);
}

TEST_F(LoadBigListTest, AnEmptyOrDamagedResourceLeavesItUnloaded)
{
    const struct {
        const char* what;
        QByteArray bytes;
        long messages;
    } cases[] = {
        {"empty text", StoredDeflateStream({}), 0},
        {"damaged", QByteArray("\x07garbage"), 1},
        {"cut short", StoredDeflateStream("abcdef").chopped(2), 1},
    };
    for (const auto& c : cases) {
        // A fresh state for each case, since a loaded one would skip the reading.
        DirectoryState directory;
        ::testing::internal::CaptureStderr();
        LoadBigList(directory, Resource(c.bytes));
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(directory.DirectoryLoaded) << c.what;
        EXPECT_TRUE(directory.StationDirectory.isEmpty()) << c.what;
        // Counts message lines: an empty text loads nothing but is no fault, whereas damaged or
        // shortened data gives one line.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), c.messages) << c.what;
    }
}

}  // namespace
}  // namespace nimbrel
