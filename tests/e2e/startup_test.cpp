/*
 * Starts the built program as a child process with various command lines and judges it from
 * outside, by its exit code, its output and the files it leaves. Each test gets a temporary home
 * whose settings folder it can fill before the run, so stored settings reach the program the way a
 * user's would. The offscreen platform is the default here; the test about a lacking X display
 * takes it away again.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "platform/registry_store.h"
#include "settings/settings_store.h"
#include "support/nimbrel_program.h"
#include "version.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// The order of the members matters: environment_ is built from home_, creating its folders there,
// and the constructor body then adds to the finished environment.
class StartupTest : public testing::Test {
protected:
    StartupTest()
    {
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QTemporaryDir home_;
    QProcessEnvironment environment_ = IsolatedEnvironment(home_);
};

TEST_F(StartupTest, PasswordChangeCallsTheSystemLibraryAndEndsWithoutABox)
{
    const QString record = home_.filePath(QStringLiteral("calls.txt"));
    environment_.insert(QStringLiteral("NIMBREL_SYSTEM_DIR"), NIMBREL_TEST_SYSTEM_DIR);
    environment_.insert(QStringLiteral("NIMBREL_TEST_RECORD"), record);

    const ProgramRun run = RunNimbrel({"/a", "1234"}, environment_);

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    QFile calls(record);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    EXPECT_EQ(calls.readAll(), "PwdChangePasswordA SCRSAVE 1234 0 0\n");
}

// Both texts are looked for anywhere in the output. An empty one is found in any output, so it
// checks nothing.
struct ProgramRunCase {
    QStringList arguments;
    int exitCode;
    QString standardOutput;  // a part of it
    QString standardError;   // a part of it
};

// GoogleTest finds this by its name and shows the command line, such as "/p 0", for a failing
// case.
void PrintTo(const ProgramRunCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << '"';
}

// StartupTest already is a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ProgramRunTest : public StartupTest, public testing::WithParamInterface<ProgramRunCase> {};

TEST_P(ProgramRunTest, EndsWithItsStatusAndMessages)
{
    const ProgramRun run = RunNimbrel(GetParam().arguments, environment_);
    // After a timeout or a crash the exit code says nothing, so the test stops here.
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.standardOutput.contains(GetParam().standardOutput))
        << run.standardOutput.toStdString();
    EXPECT_TRUE(run.standardError.contains(GetParam().standardError))
        << run.standardError.toStdString();
}

// Rejected command lines end with 2, whether the option is unknown, its value is missing or a size
// has zero width. Each case can look for one piece of text per stream, which is why --help appears
// twice.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramRunTest,
    testing::Values(
        ProgramRunCase{{"--version"}, 0, QStringLiteral("nimbrel ") + ProgramVersion + "\n", ""},
        ProgramRunCase{{"--help"}, 0, "--snapshot FILE.png [--size WxH]", ""},
        ProgramRunCase{{"--help"}, 0, "--conditions", ""},
        ProgramRunCase{{"--bogus"}, 2, "", "nimbrel: unknown option '--bogus'"},
        ProgramRunCase{{"--snapshot", "out.png", "--size", "0x600"}, 2, "", "bad --size '0x600'"},
        ProgramRunCase{{"--snapshot"}, 2, "", "Usage: nimbrel"},
        ProgramRunCase{{"/p", "0"}, 0, "", ""}));

TEST_F(StartupTest, WithoutAnXDisplayTheWindowedModesSaySoAndEnd)
{
    // With the offscreen platform still set, the program would not need a display.
    environment_.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString& display : {QString(), QStringLiteral(":97")}) {
        // Clears the value inherited from the test's own environment, so the first round runs with
        // none and the second with :97 alone.
        environment_.remove(QStringLiteral("DISPLAY"));
        if (!display.isEmpty()) {
            environment_.insert(QStringLiteral("DISPLAY"), display);
        }
        for (const QStringList& arguments : {QStringList{"/s"}, QStringList{"/p", "1234"}}) {
            const ProgramRun run = RunNimbrel(arguments, environment_);
            ASSERT_TRUE(run.finished) << arguments.join(' ').toStdString();
            EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
            EXPECT_TRUE(run.standardError.startsWith("nimbrel: cannot open the X display"))
                << run.standardError.toStdString();
        }
    }
}

// A value of the wrong type in the stored settings.
void StoreWrongTypedSetting(const QProcessEnvironment& environment)
{
    // CountryName is stored as the number 5, which the program refuses with its message about an
    // invalid data type.
    const QString configFolder = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    platform::RegistryStore store(configFolder + QStringLiteral("/nimbrel/registry.reg"));
    store.SetDWord(SettingsKeyPath + QStringLiteral("\\SETTINGS"), QStringLiteral("CountryName"),
                   5);
    store.Save();
}

TEST_F(StartupTest, WrongTypedSettingEndsTheStartUnlessExactlySlashC)
{
    StoreWrongTypedSetting(environment_);

    const ProgramRun preview = RunNimbrel({"/p", "0"}, environment_);
    ASSERT_TRUE(preview.finished);
    EXPECT_EQ(preview.exitCode, 1);
    EXPECT_TRUE(preview.standardError.contains("Invalid data type for 'CountryName'"))
        << preview.standardError.toStdString();

    // With the built-in settings the dialog comes up and waits for the user.
    QProcess defaults;
    defaults.setProcessEnvironment(environment_);
    defaults.start(NimbrelProgram(), {"/C"});
    // Still running after three seconds counts as the dialog waiting, so this step takes that long
    // whenever the test passes.
    EXPECT_FALSE(defaults.waitForFinished(3000)) << defaults.readAllStandardError().toStdString();
    defaults.kill();
    // Collects the killed child before its QProcess and its home folder go away.
    defaults.waitForFinished();
}

// A settings file whose older key a real start would move into the current one.
QString StoreLegacySettings(const QProcessEnvironment& environment)
{
    const QString path = environment.value(QStringLiteral("XDG_CONFIG_HOME")) +
                         QStringLiteral("/nimbrel/registry.reg");
    platform::RegistryStore store(path);
    const QString key = LegacySettingsKey + QStringLiteral("\\SETTINGS");
    store.SetString(key, QStringLiteral("ShowTemperature"), QStringLiteral("0"));
    store.SetString(key, QStringLiteral("ObservationServer"), QStringLiteral("127.0.0.1:1"));
    store.Save();
    return path;
}

// A file that cannot be opened reads as empty, so a settings file that vanished differs from its
// earlier content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ShowingCommandTest : public StartupTest,
                           public testing::WithParamInterface<QStringList> {};

TEST_P(ShowingCommandTest, LeavesTheSettingsFileAsItIs)
{
    const QString path = StoreLegacySettings(environment_);
    const QByteArray before = ReadAll(path);
    QStringList arguments = GetParam();
    // The parameters are made before any fixture has its folder, so HOME stands in for the path
    // until now.
    arguments.replaceInStrings(QStringLiteral("HOME"), home_.path());

    const ProgramRun run = RunNimbrel(arguments, environment_);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(ReadAll(path), before) << run.standardError.toStdString();
    // No other file, such as a temporary one from a save, may appear beside the settings.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList("registry.reg"));
}

INSTANTIATE_TEST_SUITE_P(Commands, ShowingCommandTest,
                         testing::Values(QStringList{"--settings"},
                                         QStringList{"--snapshot", "HOME/out.png"},
                                         QStringList{"--conditions"}));

TEST_F(StartupTest, FileSizeLimitEndsTheSaveWithAMessage)
{
    const QString path = StoreLegacySettings(environment_);
    const QByteArray before = ReadAll(path);
    // Runs in the child before the program is loaded. An ignored signal would stay ignored across
    // exec, so the default action, which ends the process, is put back: the program has to deal
    // with SIGXFSZ itself to reach the "File too large" error. The limit is 64 bytes per file.
    const auto smallFileLimit = [] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };

    const ProgramRun run = RunNimbrel({"/p", "0"}, environment_, smallFileLimit);
    ASSERT_TRUE(run.finished);
    // A failed save is reported but does not fail the start, and the old file must survive it byte
    // for byte.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains("Cannot write " + path + ": File too large"))
        << run.standardError.toStdString();
    EXPECT_EQ(ReadAll(path), before);
}

}  // namespace
}  // namespace nimbrel
