// How long a program takes from its start to radar echoes on the screen, watched from outside
// on the X display both run on.
//
//   first_frame PROGRAM [ARGS...]   starts it, prints the milliseconds until the screen shows
//                                   echoes, and ends it
//   first_frame --echo-window       the reference: a bare Qt widgets window, full screen, of
//                                   echo green
#include <QElapsedTimer>
#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cstdio>

namespace {

const QColor EchoGreen(0, 200, 0);

// Echoes of light rain are pure greens; nothing else on the display is.
bool ShowsEchoes(const QImage& screen)
{
    constexpr int EnoughPixels = 200;
    int found = 0;
    for (int y = 0; y < screen.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); x += 2) {
            const QRgb pixel = line[x];
            if (qGreen(pixel) > 150 && qRed(pixel) < 60 && qBlue(pixel) < 60 && ++found >= EnoughPixels) {
                return true;
            }
        }
    }
    return false;
}

int ShowEchoWindow()
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, EchoGreen);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.showFullScreen();
    return QApplication::exec();
}

int TimeFirstEchoes(const QStringList& command)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    program.start(command.first(), command.mid(1));
    while (!ShowsEchoes(screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32))) {
        if (clock.elapsed() > 30000 || program.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "first_frame: no echoes on the screen\n");
            return 1;
        }
        QThread::msleep(2);
    }
    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    program.kill();
    program.waitForFinished();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.value(0) == QStringLiteral("--echo-window")) {
        return ShowEchoWindow();
    }
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: first_frame PROGRAM [ARGS...] | --echo-window\n");
        return 2;
    }
    return TimeFirstEchoes(arguments);
}
