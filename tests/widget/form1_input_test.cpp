/*
 * Sends keys, mouse moves and clicks to a shown display and checks whether it zooms, changes
 * station, opens a window or closes. A window opened by a key holds up the sending call in its own
 * event loop, so a zero-delay timer queued beforehand inspects or closes it. Effects are read from
 * server requests, settings, the pointer count and visibility, once any fetches have ended. The
 * mouse tests move the fixture's `now` forward instead of waiting.
 */
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "display/about_window.h"
#include "form1_fixture.h"
#include "support/radar_servers.h"
#include "platform/pointer_state.h"
#include "platform/saver_services.h"
#include "version.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::OneSecond;
using testing_support::ReleaseKey;
using testing_support::SendKey;
using testing_support::SendMouse;
using testing_support::WaitForFetches;

// The two outcomes that begin with Stays differ in what follows: after StaysWithDialogDone the
// next close is refused once, after StaysAfterAbout it is accepted at once.
enum class Outcome { Closes, Zooms, StaysWithDialogDone, StaysAfterAbout, StepsStation };

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    Outcome outcome;
    // Keys that do not step keep both at 1, so the test then checks that station 1 gets no new
    // request.
    int stationBefore = 1;
    int stationAfter = 1;
};

// Each slot has its own code, so the requests for each station can be counted apart.
const QStringList SlotCodes{"KAAA", "KBBB", "KCCC", "KDDD", "KEEE"};

// The saver is active on the desktop, so a close that does not come from input can be refused.
class Form1KeyTest : public Form1Test, public ::testing::WithParamInterface<KeyCase> {
protected:
    // Runs before the test body calls Form, so the session is created with the stations already in
    // place.
    Form1KeyTest()
    {
        registry.SetDWord(platform::DesktopKey, QStringLiteral("ScreenSaveActive"), 1);
        for (int slot = 0; slot < SlotCodes.size(); ++slot) {
            state.settings.Stations[slot].code = SlotCodes[slot];
            state.settings.Stations[slot].name = SlotCodes[slot];
        }
    }

    // Stations count from 1 and the list from 0: Requests(2) counts the requests for KBBB.
    int Requests(int slot) const
    {
        return weatherServer->RequestCount(
            testing_support::ReportPath(qPrintable(SlotCodes[slot - 1])));
    }

    // Relies on a new display starting at station 1: station 5 takes four steps, station 1 none.
    // The wait lets the fetches of these steps end, so that they are not taken for the work of the
    // key under test.
    void StepTo(TForm1& form, int station)
    {
        for (int slot = 1; slot < station; ++slot) {
            ReleaseKey(form, Qt::Key_Down);
        }
        ASSERT_TRUE(WaitForFetches(form));
    }
};

// Closes the window a key opened (About, the report) as soon as it is up.
void CloseModalWindowWhenShown()
{
    // The check for null matters for keys that open no window: the timer then fires with nothing
    // to close.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
}

