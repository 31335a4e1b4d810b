#pragma once

#include <QByteArray>
#include <QString>

namespace nimbrel::platform {

// Text in Windows-1252, the code page in which Western Windows systems export REGEDIT4 files:
// Latin-1 apart from the printable characters it puts at 0x80 to 0x9F.
QString FromWindows1252(const QByteArray& bytes);

}  // namespace nimbrel::platform
