/*
 * Works out the installation prefix from the path of the running executable, which /proc/self/exe
 * links to.
 */
#include "platform/installation.h"

#include <QDir>
#include <QFileInfo>

namespace nimbrel::platform {

QString PrivateProgramFolder() { return QStringLiteral(NIMBREL_PRIVATE_PROGRAM_FOLDER); }

QString InstallationPrefixOf(const QString& programFolder)
{
    const QString folder = QDir::cleanPath(programFolder);
    // The leading slash makes only whole folder names match.
    const QString privateFolder = QLatin1Char('/') + PrivateProgramFolder();
    if (folder.endsWith(privateFolder)) {
        const QString prefix = folder.chopped(privateFolder.size());
        // "/libexec/nimbrel" leaves nothing in front, which means the root folder.
        return prefix.isEmpty() ? QStringLiteral("/") : prefix;
    }
    return QDir::cleanPath(folder + QStringLiteral("/.."));
}

QString InstallationPrefix()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return InstallationPrefixOf(QFileInfo(program).absolutePath());
}

}  // namespace nimbrel::platform