TEST_P(Form1KeyTest, ActsOnRelease)
{
    const KeyCase& c = GetParam();
    TestForm1& form = Form();
    form.show();
    StepTo(form, c.stationBefore);
    // Taken after the steps, so only requests caused by the key itself count. For DownAfterFive
    // this is the count for station 1, to which the display wraps round.
    const int requestsBefore = Requests(c.stationAfter);
    const bool staysUp = c.outcome != Outcome::Closes;
    if (staysUp) {
        CloseModalWindowWhenShown();
    }

    SendKey(form, QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_TRUE(form.isVisible()) << "nothing happens before the key is let go";
    SendKey(form, QEvent::KeyRelease, c.key, c.modifiers);
    QCoreApplication::processEvents();  // a key that opened no window leaves no closing behind
    ASSERT_TRUE(WaitForFetches(form));

    EXPECT_EQ(form.isVisible(), staysUp);
    // A zoom fetches the radar, and the end of that fetch hides the loading text.
    EXPECT_EQ(form.LoadingLab->isHidden(), c.outcome == Outcome::Zooms);
    // The index starts at 1 and a zoom turns it to 0; any other key has to leave it alone.
    EXPECT_EQ(state.settings.RadarReflectivityBoxIndex, c.outcome == Outcome::Zooms ? 0 : 1);
    EXPECT_EQ(Requests(c.stationAfter) > requestsBefore, c.outcome == Outcome::StepsStation);
    if (staysUp) {
        const bool refusedOnce = c.outcome == Outcome::StaysWithDialogDone;
        // No password value is stored, so the verifier plays no part and a refusal here can only
        // come from the window shown before.
        EXPECT_EQ(form.close(), !refusedOnce) << "after a window of ours one close is refused";
        if (refusedOnce) {
            EXPECT_TRUE(form.close());
        }
        EXPECT_FALSE(form.isVisible());
    }
}

// The keypad flag decides for some keys: 3 and minus on the keypad open a window, but the same
// keys on the main block close the display. Stepping wraps at both ends, from 5 down to 1 and from
// 1 up to 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, Form1KeyTest,
    ::testing::Values(
        KeyCase{"Z", Qt::Key_Z, Qt::NoModifier, Outcome::Zooms},
        KeyCase{"F11", Qt::Key_F11, Qt::NoModifier, Outcome::Zooms},
        KeyCase{"Down", Qt::Key_Down, Qt::NoModifier, Outcome::StepsStation, 1, 2},
        KeyCase{"DownAfterFive", Qt::Key_Down, Qt::NoModifier, Outcome::StepsStation, 5, 1},
        KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, Outcome::StepsStation, 3, 4},
        KeyCase{"UpBeforeOne", Qt::Key_Up, Qt::NoModifier, Outcome::StepsStation, 1, 5},
        KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, Outcome::StepsStation, 4, 3},
        KeyCase{"M", Qt::Key_M, Qt::NoModifier, Outcome::StaysWithDialogDone},
        KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, Outcome::StaysWithDialogDone},
        KeyCase{"C", Qt::Key_C, Qt::NoModifier, Outcome::StaysWithDialogDone},
        KeyCase{"Keypad3", Qt::Key_3, Qt::KeypadModifier, Outcome::StaysWithDialogDone},
        KeyCase{"F1", Qt::Key_F1, Qt::NoModifier, Outcome::StaysWithDialogDone},
        KeyCase{"H", Qt::Key_H, Qt::NoModifier, Outcome::StaysWithDialogDone},
        KeyCase{"Keypad8", Qt::Key_8, Qt::KeypadModifier, Outcome::StaysWithDialogDone},
        KeyCase{"A", Qt::Key_A, Qt::NoModifier, Outcome::StaysAfterAbout},
        KeyCase{"Keypad1", Qt::Key_1, Qt::KeypadModifier, Outcome::StaysAfterAbout},
        KeyCase{"ShiftAlone", Qt::Key_Shift, Qt::NoModifier, Outcome::Closes},
        KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, Outcome::Closes},
        KeyCase{"Space", Qt::Key_Space, Qt::NoModifier, Outcome::Closes},
        KeyCase{"MainMinus", Qt::Key_Minus, Qt::NoModifier, Outcome::Closes},
        KeyCase{"Digit3", Qt::Key_3, Qt::NoModifier, Outcome::Closes},
        KeyCase{"Keypad2", Qt::Key_2, Qt::KeypadModifier, Outcome::Closes},
        KeyCase{"F12", Qt::Key_F12, Qt::NoModifier, Outcome::Closes}),
    [](const auto& info) { return std::string(info.param.name); });

// Today's stills come in one range: nothing to switch to.
TEST_F(Form1KeyTest, ZOnTodaysRadarSaysSoAndFetchesNothing)
{
    // Filled in by the call below, so it has to come before the addresses that use it.
    int port = 0;
    const auto radar = testing_support::StartTodaysRadarServer(port);
    state.settings.RadarServer1 = state.settings.AlertsServer = testing_support::LoopbackHost(port);
    state.settings.RadarServer2.clear();  // no fall-back
    TestForm1& form = Form();
    form.show();
    form.Session().RunRadar(true, false);
    ASSERT_TRUE(WaitForFetches(form));
    // Counted once the first fetch has ended, so any difference later would come from the key.
    const auto asked = radar->Requests().size();

    ReleaseKey(form, Qt::Key_Z);
    // Checked without waiting: a fetch started by the key would still be pending here, before its
    // request could show up in the server's count.
    EXPECT_FALSE(form.Session().DownloadsPending());
    EXPECT_EQ(radar->Requests().size(), asked);
    EXPECT_EQ(state.settings.RadarReflectivityBoxIndex, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.ZoomNoticeLab->isVisible());
    EXPECT_TRUE(form.Image1->geometry().contains(form.ZoomNoticeLab->geometry()))
        << "told over the picture";
}

