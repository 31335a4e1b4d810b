/*
 * Runs TForm1 in preview mode against a host window the test owns, and checks both how the preview
 * ends and whether it drew. Each test builds the host state first, then the form, and reads
 * PreviewFinished() and the size of PreviewBitmap. That size tells the outcomes apart: 200 x 150,
 * the host's own, after a drawn preview, and 200 x 200 when nothing was drawn.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include "display/form1.h"
#include "display_state.h"
#include "host_window.h"

namespace nimbrel {
namespace {

using testing_support::DisplayState;
using testing_support::HostWindow;
using testing_support::WaitFor;

const QSize HostSize(200, 150);
const QRect HostGeometry(QPoint(50, 50), HostSize);

TEST(PreviewTest, DrawsTheShrunkDisplayUntilTheWindowIsHidden)
{
    HostWindow host(HostGeometry);
    host.Window().show();
    ASSERT_TRUE(WaitFor([&] { return host.Window().isExposed(); }));
    DisplayState run(SaverMode::Preview, host.Id());
    // Blue sits in bits 16 to 23 here, so 0x00800000 is the colour checked below as QColor(0, 0,
    // 0x80).
    run.state.settings.BackgroundColor = 0x00800000;  // navy, unlike anything the server shows
    QImage drawn;
    // Set before the form is built, so it fires in whichever event loop runs first. The picture
    // must be taken before hide(), which ends the preview.
    QTimer::singleShot(800, [&] {
        drawn = host.Content();
        host.Window().hide();
    });

    const TForm1 form(run.state, run.Session());

    EXPECT_TRUE(WaitFor([&] { return form.PreviewFinished(); }));
    EXPECT_EQ(run.state.objects->PreviewBitmap.size(), HostSize);
    ASSERT_EQ(drawn.size(), HostSize);
    EXPECT_TRUE(testing_support::MostlyColour(drawn, QColor(0, 0, 0x80)));
}

TEST(PreviewTest, AnIdThatIsNoWindowEndsWithoutDrawing)
{
    for (const qint64 id : {qint64(0), qint64(0x3fffffff)}) {
        DisplayState run(SaverMode::Preview, id);
        const TForm1 form(run.state, run.Session());
        // Read without WaitFor: for such an id the preview must be over when the constructor
        // returns.
        EXPECT_TRUE(form.PreviewFinished()) << id;
        EXPECT_EQ(run.state.objects->PreviewBitmap.size(), QSize(200, 200)) << id;
    }
}

TEST(PreviewTest, AWindowDestroyedBeforeItWasShownEndsThePreview)
{
    HostWindow host(HostGeometry);
    DisplayState run(SaverMode::Preview, host.Id());
    QTimer::singleShot(300, [&] { host.Window().destroy(); });

    const TForm1 form(run.state, run.Session());

    EXPECT_TRUE(WaitFor([&] { return form.PreviewFinished(); }));
    EXPECT_EQ(run.state.objects->PreviewBitmap.size(), QSize(200, 200));
}

}  // namespace
}  // namespace nimbrel
