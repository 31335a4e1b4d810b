#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "display/form1.h"
#include "display/radar_picture.h"
#include "display_state.h"
#include "host_window.h"
#include "scaled_display.h"
#include "screen_of_size.h"
#include "three_monitors.h"

namespace nimbrel {
namespace {

using namespace testing_support;

const QColor RadarGreen(0, 200, 0);

bool IsRadarGreen(QRgb pixel) { return qGreen(pixel) > 150 && qRed(pixel) < 60 && qBlue(pixel) < 60; }
bool IsClockWhite(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) > 150 && qBlue(pixel) > 150; }
bool IsPanelAqua(QRgb pixel) { return qRed(pixel) < 60 && qGreen(pixel) > 150 && qBlue(pixel) > 150; }

// A display with a radar picture of one colour and all six lines of the temperature panel, so
// that each part can be found on the screen.
struct MarkedDisplay {
    explicit MarkedDisplay(bool scaleToScreen) : run(SaverMode::FullScreen)
    {
        run.state.settings.ScaleToScreen = scaleToScreen;
        form = std::make_unique<TForm1>(run.state, run.Session());
        QImage radar(600, 550, QImage::Format_RGB32);
        radar.fill(RadarGreen);
        form->Image1->SetPicture(radar);
        form->LoadingLab->hide();
        form->HintLab->hide();
        for (QLabel* label : form->TempLabs()) {
            label->setText(QStringLiteral("72 F Fair"));
            label->show();
        }
        form->ShowFullScreen();
    }

    // The screen once the radar picture stands where it should.
    QImage Screen(const QRectF& radarPlace)
    {
        EXPECT_TRUE(WaitFor([&] { return form->windowHandle()->isExposed(); }));
        QImage shown;
        WaitFor([&] {
            shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QRectF found = BoundsOf(shown, IsRadarGreen);
            return (found.topLeft() - radarPlace.topLeft()).manhattanLength() <= 4 &&
                   (found.bottomRight() - radarPlace.bottomRight()).manhattanLength() <= 4;
        }, 3000);
        WaitFor([] { return false; }, 300);  // the text's paints too
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }

    DisplayState run;
    std::unique_ptr<TForm1> form;
};

void ExpectNear(const QRect& found, const QRectF& expected, const char* part)
{
    constexpr qreal Slack = 3;
    EXPECT_NEAR(found.left(), expected.left(), Slack) << part;
    EXPECT_NEAR(found.top(), expected.top(), Slack) << part;
    EXPECT_NEAR(found.right() + 1, expected.right(), Slack) << part;
    EXPECT_NEAR(found.bottom() + 1, expected.bottom(), Slack) << part;
}

void ExpectInside(const QRect& found, const QRectF& box, const char* part)
{
    EXPECT_FALSE(found.isEmpty()) << part;
    EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(QRectF(found))) << part;
}

struct ScreenCase {
    const char* what;
    QSize screen;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.what; }

class ScaleToScreenTest : public testing::TestWithParam<ScreenCase> {};

// The radar picture where the scaled layout puts it, the clock and the temperature panel's
// text inside their scaled panels, and the three together across 80 % of the screen's height or
// width, centred.
TEST_P(ScaleToScreenTest, TheDisplayFillsTheScreenCentred)
{
    const QSize screen = GetParam().screen;
    if (RanOnScreenOfSize(screen)) {
        return;
    }
    MarkedDisplay display(true);
    const QImage shown = display.Screen(ScaledPlace({14, 9, 600, 550}, screen).toRect());
    ASSERT_EQ(shown.size(), screen);

    const QRect radar = BoundsOf(shown, IsRadarGreen);
    ExpectNear(radar, ScaledPlace({14, 9, 600, 550}, screen), "radar");
    const QRect clock = BoundsOf(shown, IsClockWhite);
    ExpectInside(clock, ScaledPlace({620, 0, 400, 285}, screen), "clock");
    const QRect temperature = BoundsOf(shown, IsPanelAqua);
    ExpectInside(temperature, ScaledPlace({620, 310, 400, 330}, screen), "temperature");

    const QRect all = radar | clock | temperature;
    EXPECT_TRUE(all.height() >= 0.8 * screen.height() || all.width() >= 0.8 * screen.width())
        << all.width() << "x" << all.height();
    const int leftOver = screen.width() - all.width();
    EXPECT_NEAR(all.left(), leftOver / 2, 0.05 * screen.width());
    const int belowOver = screen.height() - all.height();
    EXPECT_NEAR(all.top(), belowOver / 2, 0.05 * screen.height());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaleToScreenTest,
                         testing::Values(ScreenCase{"full HD", {1920, 1080}},
                                         ScreenCase{"4K", {3840, 2160}},
                                         ScreenCase{"portrait", {1080, 1920}}));

// Without "Fit to Screen" the display keeps its own size, placed as the layout says: with
// "Center Display", at the left edge 100 pixels down.
TEST(ScaleToScreenOffTest, ThePanelsKeepTheirPlaces)
{
    MarkedDisplay display(false);
    const QImage shown = display.Screen(QRect(14, 109, 600, 550));

    EXPECT_EQ(display.form->Panel1->geometry(), QRect(0, 100, 1020, 645));
    EXPECT_EQ(BoundsOf(shown, IsRadarGreen), QRect(14, 109, 600, 550));
    ExpectInside(BoundsOf(shown, IsClockWhite), QRectF(620, 100, 400, 285), "clock");
    ExpectInside(BoundsOf(shown, IsPanelAqua), QRectF(620, 410, 400, 330), "temperature");
}

// On three monitors the saver covers them all and draws the display scaled to the primary one,
// the middle; the other two stay black.
TEST(SeveralMonitorsTest, TheDisplayFillsThePrimaryMonitorAndTheOthersStayBlack)
{
    if (QGuiApplication::screens().size() != 3) {
        ThreeMonitorServer server;
        if (server.Display().isEmpty()) {
            GTEST_SKIP() << "Xorg with the dummy driver did not start (it needs root here)";
        }
        RunThisTestOn(server.Display(), QStringLiteral("three monitors"));
        return;
    }
    const QSize monitor(1920, 1080);
    MarkedDisplay display(true);
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_EQ(primary->geometry(), QRect(QPoint(1920, 0), monitor));
    EXPECT_EQ(display.form->geometry(), QRect(0, 0, 5760, 1080));

    const QRectF radarPlace = ScaledPlace({14, 9, 600, 550}, monitor);
    display.Screen(radarPlace);
    const QImage shown = primary->grabWindow(0).toImage();
    ExpectNear(BoundsOf(shown, IsRadarGreen), radarPlace, "radar on the primary monitor");
    for (QScreen* other : QGuiApplication::screens()) {
        if (other == primary) {
            continue;
        }
        const QImage dark = other->grabWindow(0).toImage();
        EXPECT_TRUE(BoundsOf(dark, [](QRgb pixel) { return qGray(pixel) > 20; }).isEmpty())
            << other->name().toStdString() << " is not black";
    }
}

}  // namespace
}  // namespace nimbrel
