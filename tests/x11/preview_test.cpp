#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "display/form1.h"
#include "display_state.h"

namespace nimbrel {
namespace {

using testing_support::DisplayState;
using testing_support::WaitFor;

const QSize HostSize(200, 150);

// A window of another toolkit's kind for the preview to draw into: nothing of ours paints it.
class HostWindow {
public:
    HostWindow()
    {
        window_.setGeometry(QRect(QPoint(50, 50), HostSize));
        window_.create();
    }

    qint64 Id() const { return static_cast<qint64>(window_.winId()); }
    QWindow& Window() { return window_; }

    // What the X server shows inside the window.
    QImage Content() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(window_.winId()).toImage();
    }

private:
    QWindow window_;
};

int CountColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(PreviewTest, DrawsTheShrunkDisplayUntilTheWindowIsHidden)
{
    HostWindow host;
    host.Window().show();
    ASSERT_TRUE(WaitFor([&] { return host.Window().isExposed(); }));
    DisplayState run(SaverMode::Preview, host.Id());
    run.state.settings.BackgroundColor = 0x00800000;  // navy, unlike anything the server shows
    QImage drawn;
    QTimer::singleShot(800, [&] {
        drawn = host.Content();
        host.Window().hide();
    });

    const TForm1 form(run.state);

    EXPECT_TRUE(WaitFor([&] { return form.PreviewFinished(); }));
    EXPECT_EQ(run.state.objects->PreviewBitmap.size(), HostSize);
    ASSERT_EQ(drawn.size(), HostSize);
    EXPECT_GT(CountColour(drawn, QColor(0, 0, 0x80)), HostSize.width() * HostSize.height() / 2);
}

TEST(PreviewTest, AnIdThatIsNoWindowEndsWithoutDrawing)
{
    for (const qint64 id : {qint64(0), qint64(0x3fffffff)}) {
        DisplayState run(SaverMode::Preview, id);
        const TForm1 form(run.state);
        EXPECT_TRUE(form.PreviewFinished()) << id;
        EXPECT_EQ(run.state.objects->PreviewBitmap.size(), QSize(200, 200)) << id;
    }
}

TEST(PreviewTest, AWindowDestroyedBeforeItWasShownEndsThePreview)
{
    HostWindow host;
    DisplayState run(SaverMode::Preview, host.Id());
    QTimer::singleShot(300, [&] { host.Window().destroy(); });

    const TForm1 form(run.state);

    EXPECT_TRUE(WaitFor([&] { return form.PreviewFinished(); }));
    EXPECT_EQ(run.state.objects->PreviewBitmap.size(), QSize(200, 200));
}

}  // namespace
}  // namespace nimbrel
