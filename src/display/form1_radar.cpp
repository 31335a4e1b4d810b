// The radar parts of the display. Until the radar download exists they show nothing, and the
// display runs without them.
#include "display/form1.h"

namespace nimbrel {

void TForm1::RunRadar(bool, bool) {}

void TForm1::SetRadarTimerInterval() {}

}  // namespace nimbrel
