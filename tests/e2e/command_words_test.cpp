/*
 * Starts the nimbrel program once for each command line in a table and judges it from outside, by
 * its exit code and its two output streams. The fixture first builds an environment without
 * display variables and stores settings whose servers are on loopback, so a run that wants a
 * window has to fail visibly. The test body then maps each expected outcome to its own set of
 * checks. One separate test at the end asks for a snapshot and looks at the file it leaves.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "support/nimbrel_program.h"
#include "support/offline_settings.h"
#include "version.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// What a command line does, told apart without a display: a mode or a hack reaches for the X
// display and says it cannot open one; a command prints; a bad line gets the usage.
enum class Outcome { Window, Prints, Usage };

struct WordsCase {
    QStringList arguments;
    Outcome outcome;
    QString output;  // for Prints, a part of standard output
};

// GoogleTest finds this by argument-dependent lookup and prints the failing parameter with it, so
// a failure names the command line instead of dumping bytes.
void PrintTo(const WordsCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << '"';
}

class CommandWordsTest : public testing::TestWithParam<WordsCase> {
protected:
    // The members are initialised before this body runs, so environment_ is already isolated here.
    // The settings have to be stored before a test starts the program.
    CommandWordsTest()
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment_.remove(QString::fromLatin1(name));
        }
        Settings settings = OfflineSettings();
        // The -check cases look for "connection refused", so they need nothing to listen on this
        // port.
        settings.RadarServer1 = QStringLiteral("127.0.0.1:9");
        settings.RadarServer2.clear();  // no fall-back
        settings.AlertsServer = QStringLiteral("http://127.0.0.1:9");
        StoreSettings(settings, environment_);
    }

    // Must stay declared before environment_, whose initialiser uses it. The directory also
    // outlives the environment, since members are destroyed in reverse order.
    QTemporaryDir home_;
    QProcessEnvironment environment_ = IsolatedEnvironment(home_);
};

TEST_P(CommandWordsTest, StartsAWindowPrintsOrFailsWithTheUsage)
{
    const WordsCase& c = GetParam();
    const ProgramRun run = RunNimbrel(c.arguments, environment_);
    ASSERT_TRUE(run.finished);
    switch (c.outcome) {
        case Outcome::Window:
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.standardError.startsWith("nimbrel: cannot open the X display"))
                << run.standardError.toStdString();
            break;
        case Outcome::Prints:
            // Only the usage code 2 is ruled out: a command that reports a failure, as -check does
            // with servers that refuse, still counts as printing.
            EXPECT_NE(run.exitCode, 2) << run.standardError.toStdString();
            EXPECT_TRUE(run.standardOutput.contains(c.output)) << run.standardOutput.toStdString();
            EXPECT_FALSE(run.standardError.contains("cannot open the X display"));
            break;
        case Outcome::Usage:
            EXPECT_EQ(run.exitCode, 2);
            // A bad line puts the usage on standard error alone, whereas the help options print
            // the same text on standard output.
            EXPECT_TRUE(run.standardOutput.isEmpty()) << run.standardOutput.toStdString();
            EXPECT_TRUE(run.standardError.contains("Usage: nimbrel"))
                << run.standardError.toStdString();
            break;
    }
}

const QString Usage = QStringLiteral("Usage: nimbrel");
// The newline pins the end of the version: a program printing "nimbrel 1.2.3" would not match an
// expected "nimbrel 1.2\n".
const QString Version = QStringLiteral("nimbrel ") + ProgramVersion + "\n";

// Near pairs mark the borders of the grammar: "-p 1234" opens a window but "-p1234" is a mistake,
// and "-S" works like "-s" while "-Help" is not "-help". Two commands together are refused, and so
// is an unknown word after a valid "-root".
INSTANTIATE_TEST_SUITE_P(
    OneAndTwoDashes, CommandWordsTest,
    testing::Values(
        WordsCase{{"-h"}, Outcome::Prints, Usage}, WordsCase{{"-help"}, Outcome::Prints, Usage},
        WordsCase{{"--help"}, Outcome::Prints, Usage},
        WordsCase{{"-version"}, Outcome::Prints, Version},
        WordsCase{{"--version"}, Outcome::Prints, Version},
        WordsCase{{"-settings"}, Outcome::Prints, "UpdateMinutes="},
        WordsCase{{"--settings"}, Outcome::Prints, "UpdateMinutes="},
        WordsCase{{"-nearest", "47.45,-122.31"}, Outcome::Prints, "KSEA\t"},
        WordsCase{{"-conditions"}, Outcome::Prints, ""},
        WordsCase{{"-check"}, Outcome::Prints, "connection refused"},
        WordsCase{{"--check"}, Outcome::Prints, "connection refused"},
        WordsCase{{"-root"}, Outcome::Window, {}},
        WordsCase{{"--root", "-site", "okx"}, Outcome::Window, {}},
        WordsCase{{"-window-id", "7"}, Outcome::Window, {}},
        // The screen saver's forms.
        WordsCase{{}, Outcome::Window, {}}, WordsCase{{"/s"}, Outcome::Window, {}},
        WordsCase{{"-s"}, Outcome::Window, {}}, WordsCase{{"/-s"}, Outcome::Window, {}},
        WordsCase{{"s"}, Outcome::Window, {}}, WordsCase{{"/S"}, Outcome::Window, {}},
        WordsCase{{"-S"}, Outcome::Window, {}}, WordsCase{{"/c:1234"}, Outcome::Window, {}},
        WordsCase{{"-c"}, Outcome::Window, {}}, WordsCase{{"-p", "1234"}, Outcome::Window, {}},
        WordsCase{{"/p:1234"}, Outcome::Window, {}}, WordsCase{{"/l", "1234"}, Outcome::Window, {}},
        WordsCase{{"/x"}, Outcome::Window, {}}, WordsCase{{"-"}, Outcome::Window, {}},
        // A one-dash word no option has is a mistake, never a window.
        WordsCase{{"-sx"}, Outcome::Usage, {}}, WordsCase{{"-bogus"}, Outcome::Usage, {}},
        WordsCase{{"--bogus"}, Outcome::Usage, {}}, WordsCase{{"-Help"}, Outcome::Usage, {}},
        WordsCase{{"-p1234"}, Outcome::Usage, {}}, WordsCase{{"-snapshot"}, Outcome::Usage, {}},
        WordsCase{{"-help", "-version"}, Outcome::Usage, {}},
        WordsCase{{"-root", "-bogus"}, Outcome::Usage, {}}));

TEST(CommandWordsSnapshotTest, OneDashSnapshotWritesThePicture)
{
    QTemporaryDir home;
    QProcessEnvironment environment = IsolatedEnvironment(home);
    StoreSettings(OfflineSettings(), environment);
    const QString picture = home.filePath(QStringLiteral("a.png"));
    const ProgramRun run = RunNimbrel({"-snapshot", picture, "-size", "320x200"}, environment);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
    // missing and an empty picture.
    EXPECT_GT(QFileInfo(picture).size(), 0);
}

}  // namespace
}  // namespace nimbrel
