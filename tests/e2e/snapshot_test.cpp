// --snapshot against the offline radar of today's layout: the picture shows what the saver's
// screen shows, warning labels included.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "fetch/radar/radar_stills.h"
#include "support/loopback_servers.h"
#include "support/nimbrel_program.h"
#include "support/offline_settings.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// Where the saver shows its first warning label over a still: its design place, below the
// still's title strip; as high as the label's font and as wide as the longest text.
const QRect FirstWarningLabel(20, 25 + RadarStillTitleHeight, 330, 40);

class SnapshotTest : public testing::Test {
protected:
    // The snapshot of the radar alone (no clock, panel or age line, whose texts follow the
    // clock), with or without the warning labels.
    QImage Snapshot(bool warningLabels)
    {
        Settings settings = OfflineSettings();
        settings.ShowRadar = true;
        settings.ShowClock = false;
        settings.ShowBottomText = false;
        settings.ShowHints = false;
        settings.AnimateRadar = false;
        settings.WarningsTextBoxChecked = warningLabels;
        settings.RadarServer1 = LoopbackHost(port_);
        settings.RadarServer2.clear();
        settings.AlertsServer = QStringLiteral("http://") + LoopbackHost(port_);
        const QProcessEnvironment environment = IsolatedEnvironment(home_);
        StoreSettings(settings, environment);
        const QString path = home_.filePath(QStringLiteral("snapshot.png"));
        const ProgramRun run = RunNimbrel({"--snapshot", path}, environment);
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.standardError.toStdString();
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir home_;
    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_ = StartTodaysRadarServer(port_);
};

TEST_F(SnapshotTest, ShowsTheTornadoWarningLabelWhereTheSaverShowsIt)
{
    const QImage with = Snapshot(true);
    const QImage without = Snapshot(false);
    ASSERT_FALSE(with.isNull());
    ASSERT_EQ(with.size(), without.size());

    QRect red;
    int redPixels = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor colour(with.pixel(x, y));
            if (with.pixel(x, y) != without.pixel(x, y) && colour.red() > 200 &&
                colour.green() < 60 && colour.blue() < 60) {
                red |= QRect(x, y, 1, 1);
                ++redPixels;
            }
        }
    }
    EXPECT_GT(redPixels, 300) << "no TORNADO WARNING label in the snapshot";
    EXPECT_TRUE(FirstWarningLabel.contains(red))
        << red.x() << "," << red.y() << " " << red.width() << "x" << red.height();
}

}  // namespace
}  // namespace nimbrel
