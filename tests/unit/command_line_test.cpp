/*
 * Checks how the command line is read. WithLongOptionsSpelledOut gives one-dash words a second
 * dash, ReadLongOptions reads the program's own commands, and ReadHackOptions reads the window
 * options a screen saver daemon passes. The hack tests send their arguments through the spelling
 * step first, so both spellings reach the reader alike, while the long option tests pass theirs
 * unchanged. Both readers report failure through a non-empty error text. QuotedForMessage, tested
 * last, prepares an argument for showing in a message.
 */
#include "commands/command_line.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct LongOptionCase {
    QStringList arguments;
    LongOption option;
    QSize desktopSize;
    QString snapshotPath;
    bool failed;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as the
// struct. Failures then show the command line itself.
void PrintTo(const LongOptionCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << '"';
}

class LongOptionTest : public testing::TestWithParam<LongOptionCase> {};

TEST_P(LongOptionTest, ReadsOptionAndArguments)
{
    const LongOptionCase& c = GetParam();
    const LongCommand command = ReadLongOptions(c.arguments);
    EXPECT_EQ(!command.error.isEmpty(), c.failed) << command.error.toStdString();
    // After an error the other members are not compared, so the values in a failing row's other
    // columns have no effect.
    if (!c.failed) {
        EXPECT_EQ(command.option, c.option);
        EXPECT_EQ(command.desktopSize, c.desktopSize);
        EXPECT_EQ(command.snapshotPath, c.snapshotPath);
    }
}

using enum LongOption;
// Expected in every successful row except those that give --snapshot a --size. Even --window with
// --size leaves desktopSize at this value, because its size goes to windowSize.
const QSize defaultSize = DefaultSnapshotSize;

