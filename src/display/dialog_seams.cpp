// The windows the keys open: the settings dialog (C) and the full report (M). Until the settings
// dialog exists, C opens nothing.
#include "display/form1.h"
#include "report/weather_text_form.h"

namespace nimbrel {

void TForm1::ShowConfigForm() {}

void TForm1::ShowReportWindow()
{
    if (WeatherTextForm == nullptr) {
        WeatherTextForm = new TWeatherTextForm(*this);
    }
    WeatherTextForm->exec();
}

}  // namespace nimbrel
