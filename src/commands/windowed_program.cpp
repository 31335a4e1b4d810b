/*
 * Finds the windowed program and replaces the current process with it, looking first beside the
 * running executable and then under the installation prefix.
 */
#include "commands/windowed_program.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/installation.h"

namespace nimbrel {

QString WindowedProgramPath()
{
    // The link leads to the executable itself, so the folder is right even when the program was
    // started through PATH.
    const QDir folder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).dir();
    const QString name = QString::fromLatin1(WindowedProgramName);
    const QString beside = folder.filePath(name);
    if (QFileInfo(beside).isExecutable()) {
        return beside;
    }
    return QDir(platform::InstallationPrefix())
        .filePath(platform::PrivateProgramFolder() + QLatin1Char('/') + name);
}

int ExecWindowedProgram(char** argv)
{
    const QByteArray path = QFile::encodeName(WindowedProgramPath());
    ::execv(path.constData(), argv);
    // Reached only when execv failed, since it does not return on success.
    std::fprintf(stderr, "nimbrel: cannot start %s: %s\n", path.constData(), std::strerror(errno));
    return 1;
}

}  // namespace nimbrel
