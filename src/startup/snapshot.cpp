#include "startup/snapshot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImageWriter>
#include <cstdio>

#include "display/form1.h"
#include "state/app_state.h"

namespace nimbrel {

namespace {

inline constexpr int DownloadTimeLimit = 30000;  // ms the picture waits for the first downloads

// Lets the downloads the first tick started hand their results over, for a limited time.
void WaitForFirstDownloads(const WeatherSession& session)
{
    const QDeadlineTimer deadline(DownloadTimeLimit);
    while (session.DownloadsPending() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

}  // namespace

int RunSnapshot(AppState& state, const QString& path)
{
    state.saverMode = SaverMode::FullScreen;
    WeatherSession session(state.settings, DisplaySessionOptions(state));
    TForm1 form(state, session);
    session.MainTimerTimer();
    WaitForFirstDownloads(session);
    QImageWriter writer(path, "png");
    if (!writer.write(form.PaintSnapshotBMP())) {
        std::fprintf(stderr, "nimbrel: could not write the snapshot %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(writer.errorString()));
        return 1;
    }
    return 0;
}

}  // namespace nimbrel
