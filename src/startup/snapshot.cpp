#include "startup/snapshot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImageWriter>
#include <QLabel>
#include <cstdio>

#include "display/form1.h"
#include "state/app_state.h"

namespace nimbrel {

namespace {

inline constexpr int DownloadTimeLimit = 30000;  // ms the picture waits for the first downloads

// Lets the downloads the first tick started hand their results over, for a limited time.
void WaitForFirstDownloads(const TForm1& form)
{
    const QDeadlineTimer deadline(DownloadTimeLimit);
    while (form.DownloadsPending() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

}  // namespace

int RunSnapshot(AppState& state, const QString& path)
{
    state.saverMode = SaverMode::FullScreen;
    TForm1 form(state);
    form.MainTimerTimer();
    WaitForFirstDownloads(form);
    form.PaintScreenBMP();
    // On screen the radar's age line is a label of its own over the picture; a snapshot keeps it.
    if (!form.LastRadarLab1->isHidden()) {
        form.PaintLabel(form.LastRadarLab1, form.LastRadarLab1->x(), form.LastRadarLab1->y());
    }
    QImageWriter writer(path, "png");
    if (!writer.write(state.objects->ScreenBitmap)) {
        std::fprintf(stderr, "nimbrel: could not write the snapshot %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(writer.errorString()));
        return 1;
    }
    return 0;
}

}  // namespace nimbrel
