/*
 * Checks the password change and the password check against libraries loaded from test folders. A
 * fixture test points an environment variable at a fresh record file, makes its call and then
 * compares the result with the lines found in that file. An empty record therefore shows that no
 * library entry was reached. Libraries in a second folder load but lack the entries, which
 * separates a missing symbol from a missing library.
 */
#include "startup/password_change.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/saver_services.h"
#include "support/scoped_environment.h"

namespace nimbrel {
namespace {

using testing_support::ScopedEnvironment;

const QString SystemDir = QStringLiteral(NIMBREL_TEST_SYSTEM_DIR);
const QString NoEntryDir = QStringLiteral(NIMBREL_BINARY_DIR "/test-system-noentry/");

// Records the calls the test libraries receive, in a file of its own.
class SystemLibraryTest : public testing::Test {
protected:
    // A file that cannot be opened reads as an empty string, the same as a file without calls, so
    // a test can compare with "" when nothing should be recorded.
    QString RecordedCalls() const
    {
        QFile file(recordPath_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder_;
    // Members are built in declaration order: the folder gives the path, and the path must be
    // known before the variable is set from it.
    QString recordPath_ = folder_.filePath(QStringLiteral("calls.txt"));
    ScopedEnvironment record_{"NIMBREL_TEST_RECORD", recordPath_.toLocal8Bit().constData()};
};

TEST_F(SystemLibraryTest, PasswordChangeCallsTheLibraryForTheSaverProvider)
{
    EXPECT_EQ(TryChangeSaverPassword(SystemDir, {"/a", "1234"}), "");
    EXPECT_EQ(RecordedCalls(), "PwdChangePasswordA SCRSAVE 1234 0 0\n");
}

struct PasswordErrorCase {
    QString folder;
    QStringList arguments;
    QString error;
};

void PrintTo(const PasswordErrorCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << "\" with "
         << QDir(c.folder).dirName().toStdString();
}

class PasswordChangeErrorTest : public SystemLibraryTest,
                                public testing::WithParamInterface<PasswordErrorCase> {};

TEST_P(PasswordChangeErrorTest, ReportsTheErrorWithoutCalling)
{
    EXPECT_EQ(TryChangeSaverPassword(GetParam().folder, GetParam().arguments), GetParam().error);
    EXPECT_EQ(RecordedCalls(), "");
}

// With "/a:1234" there is no second argument, and the error quotes an empty text; "12ab" is
// rejected as a whole rather than read as 12.
INSTANTIATE_TEST_SUITE_P(
    Errors, PasswordChangeErrorTest,
    testing::Values(
        PasswordErrorCase{"/nonexistent/",
                          {"/a", "1234"},
                          "Could not load library /nonexistent/MPR.DLL -  The password cannot be "
                          "changed"},
        PasswordErrorCase{NoEntryDir,
                          {"/a", "1234"},
                          "Libarary " + NoEntryDir +
                              "MPR.DLL does not contain PwdChangePasswordA used to set the "
                              "password!"},
        PasswordErrorCase{SystemDir, {"/a:1234"}, "'' is not a valid integer value"},
        PasswordErrorCase{SystemDir, {"/a", "12ab"}, "'12ab' is not a valid integer value"}));

struct VerifyCase {
    const char* answer;
    int result;
};

void PrintTo(const VerifyCase& c, std::ostream* out) { *out << "answer " << c.answer; }

class PasswordCheckLibraryTest : public SystemLibraryTest,
                                 public testing::WithParamInterface<VerifyCase> {};

TEST_P(PasswordCheckLibraryTest, AnswersAsToldAndRecordsTheWindow)
{
    // Set before the library is loaded and kept until the test ends, so the call below runs with
    // this answer in place.
    const ScopedEnvironment answer("NIMBREL_TEST_VERIFY_ANSWER", GetParam().answer);
    const platform::SharedLibrary library(SystemDir + QStringLiteral("PASSWORD.CPL"));
    ASSERT_TRUE(library.IsLoaded()) << library.ErrorText().toStdString();
    const auto verify = reinterpret_cast<platform::VerifyScreenSavePwdFunction>(
        library.Symbol("VerifyScreenSavePwd"));
    ASSERT_NE(verify, nullptr);
    EXPECT_EQ(verify(77), GetParam().result);
    EXPECT_EQ(RecordedCalls(), "VerifyScreenSavePwd 77\n");
}

INSTANTIATE_TEST_SUITE_P(Answers, PasswordCheckLibraryTest,
                         testing::Values(VerifyCase{"1", 1}, VerifyCase{"0", 0}));

TEST(SystemLibraryWithoutEntriesTest, LoadsButLacksTheEntries)
{
    const platform::SharedLibrary library(NoEntryDir + QStringLiteral("PASSWORD.CPL"));
    // Without this check a failed load could also yield no symbol, and the test could not tell the
    // two apart.
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Symbol("VerifyScreenSavePwd"), nullptr);
}

}  // namespace
}  // namespace nimbrel
