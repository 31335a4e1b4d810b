/*
 * Shows the full-screen form in the test's own process, then looks at it from outside through the
 * X server: xprop reads its window states and xdotool sends the key that closes it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "display/form1.h"
#include "display_state.h"
#include "platform/x11_window.h"

namespace nimbrel {
namespace {

using testing_support::DisplayState;
using testing_support::WaitFor;

// A tool that cannot start gives an empty string, so the caller's checks on the text fail.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

TEST(FullScreenTest, CoversTheScreenOnTopAndClosesOnAKey)
{
    DisplayState run(SaverMode::FullScreen);
    TForm1 form(run.state, run.Session());
    form.ShowFullScreen();
    ASSERT_TRUE(WaitFor([&] { return form.windowHandle()->isExposed(); }));

    const QString id = QString::number(form.winId());
    // Taken while the form is up, so the X window can still be asked about after the form hides.
    const platform::X11Window window(form.winId());
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.Size(), QGuiApplication::primaryScreen()->size());
    const QString states = RunTool(QStringLiteral("xprop"), {"-id", id, "_NET_WM_STATE"});
    EXPECT_TRUE(states.contains(QLatin1String("_NET_WM_STATE_FULLSCREEN"))) << states.toStdString();
    EXPECT_TRUE(states.contains(QLatin1String("_NET_WM_STATE_ABOVE"))) << states.toStdString();

    RunTool(QStringLiteral("xdotool"), {"mousemove", "400", "300", "key", "x"});
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }));
    EXPECT_TRUE(WaitFor([&] { return !window.IsVisible(); }));
}

}  // namespace
}  // namespace nimbrel
