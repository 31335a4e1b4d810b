#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "display/about_window.h"
#include "form1_fixture.h"
#include "platform/pointer_state.h"
#include "version.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::OneSecond;
using testing_support::ReleaseKey;
using testing_support::SendKey;
using testing_support::SendMouse;

enum class Outcome { Closes, Zooms, StaysWithDialogDone, StaysAfterAbout, StepsStation };

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    Outcome outcome;
    int stationBefore = 1;
    int stationAfter = 1;
};

class Form1KeyTest : public Form1Test, public ::testing::WithParamInterface<KeyCase> {};

// Closes the window a key opened (About, the report) as soon as it is up.
void CloseModalWindowWhenShown()
{
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
}

TEST_P(Form1KeyTest, ActsOnRelease)
{
    const KeyCase& c = GetParam();
    TForm1& form = Form();
    form.show();
    form.CurrentStation = c.stationBefore;
    form.CloseRequested = c.outcome != Outcome::StaysAfterAbout;
    const bool staysUp =
        c.outcome == Outcome::StaysAfterAbout || c.outcome == Outcome::StaysWithDialogDone;
    if (staysUp) {
        CloseModalWindowWhenShown();
    }

    SendKey(form, QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_FALSE(form.Stopping) << "nothing happens before the key is let go";
    SendKey(form, QEvent::KeyRelease, c.key, c.modifiers);
    QCoreApplication::processEvents();  // a key that opened no window leaves no closing behind

    const bool closes = c.outcome == Outcome::Closes;
    EXPECT_EQ(form.Stopping, closes);
    EXPECT_EQ(form.isVisible(), !closes);
    EXPECT_EQ(form.ZoomRequested, c.outcome == Outcome::Zooms);
    EXPECT_EQ(form.CurrentStation, c.stationAfter);
    EXPECT_EQ(form.CloseRequested, c.outcome != Outcome::StaysWithDialogDone);
    EXPECT_TRUE(form.CloseOnInput);
}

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

TEST_F(Form1Test, ZoomWithoutABaseReflectivityProductOnlyHidesTheLoadingText)
{
    const struct {
        bool showRadar;
        int product;
    } cases[] = {{false, 0}, {true, 2}, {true, 5}};
    for (const auto& c : cases) {
        state.settings.ShowRadar = c.showRadar;
        state.settings.RadarReflectivityBoxIndex = c.product;
        TForm1& form = Recreate();
        form.LoadingLab->show();
        ReleaseKey(form, Qt::Key_F11);
        EXPECT_FALSE(form.ZoomRequested);
        EXPECT_TRUE(form.LoadingLab->isHidden());
        EXPECT_FALSE(form.Stopping);
    }
}

TEST_F(Form1Test, AboutWindowShowsNameAndVersion)
{
    TForm1& form = Form();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            shown += label->text() + QLatin1Char('\n');
        }
        about->accept();
    });
    ReleaseKey(form, Qt::Key_A);
    EXPECT_TRUE(shown.contains(QStringLiteral("Nimbrel\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Version ") + QLatin1String(ProgramVersion)));
}

TEST_F(Form1Test, FirstMouseMoveOnlyRecords)
{
    TForm1& form = Form();
    now += 10 * OneSecond;
    form.Image1MouseMove(300, 400);
    EXPECT_EQ(form.LastMousePos, QPoint(300, 400));
    EXPECT_FALSE(form.Stopping);
}

TEST_F(Form1Test, MouseMustMoveFarOnBothAxes)
{
    TForm1& form = Form();
    form.show();
    now += 10 * OneSecond;
    form.Image1MouseMove(100, 100);
    for (const QPoint& far : {QPoint(160, 100), QPoint(100, 160), QPoint(150, 400)}) {
        form.Image1MouseMove(far.x(), far.y());
        EXPECT_EQ(form.LastMousePos, QPoint(100, 100)) << far.x() << "," << far.y();
        EXPECT_FALSE(form.Stopping);
    }
    form.Image1MouseMove(160, 160);
    EXPECT_EQ(form.LastMousePos, QPoint(160, 160));
    EXPECT_TRUE(form.Stopping);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Test, MouseIsIgnoredForTwoSecondsAfterTheGuardTime)
{
    TForm1& form = Form();
    form.show();
    form.Image1MouseMove(100, 100);
    now += 1.9 * OneSecond;
    form.Image1MouseMove(160, 160);
    EXPECT_EQ(form.LastMousePos, QPoint(160, 160));
    EXPECT_FALSE(form.Stopping);
    now += 0.2 * OneSecond;
    form.Image1MouseMove(220, 220);
    EXPECT_TRUE(form.Stopping);
}

TEST_F(Form1Test, MouseMovesReachTheWindowInTheCoordinatesOfTheControlUnderThePointer)
{
    TForm1& form = Form();
    form.show();
    // Panel1 sits at 0,100 and Image1 at 14,9 inside it; the clock panel at 620,0.
    SendMouse(form, QEvent::MouseMove, QPoint(14 + 100, 109 + 100));
    EXPECT_EQ(form.LastMousePos, QPoint(100, 100));
    form.LastMousePos = {-1, -1};
    SendMouse(form, QEvent::MouseMove, QPoint(620 + 30, 100 + 20));
    EXPECT_EQ(form.LastMousePos, QPoint(30, 20));
    form.LastMousePos = {-1, -1};
    SendMouse(form, QEvent::MouseMove, QPoint(1500, 900));
    EXPECT_EQ(form.LastMousePos, QPoint(1500, 900));
}

TEST_F(Form1Test, AClickClosesOnlyWhileInputCloses)
{
    TForm1& form = Form();
    form.show();
    form.CloseOnInput = false;
    SendMouse(form, QEvent::MouseButtonPress, QPoint(700, 200), Qt::RightButton);
    EXPECT_FALSE(form.Stopping);
    form.CloseOnInput = true;
    SendMouse(form, QEvent::MouseButtonPress, QPoint(700, 200), Qt::LeftButton);
    EXPECT_TRUE(form.Stopping);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Test, CloseNowStopsBothTimers)
{
    TForm1& form = Form();
    form.MainTimer()->start();
    form.CloseRequested = false;
    form.CloseOnInput = false;
    form.CloseNow();
    EXPECT_TRUE(form.Stopping);
    EXPECT_TRUE(form.CloseRequested);
    EXPECT_TRUE(form.CloseOnInput);
    EXPECT_FALSE(form.MainTimer()->isActive());
    EXPECT_FALSE(form.RadarTimer()->isActive());
}

TEST_F(Form1Test, ShowingHidesThePointerAndTheTaskbarClosingBringsThemBack)
{
    const int countBefore = platform::PointerDisplayCount();
    TForm1& form = Form();
    form.show();
    EXPECT_EQ(platform::PointerDisplayCount(), countBefore - 1);
    EXPECT_TRUE(platform::TaskbarHidden());
    EXPECT_FALSE(form.FirstShow);
    form.close();
    EXPECT_EQ(platform::PointerDisplayCount(), countBefore);
    EXPECT_FALSE(platform::TaskbarHidden());
}

}  // namespace
}  // namespace nimbrel
