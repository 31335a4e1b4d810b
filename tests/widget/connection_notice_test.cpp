#include <QApplication>
#include <QMessageBox>

#include "form1_fixture.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::LoopbackHost;
using testing_support::TestForm1;
using testing_support::WaitUntil;

// The notice that the connection was refused closes by itself once a download succeeds again:
// left up, it would say something no longer true over the weather that came back.
TEST_F(Form1Test, TheRefusedConnectionNoticeGoesWhenTheWeatherComesBack)
{
    state.settings.ShowRadar = false;
    state.settings.ObservationServer = LoopbackHost(testing_support::ClosedLoopbackPort());
    TestForm1& form = Form();
    form.show();

    // While the notice is up, the network comes back and the next refresh brings the report.
    bool noticeSeen = false;
    int ticksWithNotice = 0;
    bool closedByHand = false;
    QTimer network;
    network.setInterval(50);
    QObject::connect(&network, &QTimer::timeout, [&] {
        auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (notice == nullptr) {
            return;
        }
        if (noticeSeen) {
            if (++ticksWithNotice == 200) {  // ten seconds: the test ends instead of hanging
                closedByHand = true;
                notice->accept();
            }
            return;
        }
        noticeSeen = true;
        ServeReports(testing_support::SampleServerOptions());
        form.Session().RunWeather(true, 1);
    });
    network.start();

    form.Session().RunWeather(true, 1);
    EXPECT_TRUE(WaitUntil([&] {
        return noticeSeen && QApplication::activeModalWidget() == nullptr &&
               form.Session().Conditions().Observation().HaveObservation;
    }));
    EXPECT_TRUE(noticeSeen);
    EXPECT_FALSE(closedByHand) << "the notice stayed up over the weather that came back";
}

}  // namespace
}  // namespace nimbrel
