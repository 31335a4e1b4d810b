#include <QLabel>

#include "form1_fixture.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::ReleaseKey;
using testing_support::WaitForFetches;

// The display with a loopback radar server holding the sample radar data of OKX.
class RadarViewTest : public Form1Test {
protected:
    RadarViewTest()
    {
        radarServer = testing_support::StartRadarServer(radarPort);
        state.settings.RadarServer1 = testing_support::LoopbackHost(radarPort);
    }

    int RequestsContaining(const QString& part) const
    {
        return static_cast<int>(radarServer->Requests().filter(part).size());
    }

    int radarPort = 0;
    std::unique_ptr<radar_data::RadarServer> radarServer;
};

TEST_F(RadarViewTest, FetchHandsOverTheLayersAndEndsTheLoadingText)
{
    for (const bool animate : {false, true}) {
        TForm1& form = Recreate();
        form.show();
        form.RunRadar(true, animate);
        EXPECT_FALSE(form.LoadingLab->isHidden());
        EXPECT_EQ(form.Image1->pixmap().size(), QSize(650, 500));
        ASSERT_TRUE(WaitForFetches(form));

        const RadarView& radar = form.Radar();
        EXPECT_TRUE(form.LoadingLab->isHidden());
        EXPECT_EQ(form.LoadingLab->text(), QStringLiteral("Loading Radar 1"));
        EXPECT_TRUE(radar.RadarAvailable());
        EXPECT_EQ(radar.AnimationOn(), animate);
        for (int i = animate ? 0 : 9; i < 10; ++i) {
            ASSERT_TRUE(radar.HandedOverFrame(i).has_value()) << i;
            const RadarLayers& layers = *radar.HandedOverFrame(i);
            EXPECT_TRUE(std::all_of(layers.LayerLoaded.begin(), layers.LayerLoaded.end(),
                                    [](bool loaded) { return loaded; }));
            EXPECT_TRUE(layers.FrameNames[i].startsWith(QStringLiteral("OKX_20081012_")));
        }
    }
}

TEST_F(RadarViewTest, ZSwitchesTheRangeAndStoresTheIndex)
{
    TForm1& form = Form();
    form.show();
    for (const int expected : {0, 1}) {
        ReleaseKey(form, Qt::Key_Z);
        ASSERT_TRUE(WaitForFetches(form));
        EXPECT_EQ(state.settings.RadarReflectivityBoxIndex, expected);
    }
    EXPECT_EQ(RequestsContaining(QStringLiteral("/ridge/RadarImg/N0Z/OKX/")), 2);  // listing, image
    EXPECT_EQ(RequestsContaining(QStringLiteral("/ridge/RadarImg/N0R/OKX/")), 2);
    EXPECT_EQ(radarServer->Requests().first(),
              QStringLiteral("/ridge/Overlays/County/Long/OKX_County_Long.gif"));
}

TEST_F(RadarViewTest, WithoutRadarNothingIsFetchedAndTheViewHides)
{
    state.settings.ShowRadar = false;
    TForm1& form = Form();
    form.show();
    form.RunRadar(true, false);
    ASSERT_TRUE(WaitForFetches(form));
    for (const QLabel* label : {form.Image1, form.LoadingLab, form.LastRadarLab1, form.HintLab}) {
        EXPECT_TRUE(label->isHidden());
    }
    EXPECT_TRUE(radarServer->Requests().isEmpty());
}

TEST_F(RadarViewTest, NewFetchReplacesTheOneUnderWay)
{
    radarServer->SetDelay(std::chrono::milliseconds(100));
    state.settings.AnimateRadar = true;
    TForm1& form = Form();
    form.show();
    form.RunRadar(true, true);
    ReleaseKey(form, Qt::Key_Z);  // the long range, at once
    ASSERT_TRUE(WaitForFetches(form));

    EXPECT_EQ(RequestsContaining(QStringLiteral("/N0R/")), 0);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(form.Radar().HandedOverFrame(i).has_value()) << i;
        EXPECT_TRUE(form.Radar().HandedOverFrame(i)->FrameNames[i].endsWith("_N0Z.gif"));
    }
}

}  // namespace
}  // namespace nimbrel
