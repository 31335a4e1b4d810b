#pragma once

#include <QString>
#include <QStringList>

namespace nimbrel {

inline const QString HelpFileName = QStringLiteral("nimbrel.html");

// The folders searched for the help page after the current folder's own: the program's folder,
// the current folder, the system folder and the installation's share/nimbrel.
QStringList HelpFileFolders();

// The help page: HelpFileName in the current folder, else in the first of folders that has it;
// empty when none has.
QString FindHelpFile(const QStringList& folders);

}  // namespace nimbrel
