/*
 * Checks the pixels that PaintScreenBMP and PaintLabel leave in state.objects->ScreenBitmap, and
 * the PNG file that RunSnapshot writes. The usual path is to change state.settings, build the form
 * with Form(), fill its labels or its radar image, paint, and then read the bitmap. Settings that
 * shape the layout have to be in place before Form(). Text is checked by counting pixels of its
 * colour inside a rectangle, so the tests do not depend on exact glyph shapes.
 */
#include <QImageReader>
#include <QLabel>

#include "display/radar_picture.h"
#include "startup/snapshot.h"
#include "form1_fixture.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;

// Pixels of the given colour inside the rectangle.
int CountColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // bottom() and right() are the last row and column inside the rectangle, hence <=. TimeArea
    // covers rows 55 to 204 and columns 620 to 1019, the last column of a picture 1020 wide.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

const QRect TimeArea(620, 55, 400, 150);
const QColor TimeWhite(255, 255, 255);

TEST_F(Form1Test, ThePictureShowsTheClockOnTheBackground)
{
    // The colour is stored with blue in the high byte: 0x00400000 is red 0, green 0, blue 0x40,
    // the pixel expected below.
    state.settings.BackgroundColor = 0x00400000;  // dark blue
    TestForm1& form = Form();
    form.DrawMainClock(now);
    form.PaintScreenBMP();
    const QImage& picture = state.objects->ScreenBitmap;
    EXPECT_EQ(picture.size(), QSize(1020, 645));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0, 0, 0x40));
    // Smoothed glyph edges are not pure white and do not count, so this is a lower bound and not
    // an exact number.
    EXPECT_GT(CountColour(picture, TimeArea, TimeWhite), 500);
    EXPECT_EQ(CountColour(picture, QRect(0, 0, 620, 645), TimeWhite), 0);
}

TEST_F(Form1Test, TheClockLeavesThePictureWhenItIsOff)
{
    state.settings.ShowClock = false;
    TestForm1& form = Form();
    // DrawMainClock writes the time into Label4 even with the clock off, so the zero count below
    // proves that painting leaves the text out.
    form.DrawMainClock(now);
    form.PaintScreenBMP();
    EXPECT_EQ(CountColour(state.objects->ScreenBitmap, QRect(0, 0, 1020, 645), TimeWhite), 0);
}

TEST_F(Form1Test, ACompactScreenPaintsNoClock)
{
    state.settings.ScaleToScreen = false;  // scaled, the display is whole on any screen
    state.DesktopSize = {800, 600};
    TestForm1& form = Form();
    // On a compact screen a tick leaves the clock labels empty, so the paint has no time to draw.
    form.Session().MainTimerTimer();
    form.PaintScreenBMP();
    EXPECT_EQ(CountColour(state.objects->ScreenBitmap, QRect(0, 0, 1020, 645), TimeWhite), 0);
}

TEST_F(Form1Test, PictureIsNarrowWithoutClockAndTemperature)
{
    state.settings.ShowClock = false;
    state.settings.ShowTemperature = false;
    // Building the form is enough to size the bitmap; no paint is needed before the check.
    Form();
    EXPECT_EQ(state.objects->ScreenBitmap.size(), QSize(650, 645));
}

TEST_F(Form1Test, TheRadarPictureStartsAtThePicturesOrigin)
{
    state.settings.CenterDisplay = false;  // Panel1 centred on the screen, at 450,217
    TestForm1& form = Form();
    QImage radar(600, 550, QImage::Format_RGB32);
    radar.fill(Qt::red);
    form.Image1->SetPicture(radar);
    form.PaintScreenBMP();
    // A reference to the bitmap itself, so the second paint below shows through it too.
    const QImage& picture = state.objects->ScreenBitmap;
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(599, 549), QColor(Qt::red));
    // The radar image is 600 wide and its last column is 599, so column 605 lies just beyond it.
    EXPECT_NE(picture.pixelColor(605, 300), QColor(Qt::red));

    // Image1 still holds the red image and the form is not rebuilt: the paint itself has to heed
    // the setting.
    state.settings.ShowRadar = false;
    form.PaintScreenBMP();
    EXPECT_EQ(CountColour(picture, QRect(0, 0, 600, 550), QColor(Qt::red)), 0);
}

