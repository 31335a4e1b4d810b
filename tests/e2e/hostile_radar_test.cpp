#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "display/radar_panel.h"
#include "support/loopback_servers.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;

// Every fetch gives up after this: a hostile server costs a test no more.
constexpr std::chrono::milliseconds FetchLimit = 2s;
const QString AlertsPath = QStringLiteral("/alerts/active");

// The radar as a user sees it: the feed drawn by its panel on labels of an offscreen window.
struct ShownRadar {
    explicit ShownRadar(const Settings& settings, RadarFeed& feed)
    {
        window.resize(1020, 645);
        image->setGeometry(14, 9, 600, 550);
        for (int i = 0; i < 4; ++i) {
            warnings[static_cast<std::size_t>(i)]->move(20, 25 + 45 * i);
        }
        notice->move(0, 340);
        for (QLabel* label : {loading, age, hint, zoom, notice}) {
            label->hide();
        }
        panel = std::make_unique<RadarPanel>(
            settings, false,
            RadarControls{image, loading, age, hint, zoom, notice,
                          {warnings[0], warnings[1], warnings[2], warnings[3]}},
            feed);
        window.show();
    }

    static QString Shown(const QLabel* label) { return label->isHidden() ? QString() : label->text(); }

    // "TORNADO WARNING, Severe Thunderstorm Warning"
    QString Warnings() const
    {
        QStringList shown;
        for (const QLabel* label : warnings) {
            if (!label->isHidden()) {
                shown << label->text();
            }
        }
        return shown.join(QStringLiteral(", "));
    }

    // The picture is a radar still, not the blank ground of a radar never fetched.
    bool ShowsRadar() const { return image->Picture().size() == QSize(600, 550); }

    QWidget window;
    RadarPicture* image = new RadarPicture(&window);
    QLabel* loading = new QLabel(QStringLiteral("Loading Radar 1"), &window);
    QLabel* age = new QLabel(&window);
    QLabel* hint = new QLabel(&window);
    QLabel* zoom = new QLabel(&window);
    QLabel* notice = new QLabel(&window);
    std::array<QLabel*, 4> warnings{new QLabel(&window), new QLabel(&window), new QLabel(&window),
                                    new QLabel(&window)};
    std::unique_ptr<RadarPanel> panel;
};

