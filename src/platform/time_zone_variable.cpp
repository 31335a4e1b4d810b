#include "platform/time_zone_variable.h"

#include <sys/stat.h>

#include <QFile>
#include <QtGlobal>

namespace nimbrel::platform {
namespace {

constexpr const char* SystemZoneFolder = "/usr/share/zoneinfo";

// The file the C library looks for: a path, or a zone name under $TZDIR or the system's folder.
QString ZoneFilePath(QString zone)
{
    if (zone.startsWith(u':')) {
        zone.remove(0, 1);
    }
    if (zone.startsWith(u'/')) {
        return zone;
    }
    const QString folder = qEnvironmentVariableIsEmpty("TZDIR")
                               ? QString::fromLatin1(SystemZoneFolder)
                               : qEnvironmentVariable("TZDIR");
    return folder + u'/' + zone;
}

bool ExistsAndIsNoRegularFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace

QString DropTimeZoneThatIsNoFile()
{
    const QString zone = qEnvironmentVariable("TZ");
    if (zone.isEmpty() || !ExistsAndIsNoRegularFile(ZoneFilePath(zone))) {
        return {};
    }
    qunsetenv("TZ");
    return QStringLiteral("TZ=%1 names no regular file; the system's time zone is used").arg(zone);
}

}  // namespace nimbrel::platform
