#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "display/form1.h"
#include "platform/x11_window.h"
#include "startup/app_state.h"
#include "startup/single_instance.h"

namespace nimbrel {

namespace {

inline constexpr int PassPause = 100;      // ms between two pictures
inline constexpr int VisibilityPoll = 20;  // ms between looks at a hidden host

// Waits, letting events run meanwhile rather than sleeping through them.
void RunEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// An id that is no window, or a window destroyed before it was ever shown, ends the preview
// without drawing.
void TForm1::WaitForPreviewHost(unsigned long window)
{
    const platform::X11Window host(window);
    while (host.Exists() && !host.IsVisible()) {
        RunEventsFor(VisibilityPoll);
    }
    previewFinished_ = !host.IsVisible();
}

void TForm1::ShowPreview(unsigned long window)
{
    ReleaseSingleInstance();
    const platform::X11Window host(window);
    QImage& previewBitmap = state_.objects->PreviewBitmap;
    const QSize hostSize = host.Size();
    const Settings& settings = CurrentSettings();
    for (int pass = 0; host.IsVisible(); ++pass) {
        DrawMainClock(clock());
        QCoreApplication::processEvents();
        if (pass == 0 && settings.ShowTemperature) {
            RunWeather(true, 1);
        } else if (pass == 1 && settings.ShowRadar) {
            try {
                RunRadar(true, false);
            } catch (...) {
                // A radar that cannot start leaves the preview without it.
            }
        }
        QCoreApplication::processEvents();
        PaintScreenBMP();
        QCoreApplication::processEvents();
        previewBitmap = state_.objects->ScreenBitmap.scaled(hostSize, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation);
        if (!host.IsVisible()) {
            break;
        }
        host.PutImage(previewBitmap);
        RunEventsFor(PassPause);
    }
    previewFinished_ = true;
}

}  // namespace nimbrel