// A fault of the server in today's layout, made after a good refresh.
struct HostileCase {
    const char* name;
    std::function<void(radar_data::RadarServer&)> fault;
    const char* warnings;  // the labels on screen after the next refresh
    const char* notice;    // the line over the radar
    bool loadingStays;     // "Loading Radar 1" stays, as after refused connections
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// The active alerts with the tornado warning's polygon inside a GeometryCollection.
QByteArray TornadoInAGeometryCollection()
{
    QJsonObject feed = QJsonDocument::fromJson(radar_data::ActiveAlertsFeed(
                                                   DefaultRadarSiteIndex,
                                                   QDateTime::currentDateTimeUtc()))
                           .object();
    QJsonArray features = feed.value("features").toArray();
    QJsonObject tornado = features[0].toObject();
    tornado.insert("geometry",
                   QJsonObject{{"type", "GeometryCollection"},
                               {"geometries", QJsonArray{tornado.value("geometry")}}});
    features[0] = tornado;
    feed.insert("features", features);
    return QJsonDocument(feed).toJson();
}

QByteArray AlertsWithAnInvalidUtf8Byte()
{
    QByteArray feed =
        radar_data::ActiveAlertsFeed(DefaultRadarSiteIndex, QDateTime::currentDateTimeUtc());
    feed.replace("Tornado Warning", "Tornado\xFFWarning");
    return feed;
}

// Two-colour 600 x 550 stills made almost wholly of LZW clear codes: each costs the decoder a
// table reset and yields nothing.
QByteArray StillOfClearCodes()
{
    QByteArray gif("GIF89a");
    gif += QByteArray("\x58\x02\x26\x02\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 13);
    gif += QByteArray("\x2C\x00\x00\x00\x00\x58\x02\x26\x02\x00\x02", 11);
    for (int block = 0; block < 4096; ++block) {
        gif += '\xFF';
        gif += QByteArray("\x24\x49\x92", 3).repeated(85);
    }
    return gif + QByteArray("\x00\x3B", 2);
}

constexpr const char* BothWarnings = "TORNADO WARNING, Severe Thunderstorm Warning";

class HostileRadarTest : public testing::TestWithParam<HostileCase> {
protected:
    HostileRadarTest()
    {
        server_ = testing_support::StartTodaysRadarServer(port_);
        settings_.RadarServer1 = testing_support::LoopbackHost(port_);
        settings_.RadarServer2.clear();  // no fall-back
        settings_.AlertsServer = settings_.RadarServer1;
        settings_.UpdateMinutes = 1;
        settings_.AnimateRadar = true;
        feed_.SetFetchTimeLimit(FetchLimit);
    }

    // One refresh as the main timer starts it, to its end; how long it took.
    std::chrono::milliseconds Refresh()
    {
        QElapsedTimer clock;
        clock.start();
        feed_.Run(true, true);
        while (feed_.DownloadsPending() && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        const std::chrono::milliseconds took(clock.elapsed());
        // The screen as the next refresh finds it: the newest frame, with its warnings.
        feed_.StopAnimation();
        feed_.ShowNewestFrame();
        return took;
    }

    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_;
    Settings settings_;
    RefreshSchedule schedule_;
    RadarFeed feed_{settings_, schedule_, SessionClocks{}};
    ShownRadar shown_{settings_, feed_};
};

TEST_P(HostileRadarTest, KeepsWhatIsKnownAndSaysWhatCouldNotBeRefreshed)
{
    Refresh();
    ASSERT_TRUE(shown_.ShowsRadar());
    ASSERT_EQ(shown_.Warnings(), QLatin1String(BothWarnings));
    ASSERT_EQ(ShownRadar::Shown(shown_.notice), QString());
    // The still's time; its age may have grown by a minute meanwhile.
    const auto stillTime = [this] { return shown_.age->text().section(QStringLiteral("ago"), 1); };
    const QString stillShown = stillTime();
    ASSERT_FALSE(stillShown.isEmpty());

    GetParam().fault(*server_);
    const std::chrono::milliseconds took = Refresh();

    EXPECT_FALSE(feed_.DownloadsPending()) << "the fetch outlived its deadline";
    EXPECT_LT(took, FetchLimit + 1500ms) << "the fetch outlived its deadline";
    EXPECT_TRUE(shown_.ShowsRadar());
    EXPECT_EQ(stillTime(), stillShown) << "the same stills, with their age";
    EXPECT_FALSE(shown_.age->isHidden());
    EXPECT_EQ(shown_.Warnings(), QLatin1String(GetParam().warnings));
    EXPECT_EQ(ShownRadar::Shown(shown_.notice), QString::fromLatin1(GetParam().notice));
    EXPECT_EQ(!shown_.loading->isHidden(), GetParam().loadingStays);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, HostileRadarTest,
    testing::Values(
        HostileCase{"AlertsDripping", [](auto& s) { s.Drip(AlertsPath, 1s); }, BothWarnings,
                    "Warnings unavailable", false},
        HostileCase{"AlertsStatus500", [](auto& s) { s.SetStatus(AlertsPath, 500); },
                    BothWarnings, "Warnings unavailable", false},
        HostileCase{"AlertsOver16MiB",
                    [](auto& s) { s.Override(AlertsPath, QByteArray(20 << 20, ' ')); },
                    BothWarnings, "Warnings unavailable", false},
        HostileCase{"AlertsWithInvalidUtf8",
                    [](auto& s) { s.Override(AlertsPath, AlertsWithAnInvalidUtf8Byte()); },
                    BothWarnings, "Warnings unavailable", false},
        HostileCase{"TornadoInAGeometryCollection",
                    [](auto& s) { s.Override(AlertsPath, TornadoInAGeometryCollection()); },
                    BothWarnings, "", false},
        HostileCase{"StillsDripping",
                    [](auto& s) {
                        for (int n = 0; n < RadarStillCount; ++n) {
                            s.Drip(RadarStillPath(QStringLiteral("KOKX"), n), 50ms);
                        }
                    },
                    BothWarnings, "Radar and warnings could not be refreshed", false},
        HostileCase{"StillsOfClearCodes",
                    [](auto& s) {
                        for (int n = 0; n < RadarStillCount; ++n) {
                            s.Override(RadarStillPath(QStringLiteral("KOKX"), n),
                                       StillOfClearCodes());
                        }
                    },
                    BothWarnings, "Radar could not be refreshed", false},
        HostileCase{"ServerHanging", [](auto& s) { s.SetDelay(60s); }, BothWarnings,
                    "Radar and warnings could not be refreshed", false},
        HostileCase{"ServerGone", [](auto& s) { s.Stop(); }, BothWarnings,
                    "Radar and warnings could not be refreshed", true}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The stills are on screen as soon as they are in; warnings follow when the alerts answer.
TEST_F(HostileRadarTest, ASlowAlertsServiceHoldsThePictureNotBack)
{
    server_->Drip(AlertsPath, 1s);
    QElapsedTimer clock;
    clock.start();
    qint64 pictureAt = -1;
    QObject::connect(&feed_, &RadarFeed::FetchFinished, [&] { pictureAt = clock.elapsed(); });
    feed_.Run(true, true);
    while (feed_.DownloadsPending() && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }

    ASSERT_GE(pictureAt, 0);
    EXPECT_LT(pictureAt, FetchLimit.count() / 2) << "the stills waited for the alerts";
    EXPECT_TRUE(shown_.ShowsRadar());
    EXPECT_TRUE(shown_.loading->isHidden());
    EXPECT_TRUE(shown_.Warnings().isEmpty());
    EXPECT_EQ(ShownRadar::Shown(shown_.notice), QStringLiteral("Warnings unavailable"));
    EXPECT_TRUE(feed_.AnimationOn());
}

// A warning kept through failed answers goes at its own expiry.
TEST_F(HostileRadarTest, AKeptWarningGoesAtItsExpiry)
{
    Refresh();
    ASSERT_EQ(shown_.Warnings(), QLatin1String(BothWarnings));
    server_->SetStatus(AlertsPath, 500);
    Refresh();
    ASSERT_EQ(shown_.Warnings(), QLatin1String(BothWarnings));

    // The tornado warning of the feed runs 35 minutes, the severe thunderstorm warning 45.
    feed_.DropExpiredWarnings(QDateTime::currentDateTimeUtc().addSecs(40 * 60));
    feed_.ShowWarnings(true);
    EXPECT_EQ(shown_.Warnings(), QStringLiteral("Severe Thunderstorm Warning"));
    feed_.DropExpiredWarnings(QDateTime::currentDateTimeUtc().addSecs(50 * 60));
    EXPECT_TRUE(shown_.Warnings().isEmpty());
    EXPECT_EQ(ShownRadar::Shown(shown_.notice), QStringLiteral("Warnings unavailable"));
}

}  // namespace
}  // namespace nimbrel