// The key that closes a window of ours goes down in that window and comes up on the display.
struct ClosingKeyCase {
    const char* name;
    int opener;
    int closer;
};

class Form1ClosingKeyTest : public Form1Test,
                            public ::testing::WithParamInterface<ClosingKeyCase> {};

// An Escape pressed and released on the display closes it, so the release left over from closing
// another window must not count as input, or leaving a dialog would end the saver too.
TEST_P(Form1ClosingKeyTest, TheReleaseOfAKeyPressedInAnotherWindowIsNoInput)
{
    const ClosingKeyCase& c = GetParam();
    TestForm1& form = Form();
    form.show();
    bool closedByKey = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Leaves only the lambda; closedByKey then stays false and the test fails below.
        ASSERT_NE(modal, nullptr);
        SendKey(*modal, QEvent::KeyPress, c.closer);
        closedByKey = !modal->isVisible();
    });
    ReleaseKey(form, c.opener);
    // Sent once the other window is gone, so the display gets a release whose press it never saw.
    SendKey(form, QEvent::KeyRelease, c.closer);

    EXPECT_TRUE(closedByKey);
    EXPECT_TRUE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, Form1ClosingKeyTest,
                         ::testing::Values(ClosingKeyCase{"ReportEscape", Qt::Key_M,
                                                          Qt::Key_Escape},
                                           ClosingKeyCase{"AboutEscape", Qt::Key_A, Qt::Key_Escape},
                                           ClosingKeyCase{"AboutEnter", Qt::Key_A, Qt::Key_Return}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Test, ZoomWithoutABaseReflectivityProductOnlyHidesTheLoadingText)
{
    // One reason is enough: the first case has the radar switched off, the other two show it with
    // product 2 or 5.
    const struct {
        bool showRadar;
        int product;
    } cases[] = {{false, 0}, {true, 2}, {true, 5}};
    for (const auto& c : cases) {
        state.settings.ShowRadar = c.showRadar;
        state.settings.RadarReflectivityBoxIndex = c.product;
        TestForm1& form = Recreate();
        form.show();
        // Shown by hand because creation hides it when the radar is off; only then does the check
        // below prove that the key hid it.
        form.LoadingLab->show();
        ReleaseKey(form, Qt::Key_F11);
        EXPECT_TRUE(form.LoadingLab->isHidden());
        EXPECT_TRUE(form.isVisible());
    }
}

TEST_F(Form1Test, AboutWindowShowsNameVersionAndLicence)
{
    TestForm1& form = Form();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            // The line end after each label lets the check for the name match only where a label's
            // text ends with it.
            shown += label->text() + QLatin1Char('\n');
        }
        // Ends the window's event loop; until then ReleaseKey below does not return.
        about->accept();
    });
    ReleaseKey(form, Qt::Key_A);
    EXPECT_TRUE(shown.contains(QStringLiteral("Nimbrel\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Version ") + QLatin1String(ProgramVersion)));
    EXPECT_TRUE(shown.contains(QStringLiteral("MIT licence")));
}

TEST_F(Form1Test, MouseMustMoveFarOnBothAxesFromTheFirstPositionSeen)
{
    TestForm1& form = Form();
    form.show();
    now += 10 * OneSecond;
    // This first position stays the reference for all later moves, ignored ones included.
    form.Image1MouseMove(100, 100);
    // The distances from 100,100 are 60 by 0, 0 by 60 and 50 by 300. The last shows that 50 on one
    // axis is not yet far, whatever the other axis does, while 60 on both closes the display
    // below.
    for (const QPoint& far : {QPoint(160, 100), QPoint(100, 160), QPoint(150, 400)}) {
        form.Image1MouseMove(far.x(), far.y());
        EXPECT_TRUE(form.isVisible()) << far.x() << "," << far.y();
    }
    form.Image1MouseMove(160, 160);  // far from the first position, near the last one ignored
    EXPECT_TRUE(testing_support::HasClosed(form));
}

