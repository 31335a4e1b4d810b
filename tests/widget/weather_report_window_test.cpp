/*
 * Checks the modal window that shows the last weather report as text, and how the display behind
 * it treats input meanwhile. Pressing M blocks until the window closes, so PressM queues a
 * callback first, which runs inside the window's own event loop, records what is visible and
 * closes the window. The recorded values come back as a Shown for the test to compare. The test
 * clock decides when the display listens to input again.
 */
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "fetch/observation/observation_report.h"
#include "form1_fixture.h"
#include "platform/pointer_state.h"
#include "platform/saver_services.h"
#include "report/weather_text_form.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::OneSecond;
using testing_support::ReleaseKey;
using testing_support::SampleReport;
using testing_support::SampleServerOptions;
using testing_support::SendMouse;
using testing_support::WaitForFetches;

// What the report window showed while it was up.
struct Shown {
    QString memo;
    // True if a click on the display, sent while the window was up, made the display disappear.
    bool displayClosedByAClick = false;
    int pointerCount = 0;
};

class WeatherReportWindowTest : public Form1Test {
protected:
    // Presses M and, once the window is up, notes what it shows and closes it the given way.
    Shown PressM(const std::function<void(TWeatherTextForm&)>& close = [](TWeatherTextForm& w) {
        w.CloseBut->click();
    })
    {
        Shown shown;
        // Must be queued before the key is released, since ReleaseKey returns only once the window
        // has closed. For the same reason the captured locals are still alive when the callback
        // runs.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<TWeatherTextForm*>(QApplication::activeModalWidget());
            // If no window came up, the callback stops here and the caller gets a Shown with its
            // default values.
            ASSERT_NE(window, nullptr);
            SendMouse(Form(), QEvent::MouseButtonPress, QPoint(700, 200), Qt::LeftButton);
            shown = {window->Memo1->toPlainText(), !Form().isVisible(),
                     platform::PointerDisplayCount()};
            // Five seconds pass with the window open, so a two-second pause counted from its
            // opening would already be over. The pause has to count from the closing.
            now += 5 * OneSecond;
            close(*window);
        });
        ReleaseKey(Form(), Qt::Key_M);
        return shown;
    }

    QStringList SampleLines(const char* code) const
    {
        return SplitReportLines(SampleReport(QString::fromLatin1(code)));
    }
};

TEST_F(WeatherReportWindowTest, ShowsTheLastReportAndKeepsItAfterAFailedFetch)
{
    TestForm1& form = Form();
    form.show();
    EXPECT_EQ(form.findChild<TWeatherTextForm*>(), nullptr);
    // Before any report has been fetched, M still opens the window, with an empty memo.
    EXPECT_TRUE(PressM().memo.isEmpty());
    TWeatherTextForm* window = form.findChild<TWeatherTextForm*>();
    ASSERT_NE(window, nullptr);

    ServeReports(SampleServerOptions());
    form.Session().RunWeather(true, 1);
    ASSERT_TRUE(WaitForFetches(form));
    const QStringList report = SampleLines("KNYC");
    ASSERT_GT(report.size(), 5);
    // Every line ends in a newline, the last one too: lines A and B give "A\nB\n".
    EXPECT_EQ(PressM().memo, report.join(u'\n') + u'\n');
    // The second press must find the same window object, not add another child to the form.
    EXPECT_EQ(form.findChildren<TWeatherTextForm*>(), QList<TWeatherTextForm*>{window})
        << "kept for the rest of the run";

    weather_server::WeatherServerOptions failing = SampleServerOptions();
    // The server now answers with an error page, which must not replace the report already held.
    failing.errorPage = true;
    ServeReports(failing);
    form.Session().RunWeather(true, 1);
    ASSERT_TRUE(WaitForFetches(form));
    EXPECT_EQ(PressM().memo, report.join(u'\n') + u'\n');
}

TEST_F(WeatherReportWindowTest, InputIsIgnoredWhileItIsUpAndForTwoSecondsAfter)
{
    const std::pair<const char*, std::function<void(TWeatherTextForm&)>> ways[] = {
        {"Close", [](TWeatherTextForm& w) { w.CloseBut->click(); }},
        {"close box", [](TWeatherTextForm& w) { w.close(); }},
        {"click on the window", [](TWeatherTextForm& w) {
             // The point (100, 230) lies below the memo, which ends at y 207, and left of the
             // button, which begins at x 203, so the press lands on the window itself.
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 230), QPointF(100, 230),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&w, &press);
         }}};
    registry.SetDWord(platform::DesktopKey, QStringLiteral("ScreenSaveActive"), 1);
    TestForm1& form = Form();
    form.show();
    for (const auto& [way, close] : ways) {
        // The window must raise the pointer's display count by exactly one and give it back on
        // closing; a count that drifted would carry over to the next way of closing.
        const int pointerBefore = platform::PointerDisplayCount();
        const Shown shown = PressM(close);
        EXPECT_FALSE(shown.displayClosedByAClick) << way;
        EXPECT_EQ(shown.pointerCount, pointerBefore + 1) << way;
        EXPECT_EQ(platform::PointerDisplayCount(), pointerBefore) << way;
        EXPECT_FALSE(form.findChild<TWeatherTextForm*>()->isVisible()) << way;

        form.Image1MouseMove(100, 100);
        // Just short of the two seconds, so the move to a new position must still be ignored.
        now += 1.9 * OneSecond;
        form.Image1MouseMove(200, 200);
        EXPECT_TRUE(form.isVisible()) << way;
    }
    // Now 1.9 + 0.2 = 2.1 seconds after the last closing, and this move must end the display.
    now += 0.2 * OneSecond;
    form.Image1MouseMove(300, 300);
    EXPECT_TRUE(testing_support::HasClosed(form)) << "input counts again two seconds after";
}

TEST_F(WeatherReportWindowTest, HasTheDesignLayoutAndFollowsItsEdges)
{
    TWeatherTextForm window(&Form());
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Weather Report"));
    EXPECT_EQ(window.size(), QSize(480, 246));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.font().pixelSize(), 11);
    EXPECT_EQ(window.Memo1->geometry(), QRect(5, 5, 470, 202));
    EXPECT_TRUE(window.Memo1->isReadOnly());
    EXPECT_EQ(window.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(window.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(window.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(window.CloseBut->text(), QStringLiteral("Close"));
    EXPECT_EQ(window.CloseBut->geometry(), QRect(203, 212, 75, 30));

    window.show();
    window.resize(580, 346);
    // The window grew by 100 each way. The memo takes up both, from 470 by 202 to 570 by 302,
    // while the button only moves down from 212 to 312 and keeps its size and left edge.
    EXPECT_EQ(window.Memo1->geometry(), QRect(5, 5, 570, 302));
    EXPECT_EQ(window.CloseBut->geometry(), QRect(203, 312, 75, 30));
}

}  // namespace
}  // namespace nimbrel
