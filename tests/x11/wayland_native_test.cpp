#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include "support/nimbrel_program.h"
#include "support/offline_settings.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// A Wayland session without X11: WAYLAND_DISPLAY names the compositor's socket, DISPLAY is unset.
QProcessEnvironment WaylandOnly(const QProcessEnvironment& isolated, const QString& socket)
{
    QProcessEnvironment environment = isolated;
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    return environment;
}

// Weston with its headless back-end, its scene open to the debug client.
class HeadlessWeston {
public:
    HeadlessWeston(const QProcessEnvironment& environment, QSize output)
        : environment_(environment),
          socket_(QStringLiteral("nimbrel-test-%1").arg(QCoreApplication::applicationPid()))
    {
        weston_.setProcessEnvironment(environment_);
        weston_.setProcessChannelMode(QProcess::MergedChannels);
        weston_.start(QStringLiteral("weston"),
                      QStringList{"--backend=headless-backend.so", "--use-pixman",
                       "--socket=" + socket_, QStringLiteral("--width=%1").arg(output.width()),
                       QStringLiteral("--height=%1").arg(output.height()), "--idle-time=0",
                       "--debug"});
        const QString path =
            environment_.value(QStringLiteral("XDG_RUNTIME_DIR")) + QLatin1Char('/') + socket_;
        const QDeadlineTimer deadline(10000);
        while (!QFile::exists(path) && weston_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        running_ = QFile::exists(path);
    }

    ~HeadlessWeston()
    {
        weston_.terminate();
        if (!weston_.waitForFinished(5000)) {
            weston_.kill();
            weston_.waitForFinished();
        }
    }

    bool Running() const { return running_; }
    QString Output() { return QString::fromLocal8Bit(weston_.readAll()); }
    const QString& Socket() const { return socket_; }

    // The compositor's own account of its outputs, surfaces and their buffers.
    QString SceneGraph()
    {
        QProcess debug;
        QProcessEnvironment environment = environment_;
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
        debug.setProcessEnvironment(environment);
        debug.start(QStringLiteral("weston-debug"), {"scene-graph"});
        debug.waitForFinished(5000);
        return QString::fromLocal8Bit(debug.readAllStandardOutput());
    }

private:
    QProcessEnvironment environment_;
    QString socket_;
    QProcess weston_;
    bool running_ = false;
};

// The scene graph's entry of the process's window, up to the next view.
QString ViewOfProcess(const QString& scene, qint64 pid)
{
    const qsizetype start = scene.indexOf(QStringLiteral("PID %1,").arg(pid));
    if (start < 0) {
        return {};
    }
    const qsizetype end = scene.indexOf(QStringLiteral("View "), start);
    return scene.mid(start, end < 0 ? -1 : end - start);
}

// The saver on a Wayland compositor alone: it runs there by itself, and the compositor shows its
// window over the whole output. Weston maps a window only once its client has committed a
// picture to it, and sizes the window's view by that picture. Weston's headless back-end takes no
// input from outside, so no key can be pressed: the saver is ended by a signal here, and the keys
// are tested under X11.
TEST(WaylandNativeTest, TheSaverRunsFullScreenOnTheCompositor)
{
    QTemporaryDir home;
    const QProcessEnvironment isolated = IsolatedEnvironment(home);
    HeadlessWeston weston(isolated, {1280, 800});
    if (!weston.Running()) {
        GTEST_SKIP() << "weston's headless back-end did not start: " << weston.Output().toStdString();
    }
    const QProcessEnvironment environment = WaylandOnly(isolated, weston.Socket());
    StoreSettings(OfflineSettings(), environment);
    QProcess saver;
    saver.setProcessEnvironment(environment);
    saver.start(NimbrelProgram(), {"/s"});
    ASSERT_TRUE(saver.waitForStarted());

    QString view;
    const QDeadlineTimer deadline(20000);
    while (saver.state() == QProcess::Running && !deadline.hasExpired()) {
        view = ViewOfProcess(weston.SceneGraph(), saver.processId());
        if (view.contains(QLatin1String("position: (0, 0) -> (1280, 800)"))) {
            break;
        }
        QThread::msleep(200);
    }
    EXPECT_TRUE(view.contains(QLatin1String("position: (0, 0) -> (1280, 800)")))
        << view.toStdString() << saver.readAllStandardError().toStdString();
    EXPECT_EQ(saver.state(), QProcess::Running) << saver.readAllStandardError().toStdString();
    saver.terminate();
    saver.waitForFinished(10000);
}

// The modes that draw into another program's X11 window say what they need and end.
TEST(WaylandNativeTest, ForeignWindowModesSayTheyNeedX11)
{
    QTemporaryDir home;
    const QProcessEnvironment environment =
        WaylandOnly(IsolatedEnvironment(home), QStringLiteral("wayland-0"));
    for (const QStringList& arguments :
         {QStringList{"/p", "1234"}, QStringList{"--root"}, QStringList{"--window-id", "0x400001"}}) {
        const ProgramRun run = RunNimbrel(arguments, environment);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.standardError.contains(arguments.first() +
                                               QStringLiteral(" draws into an X11 window and "
                                                              "needs an X display")))
            << run.standardError.toStdString();
    }
}

}  // namespace
}  // namespace nimbrel