// Only a window that shows the screen picture (the dialog's preview) has a new frame paint it.
TEST_F(Form1Test, ANewFramePaintsThePictureOnlyWhileAWindowShowsIt)
{
    TestForm1& form = Form();
    QImage frame(600, 550, QImage::Format_RGB32);
    frame.fill(Qt::red);
    // Green marks the bitmap as unpainted: it stays after the first frame and gives way to red
    // after the second.
    state.objects->ScreenBitmap.fill(Qt::green);

    emit form.Session().Radar().FrameShown(frame);
    EXPECT_EQ(state.objects->ScreenBitmap.pixelColor(0, 0), QColor(Qt::green));

    form.SetScreenPictureRead(true);
    emit form.Session().Radar().FrameShown(frame);
    EXPECT_EQ(state.objects->ScreenBitmap.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(Form1Test, PaintLabelPaintsTheTextCentredInTheLabelsBoxOnly)
{
    TestForm1& form = Form();
    form.TempLab2->setText(QStringLiteral("Rain"));
    state.objects->ScreenBitmap.fill(Qt::green);

    form.PaintLabel(form.TempLab2, 10, 20);

    const QImage& picture = state.objects->ScreenBitmap;
    EXPECT_EQ(picture.pixelColor(10, 20), QColor(Qt::green));
    // The label's box is 400 by 30, so from (10, 20) its last pixel is (10 + 399, 20 + 29).
    EXPECT_EQ(picture.pixelColor(409, 49), QColor(Qt::green));
    // The box's middle is at x = 210. Centred text falls in columns 160 to 259, and the two side
    // strips checked next must hold none of its colour.
    EXPECT_GT(CountColour(picture, QRect(160, 20, 100, 30), QColor(0, 255, 255)), 20);
    EXPECT_EQ(CountColour(picture, QRect(10, 20, 140, 30), QColor(0, 255, 255)), 0);
    EXPECT_EQ(CountColour(picture, QRect(270, 20, 140, 30), QColor(0, 255, 255)), 0);

    form.TempLab3->clear();
    form.PaintLabel(form.TempLab3, 10, 100);
    // An empty label must not even fill its background: all 12000 pixels of its box stay green.
    EXPECT_EQ(CountColour(picture, QRect(10, 100, 400, 30), QColor(Qt::green)), 400 * 30);
}

TEST_F(Form1Test, TheTimeLeavesTheDayLineWhole)
{
    TestForm1& form = Form();
    form.Label2->setText(QStringLiteral("Tuesday"));
    const QImage dayAlone = [&] {
        form.Label4->clear();
        form.PaintScreenBMP();
        return state.objects->ScreenBitmap.copy();
    }();
    form.Label4->setText(QStringLiteral("1:24"));
    form.PaintScreenBMP();
    // The day line is the top 75 rows of the clock panel. Label4 can start at row 55, so the box
    // of the time may overlap the last rows.
    const QRect dayLine(form.ClockPanel->x(), form.ClockPanel->y(), 400, 75);
    const QImage withTime = state.objects->ScreenBitmap.copy(dayLine);
    const QImage expected = dayAlone.copy(dayLine);
    int changed = 0;
    for (int y = 0; y < dayLine.height(); ++y) {
        for (int x = 0; x < dayLine.width(); ++x) {
            // Only pixels that were not black without the time count, that is, those the day's
            // text had drawn. Black ones may change where the time reaches into the line.
            changed += expected.pixel(x, y) != withTime.pixel(x, y) &&
                               expected.pixel(x, y) != qRgb(0, 0, 0)
                           ? 1
                           : 0;
        }
    }
    EXPECT_EQ(changed, 0);
}

TEST_F(Form1Test, SnapshotWritesThePictureWithTheClock)
{
    const QString path = folder.filePath(QStringLiteral("snapshot.png"));
    ASSERT_EQ(RunSnapshot(state, path), 0);
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage written = reader.read();
    EXPECT_EQ(written.size(), QSize(1020, 645));
    EXPECT_GT(CountColour(written, TimeArea, TimeWhite), 500);
}

TEST_F(Form1Test, SnapshotWaitsForTheRadarAndKeepsItsAgeLine)
{
    int radarPort = 0;
    const auto radarServer = testing_support::StartRadarServer(radarPort);
    // StartRadarServer fills in radarPort, so the server has to be started before its address is
    // set.
    state.settings.RadarServer1 = testing_support::LoopbackHost(radarPort);
    state.settings.RadarServer2.clear();  // no fall-back
    const QString path = folder.filePath(QStringLiteral("snapshot.png"));
    ASSERT_EQ(RunSnapshot(state, path), 0);
    const QImage written(path);
    // The middle of the 600 by 550 radar picture.
    EXPECT_EQ(written.pixelColor(300, 275), QColor(Qt::white)) << "the radar site's dot";
    EXPECT_GT(CountColour(written, QRect(50, 565, 381, 15), TimeWhite), 50) << "the age line";
}

TEST_F(Form1Test, SnapshotReportsAFileItCannotWrite)
{
    const QString path = folder.filePath(QStringLiteral("missing/folder/snapshot.png"));
    ::testing::internal::CaptureStderr();
    // The folders in the path do not exist, so the write fails: the result is 1 and the message
    // names the path.
    EXPECT_EQ(RunSnapshot(state, path), 1);
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("could not write the snapshot"), std::string::npos) << error;
    EXPECT_NE(error.find(path.toStdString()), std::string::npos) << error;
}

}  // namespace
}  // namespace nimbrel
