#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "display/form1.h"
#include "display/radar_picture.h"
#include "display_state.h"
#include "support/loopback_servers.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using testing_support::DisplayState;
using testing_support::WaitFor;

// Answers the connection notice as a user would, and remembers what it said.
class NoticeAnswerer {
public:
    NoticeAnswerer()
    {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said_ = box->text();
                box->accept();
            }
        });
        timer_.start();
    }
    const QString& Said() const { return said_; }

private:
    QTimer timer_;
    QString said_;
};

// The full-screen saver shows a tornado warning; then its server is killed. Through the next two
// refreshes the radar and the warning stay on screen, with a line saying they are not refreshed.
TEST(RadarOutageTest, ATornadoWarningOutlivesAKilledServerThroughTwoRefreshes)
{
    int port = 0;
    std::unique_ptr<radar_data::RadarServer> server = testing_support::StartTodaysRadarServer(port);
    DisplayState run(SaverMode::FullScreen);
    Settings& settings = run.state.settings;
    settings.RadarServer1 = testing_support::LoopbackHost(port);
    settings.RadarServer2.clear();  // no fall-back
    settings.AlertsServer = settings.RadarServer1;
    settings.UpdateMinutes = 1;
    settings.AnimateRadar = true;
    settings.ShowTemperature = false;
    TForm1 form(run.state, run.Session());
    RadarFeed& radar = run.Session().Radar();
    int refreshes = 0;
    QObject::connect(&radar, &RadarFeed::FetchStarted, [&] { ++refreshes; });
    NoticeAnswerer answerer;
    form.ShowFullScreen();
    run.Session().MainTimer()->start();
    ASSERT_TRUE(WaitFor([&] { return refreshes == 1 && !radar.DownloadsPending(); }));
    ASSERT_EQ(form.WarningLab1->text(), QStringLiteral("TORNADO WARNING"));
    const QImage newest = radar.RadarFrame(radar.NewestFrame());

    server->Stop();
    for (int refresh = 2; refresh <= 3; ++refresh) {
        run.Session().SetRefreshDue(true);
        ASSERT_TRUE(WaitFor([&] { return refreshes == refresh && !radar.DownloadsPending(); }))
            << refresh;
        // The animation shows the label with the newest frame, once a cycle.
        EXPECT_TRUE(WaitFor([&] { return form.WarningLab1->isVisible(); }, 3000)) << refresh;
        EXPECT_EQ(form.WarningLab1->text(), QStringLiteral("TORNADO WARNING"));
        EXPECT_EQ(form.Image1->Picture(), newest)
            << "the newest still is on screen with its warning";
        EXPECT_TRUE(form.Image1->isVisible());
        EXPECT_TRUE(form.RefreshNoticeLab->isVisible());
        EXPECT_EQ(form.RefreshNoticeLab->text(),
                  QStringLiteral("Radar and warnings could not be refreshed"));
        EXPECT_TRUE(form.LastRadarLab1->isVisible()) << "the age line tells how old it is";
    }
    EXPECT_TRUE(answerer.Said().startsWith(QStringLiteral("Nimbrel can not connect")))
        << answerer.Said().toStdString();
}

}  // namespace
}  // namespace nimbrel
