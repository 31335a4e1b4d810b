#pragma once

#include <QString>

namespace nimbrel::platform {

// The windowed program's own folder below the installation's prefix ("libexec/nimbrel").
QString PrivateProgramFolder();

// The installation's prefix of a program in programFolder: <prefix> of <prefix>/bin and of
// <prefix>/libexec/nimbrel; in the build, where both programs lie in one folder, the folder above.
QString InstallationPrefixOf(const QString& programFolder);

// The prefix of the running program, found from its own file, so that an installation under any
// prefix finds its help page and system folder.
QString InstallationPrefix();

}  // namespace nimbrel::platform
