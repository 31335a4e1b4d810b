/*
 * Checks when the display lets itself be closed: the answer of FormCloseQuery for combinations of
 * run mode, desktop settings and verifier library, and what close and CloseNow do while a password
 * is wanted. Desktop settings go into the fixture's registry and the verifier is steered through
 * environment variables, so both are set before the display is asked to close. A record file shows
 * whether the verifier was called, which the returned answer alone cannot tell.
 */
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QLabel>
#include <QTemporaryDir>

#include "form1_fixture.h"
#include "platform/pointer_state.h"
#include "platform/saver_services.h"
#include "support/scoped_environment.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::ScopedEnvironment;

// WithoutEntry and Missing both leave nothing to ask. Their cases set the answer to "0" and still
// expect the close to be allowed, so a refusal there would mean that something was asked.
enum class Library { Answering, WithoutEntry, Missing };

struct PasswordCase {
    const char* name;
    SaverMode mode;
    bool active;
    std::optional<quint32> usePassword;  // nothing: the value is not there
    const char* answer;                  // of the verifier
    Library library;
    bool allowed;
};

class Form1PasswordTest : public Form1Test, public ::testing::WithParamInterface<PasswordCase> {
protected:
    QString SystemFolder(Library library) const
    {
        switch (library) {
            case Library::Answering:
                return QStringLiteral(NIMBREL_TEST_SYSTEM_DIR);
            case Library::WithoutEntry:
                return QStringLiteral(NIMBREL_BINARY_DIR "/test-system-noentry/");
            case Library::Missing:
                // Nothing is ever put into this folder, so a search for the library in it must
                // fail.
                return emptyFolder.path();
        }
        return {};
    }

    QTemporaryDir emptyFolder;
};

TEST_P(Form1PasswordTest, AsksTheVerifierOnlyWhenItMust)
{
    const PasswordCase& c = GetParam();
    state.saverMode = c.mode;
    registry.SetDWord(platform::DesktopKey, QStringLiteral("ScreenSaveActive"), c.active ? 1 : 0);
    // With nullopt nothing is written, so a missing value is tested apart from a stored 0.
    if (c.usePassword) {
        registry.SetDWord(platform::DesktopKey, QStringLiteral("ScreenSaveUsePassword"),
                          *c.usePassword);
    }
    const ScopedEnvironment systemDir("NIMBREL_SYSTEM_DIR", qPrintable(SystemFolder(c.library)));
    const ScopedEnvironment answer("NIMBREL_TEST_VERIFY_ANSWER", c.answer);
    const QString record = folder.filePath(QStringLiteral("calls.txt"));
    const ScopedEnvironment recording("NIMBREL_TEST_RECORD", qPrintable(record));
    TestForm1& form = Form();
    // Read after the display exists, so the comparison below covers only what the query itself
    // does: each change of the pointer count has to be undone before it returns.
    const int pointerBefore = platform::PointerDisplayCount();

    EXPECT_EQ(form.FormCloseQuery(), c.allowed);

    EXPECT_EQ(platform::PointerDisplayCount(), pointerBefore);
    QFile calls(record);
    // Opening for reading does not create the file, so success means that the verifier was called
    // and left a record.
    const bool asked = calls.open(QIODevice::ReadOnly);
    // All four conditions must hold. EntryMissing has full screen, active and 1, but its library
    // is WithoutEntry, so no record may exist. A missing password value counts as 0.
    const bool mustAsk = c.mode == SaverMode::FullScreen && c.active && c.usePassword.value_or(0) &&
                         c.library == Library::Answering;
    EXPECT_EQ(asked, mustAsk);
    if (asked) {
        EXPECT_EQ(calls.readAll().trimmed(),
                  QByteArray("VerifyScreenSavePwd ") + QByteArray::number(form.winId()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form1PasswordTest,
    ::testing::Values(
        PasswordCase{"Accepted", SaverMode::FullScreen, true, 1, "1", Library::Answering, true},
        PasswordCase{"Refused", SaverMode::FullScreen, true, 1, "0", Library::Answering, false},
        PasswordCase{"SaverInactive", SaverMode::FullScreen, false, 1, "0", Library::Answering,
                     true},
        PasswordCase{"NoPasswordWanted", SaverMode::FullScreen, true, 0, "0", Library::Answering,
                     true},
        PasswordCase{"NoPasswordValue", SaverMode::FullScreen, true, std::nullopt, "0",
                     Library::Answering, true},
        PasswordCase{"LibraryMissing", SaverMode::FullScreen, true, 1, "0", Library::Missing, true},
        PasswordCase{"EntryMissing", SaverMode::FullScreen, true, 1, "0", Library::WithoutEntry,
                     true},
        PasswordCase{"ConfigureRun", SaverMode::Configure, true, 1, "0", Library::Answering, true},
        PasswordCase{"PreviewRun", SaverMode::Preview, true, 1, "0", Library::Answering, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop asks for the password, and the test verifier in the system folder answers.
class PasswordRequired {
public:
    // The registry values stay after this object is gone; they end with the registry that each
    // test has for itself.
    PasswordRequired(platform::RegistryStore& registry, const char* answer)
        : systemDir_("NIMBREL_SYSTEM_DIR", NIMBREL_TEST_SYSTEM_DIR),
          answer_("NIMBREL_TEST_VERIFY_ANSWER", answer)
    {
        registry.SetDWord(platform::DesktopKey, QStringLiteral("ScreenSaveActive"), 1);
        registry.SetDWord(platform::DesktopKey, QStringLiteral("ScreenSaveUsePassword"), 1);
    }

private:
    ScopedEnvironment systemDir_;
    ScopedEnvironment answer_;
};

TEST_F(Form1Test, AStoredTextIsNoPasswordSetting)
{
    const PasswordRequired password(registry, "0");
    // Replaces the number 1 under the same name with the text "1". The verifier would refuse with
    // "0", so an allowed close shows that the text did not count as a wish for a password.
    registry.SetString(platform::DesktopKey, QStringLiteral("ScreenSaveUsePassword"),
                       QStringLiteral("1"));
    EXPECT_TRUE(Form().FormCloseQuery());
}

TEST_F(Form1Test, AfterADialogOneCloseIsRefusedBeforeThePasswordCheck)
{
    const PasswordRequired password(registry, "1");
    TestForm1& form = Form();
    form.show();
    // Queued before the key is sent, because ReleaseKey does not return until the dialog's own
    // event loop has ended.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    testing_support::ReleaseKey(form, Qt::Key_M);

    // The verifier would accept with "1", so this refusal comes from the dialog before it. It is
    // used up by one attempt, and the second close goes through.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Test, AWrongPasswordKeepsTheStoppedDisplayUp)
{
    const PasswordRequired password(registry, "0");
    TestForm1& form = Form();
    form.show();
    form.Session().MainTimer()->start();

    form.CloseNow();

    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Session().MainTimer()->isActive());
    const QString before = form.Label4->text();
    // The clock moves on and the tick is called by hand, so an unchanged label shows that the
    // stopped display no longer draws the time, not merely that no timer fired.
    now += 0.01;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Label4->text(), before);
}

}  // namespace
}  // namespace nimbrel
