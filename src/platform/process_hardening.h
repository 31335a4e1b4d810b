#pragma once

namespace nimbrel::platform {

// Run first thing in main. No core dump is written (it would hold the proxy password in the
// clear), and a write beyond the file-size limit fails with EFBIG, which the save reports, instead
// of ending the process with SIGXFSZ.
void HardenProcess();

}  // namespace nimbrel::platform
