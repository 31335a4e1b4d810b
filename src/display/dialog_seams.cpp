// The windows the keys open: the settings dialog (C) and the full report (M). Until they exist
// the keys open nothing.
#include "display/form1.h"

namespace nimbrel {

void TForm1::ShowConfigForm() {}

void TForm1::ShowReportWindow() {}

}  // namespace nimbrel
