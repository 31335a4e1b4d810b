/*
 * Sets the application-wide name, desktop entry and window icon in one call.
 */
#include "display/program_identity.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

#include "version.h"

namespace nimbrel {

void SetProgramIdentity()
{
    QGuiApplication::setApplicationName(QString::fromLatin1(ProgramName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    // Each PNG found under the icon resource, in whatever order, joins one QIcon, from which Qt
    // picks the size that suits each use.
    while (sizes.hasNext()) {
        icon.addFile(sizes.next());
    }
    QGuiApplication::setWindowIcon(icon);
}

}  // namespace nimbrel