TEST_F(Form1Test, MouseIsIgnoredForTwoSecondsAfterTheGuardTime)
{
    TestForm1& form = Form();
    form.show();
    form.Image1MouseMove(100, 100);
    // Still inside the two seconds, so a move of 60 by 60 is ignored; the next step brings the
    // time to 2.1 seconds.
    now += 1.9 * OneSecond;
    form.Image1MouseMove(160, 160);
    EXPECT_TRUE(form.isVisible());
    now += 0.2 * OneSecond;
    // Had the moves during the guard time been forgotten, this would be the first position seen
    // and could not close anything.
    form.Image1MouseMove(220, 220);  // far from the move taken during the guard time
    EXPECT_TRUE(testing_support::HasClosed(form));
}

TEST_F(Form1Test, MouseMovesCountInScreenCoordinatesWhateverControlIsUnderThePointer)
{
    TestForm1& form = Form();
    form.show();
    now += 10 * OneSecond;
    // Across the edge between the radar picture and the clock panel, and back and forth; far
    // along one axis only never counts.
    for (const QPoint& position : {QPoint(619, 409), QPoint(621, 411), QPoint(660, 450),
                                   QPoint(615, 405), QPoint(1500, 420), QPoint(630, 900)}) {
        // The first position, 619,409, is the reference. 660,450 is 41 away on both axes, 1500,420
        // is 881 by 11 and 630,900 is 11 by 491, so none is far on both. Coordinates relative to
        // each control would jump at the edge and could close the display.
        SendMouse(form, QEvent::MouseMove, position);
    }
    EXPECT_TRUE(form.isVisible());
    // 781 by 391 from the reference, far on both axes.
    SendMouse(form, QEvent::MouseMove, QPoint(1400, 800));
    EXPECT_TRUE(testing_support::HasClosed(form));
}

TEST_F(Form1Test, AClickCloses)
{
    TestForm1& form = Form();
    form.show();
    // The press alone is enough, no release follows, and the right button counts as well.
    SendMouse(form, QEvent::MouseButtonPress, QPoint(700, 200), Qt::RightButton);
    EXPECT_TRUE(testing_support::HasClosed(form));
}

TEST_F(Form1Test, CloseNowStopsTheTimerAndClosesEvenAfterAWindowOfOurs)
{
    registry.SetDWord(platform::DesktopKey, QStringLiteral("ScreenSaveActive"), 1);
    TestForm1& form = Form();
    form.show();
    form.Session().MainTimer()->start();
    CloseModalWindowWhenShown();
    ReleaseKey(form, Qt::Key_M);
    ASSERT_TRUE(form.isVisible());

    // An ordinary close would be refused once after the report window; CloseNow must get past that
    // at the first call.
    form.CloseNow();

    EXPECT_TRUE(testing_support::HasClosed(form));
}

TEST_F(Form1Test, ThePointerShowsWhileTheAboutWindowIsUp)
{
    TestForm1& form = Form();
    form.show();
    const int hidden = platform::PointerDisplayCount();
    int whileUp = hidden;
    QTimer::singleShot(0, [&whileUp] {
        whileUp = platform::PointerDisplayCount();
        QApplication::activeModalWidget()->close();
    });
    ReleaseKey(form, Qt::Key_A);
    // The count is compared with its value after show, because showing the display has already
    // lowered it. One step up makes the pointer visible for the window, and the same step has to
    // be taken back afterwards.
    EXPECT_EQ(whileUp, hidden + 1);
    EXPECT_EQ(platform::PointerDisplayCount(), hidden);
}

TEST_F(Form1Test, ShowingHidesThePointerAndTheTaskbarClosingBringsThemBack)
{
    const int countBefore = platform::PointerDisplayCount();
    TestForm1& form = Form();
    form.show();
    // The count is shared by the whole process, so the test compares with the value found at its
    // start, not with a fixed number.
    EXPECT_EQ(platform::PointerDisplayCount(), countBefore - 1);
    EXPECT_TRUE(platform::TaskbarHidden());
    form.close();
    EXPECT_EQ(platform::PointerDisplayCount(), countBefore);
    EXPECT_FALSE(platform::TaskbarHidden());
}

}  // namespace
}  // namespace nimbrel