// Each side of a size may be 1 to 16384, so 16384x1 passes while 0x600 and 16385x600 fail. A word
// with two dashes is not taken as the snapshot's path, yet --nearest accepts -33.9,151.2 although
// it starts with a dash. The --root and --window-id rows give None without an error, since
// ReadHackOptions handles those; an unknown word such as --bogus, or one with three dashes, is an
// error.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, LongOptionTest,
    testing::Values(
        LongOptionCase{{}, None, defaultSize, {}, false},
        LongOptionCase{{"/s"}, None, defaultSize, {}, false},
        LongOptionCase{{"-s"}, None, defaultSize, {}, false},
        LongOptionCase{{"--version"}, Version, defaultSize, {}, false},
        LongOptionCase{{"--help"}, Help, defaultSize, {}, false},
        LongOptionCase{{"--settings"}, Settings, defaultSize, {}, false},
        LongOptionCase{{"--snapshot", "a.png"}, Snapshot, defaultSize, "a.png", false},
        LongOptionCase{
            {"--snapshot", "a.png", "--size", "800x600"}, Snapshot, {800, 600}, "a.png", false},
        LongOptionCase{
            {"--snapshot", "a.png", "--size", "16384x1"}, Snapshot, {16384, 1}, "a.png", false},
        LongOptionCase{{"--snapshot"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "--size", "800x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "0x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "16385x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "800*600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "-800x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "800x"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "extra"}, None, {}, {}, true},
        LongOptionCase{{"--conditions"}, Conditions, defaultSize, {}, false},
        LongOptionCase{{"--conditions", "KNYC"}, None, {}, {}, true},
        LongOptionCase{{"--check"}, Check, defaultSize, {}, false},
        LongOptionCase{{"--check", "now"}, None, {}, {}, true},
        LongOptionCase{{"--nearest", "-33.9,151.2"}, Nearest, defaultSize, {}, false},
        LongOptionCase{{"--nearest"}, None, {}, {}, true},
        LongOptionCase{{"--nearest", "45", "-118"}, None, {}, {}, true},
        LongOptionCase{{"--version", "extra"}, None, {}, {}, true},
        LongOptionCase{{"--bogus"}, None, {}, {}, true},
        LongOptionCase{{"--root"}, None, defaultSize, {}, false},
        LongOptionCase{{"--window-id", "7"}, None, defaultSize, {}, false},
        LongOptionCase{{"---root"}, None, {}, {}, true},
        LongOptionCase{{"--window"}, Window, defaultSize, {}, false},
        LongOptionCase{{"--window", "--size", "800x600"}, Window, defaultSize, {}, false},
        LongOptionCase{{"--window", "--size"}, None, {}, {}, true},
        LongOptionCase{{"--window", "--size", "0x600"}, None, {}, {}, true},
        LongOptionCase{{"--window", "800x600"}, None, {}, {}, true}));

TEST(LongOptionTest, TheWallDisplaysWindowSizeIsRead)
{
    EXPECT_EQ(ReadLongOptions({"--window", "--size", "800x600"}).windowSize, QSize(800, 600));
    // Without --size the window size stays empty, meaning a side of zero or less, so a caller can
    // tell that none was asked for.
    EXPECT_TRUE(ReadLongOptions({"--window"}).windowSize.isEmpty());
}

struct HackOptionCase {
    QStringList arguments;
    // True once the first word is a hack option, even if reading then fails. It separates a bad
    // hack command from a command line meant for another reader.
    bool requested;
    bool root;
    // 64 bits wide, because ids go up to 0xFFFFFFFF, beyond a signed 32-bit int. 0 means that no
    // id was given, which is why an id of 0 is refused.
    qint64 windowId;
    QString station;
    // The site's row in the site list, or -1 when no site was named.
    int siteIndex;
    bool failed;
};

void PrintTo(const HackOptionCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << '"';
}

class HackOptionTest : public testing::TestWithParam<HackOptionCase> {};

TEST_P(HackOptionTest, ReadsWindowAndStandIns)
{
    const HackOptionCase& c = GetParam();
    // The spelling step must come first: the table mixes -root and --root and expects the same
    // result for both.
    const HackCommand command = ReadHackOptions(WithLongOptionsSpelledOut(c.arguments));
    // Compared for failing rows too, unlike the members below.
    EXPECT_EQ(command.requested, c.requested);
    EXPECT_EQ(!command.error.isEmpty(), c.failed) << command.error.toStdString();
    if (!c.failed) {
        EXPECT_EQ(command.root, c.root);
        EXPECT_EQ(command.windowId, c.windowId);
        EXPECT_EQ(command.station, c.station);
        EXPECT_EQ(command.siteIndex, c.siteIndex);
    }
}

// Row numbers of the sites ATX and OKX. They follow the order of the site list and must change
// with it.
constexpr int SeattleTacoma = 147;
constexpr int NewYork = 106;

// An id is decimal or, after 0x or 0X, hexadecimal, from 1 to 4294967295; 4294967296 is one too
// many, and signs and spaces are refused. A station has four letters or digits and is put into
// capitals, so "ksea" gives KSEA but "KSE" and "K-SE" fail. A site is named by its three-letter
// code in either case, so "kokx" fails. Options may come in any order, but -station alone is an
// error because it names no window. With "/p" first, a later -root does not make it a hack
// command.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, HackOptionTest,
    testing::Values(
        HackOptionCase{{}, false, false, 0, {}, -1, false},
        HackOptionCase{{"/s"}, false, false, 0, {}, -1, false},
        HackOptionCase{{"-s"}, false, false, 0, {}, -1, false},
        HackOptionCase{{"/p", "-root"}, false, false, 0, {}, -1, false},
        HackOptionCase{{"-root"}, true, true, 0, {}, -1, false},
        HackOptionCase{{"-window-id", "4567"}, true, false, 4567, {}, -1, false},
        HackOptionCase{{"-window-id", "0x1c00005"}, true, false, 0x1c00005, {}, -1, false},
        HackOptionCase{{"-window-id", "0XFFFFFFFF"}, true, false, 0xFFFFFFFF, {}, -1, false},
        HackOptionCase{
            {"-root", "-station", "ksea", "-site", "OKX"}, true, true, 0, "KSEA", NewYork, false},
        HackOptionCase{{"-site", "atx", "-station", "K2A0", "-window-id", "7"},
                       true,
                       false,
                       7,
                       "K2A0",
                       SeattleTacoma,
                       false},
        HackOptionCase{{"-station", "KSEA"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id", "0"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id", "-17"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id", "+17"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id", " 17"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id", "0x100000000"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id", "4294967296"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-window-id", "0x"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-root", "-station", "KSE"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-root", "-station", "K-SE"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-root", "-site", "kokx"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-root", "-site"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"-root", "/s"}, true, false, 0, {}, -1, true},
        // XScreenSaver 6 writes every option with two dashes.
        HackOptionCase{{"--root"}, true, true, 0, {}, -1, false},
        HackOptionCase{{"--window-id", "0x1c00005"}, true, false, 0x1c00005, {}, -1, false},
        HackOptionCase{
            {"--root", "--station", "ksea", "-site", "okx"}, true, true, 0, "KSEA", NewYork, false},
        HackOptionCase{
            {"--window-id", "7", "--site", "atx"}, true, false, 7, {}, SeattleTacoma, false},
        HackOptionCase{{"--station", "KSEA"}, true, false, 0, {}, -1, true},
        HackOptionCase{{"---root"}, false, false, 0, {}, -1, false},
        HackOptionCase{{"--root", "---site", "okx"}, true, false, 0, {}, -1, true}));

struct SpelledOutCase {
    QStringList arguments;
    QStringList spelledOut;
};

class SpelledOutTest : public testing::TestWithParam<SpelledOutCase> {};

TEST_P(SpelledOutTest, GivesOneDashWordsTheirSecondDash)
{
    // The whole list is compared, so values that follow an option must come through unchanged too.
    EXPECT_EQ(WithLongOptionsSpelledOut(GetParam().arguments), GetParam().spelledOut);
}

// A dash followed by a word of two or more letters gets a second dash, and so does "-p1234", but a
// single letter stays as it is, with or without a colon and number. "-h" is the exception and
// becomes --help. Values such as "-33.9,151.2" and "-1234" have a digit after the dash and are
// left alone, so negative numbers survive. Words with two or three dashes already gain no more.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SpelledOutTest,
    testing::Values(
        SpelledOutCase{{"-help"}, {"--help"}}, SpelledOutCase{{"-h"}, {"--help"}},
        SpelledOutCase{{"-snapshot", "a.png", "-size", "800x600"},
                       {"--snapshot", "a.png", "--size", "800x600"}},
        SpelledOutCase{{"-window-id", "7", "-site", "okx"}, {"--window-id", "7", "--site", "okx"}},
        SpelledOutCase{{"-nearest", "-33.9,151.2"}, {"--nearest", "-33.9,151.2"}},
        SpelledOutCase{{"-sx"}, {"--sx"}}, SpelledOutCase{{"-p1234"}, {"--p1234"}},
        // The screen saver's own forms stay.
        SpelledOutCase{{"-s"}, {"-s"}}, SpelledOutCase{{"-S"}, {"-S"}},
        SpelledOutCase{{"/s"}, {"/s"}}, SpelledOutCase{{"/-s"}, {"/-s"}},
        SpelledOutCase{{"s"}, {"s"}}, SpelledOutCase{{"settings"}, {"settings"}},
        SpelledOutCase{{"-p", "1234"}, {"-p", "1234"}}, SpelledOutCase{{"-p:1234"}, {"-p:1234"}},
        SpelledOutCase{{"/c:1234"}, {"/c:1234"}}, SpelledOutCase{{"-"}, {"-"}},
        SpelledOutCase{{"--root"}, {"--root"}}, SpelledOutCase{{"---root"}, {"---root"}},
        SpelledOutCase{{"-1234"}, {"-1234"}}));

struct QuotedCase {
    QString text;
    QString quoted;
};

class QuotedForMessageTest : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedForMessageTest, ShowsAtMostFortyPrintableCharacters)
{
    EXPECT_EQ(QuotedForMessage(GetParam().text), GetParam().quoted);
}

// Exactly as long as the limit, so it is shown whole; one more character, as in Forty + "y",
// brings the cut.
const QString Forty = QString(40, QLatin1Char('x'));

// The dots that mark a cut stand outside the closing quote, so they cannot be mistaken for part of
// the value. A newline and an escape character each become a question mark. Otherwise "\x1b[2J"
// would clear the terminal that shows the message; what is left of it, "[2J", prints as plain
// text.
INSTANTIATE_TEST_SUITE_P(Values, QuotedForMessageTest,
                         testing::Values(QuotedCase{"", "''"},
                                         QuotedCase{"0x1c00005", "'0x1c00005'"},
                                         QuotedCase{Forty, "'" + Forty + "'"},
                                         QuotedCase{Forty + "y", "'" + Forty + "'..."},
                                         QuotedCase{QString(100000, QLatin1Char('9')),
                                                    "'" + QString(40, QLatin1Char('9')) + "'..."},
                                         QuotedCase{"a\nb\x1b[2Jc", "'a?b?[2Jc'"}));

}  // namespace
}  // namespace nimbrel
