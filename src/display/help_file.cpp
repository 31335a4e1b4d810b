/*
 * Looks for the help page folder by folder and returns the absolute path of the first regular file
 * with its name.
 */
#include "display/help_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/installation.h"
#include "platform/saver_services.h"

namespace nimbrel {

QStringList HelpFileFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::currentPath(), platform::SystemFolder(),
            platform::InstallationPrefix() + QStringLiteral("/share/nimbrel")};
}

QString FindHelpFile(const QStringList& folders)
{
    // A bare name is resolved against the current folder; isFile() also turns down a directory of
    // that name.
    if (QFileInfo(HelpFileName).isFile()) {
        return QFileInfo(HelpFileName).absoluteFilePath();
    }
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), HelpFileName);
        if (candidate.isFile()) {
            return candidate.absoluteFilePath();
        }
    }
    return {};
}

}  // namespace nimbrel
