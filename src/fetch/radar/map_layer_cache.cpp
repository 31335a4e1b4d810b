/*
 * Keeps map layer pictures as PNG files between runs. MapLayerCacheFile derives the file name from
 * layer, service and box, KeepMapLayer writes the picture there, and ReadKeptMapLayer returns it
 * with the file's modification time, by which Fresh judges its age.
 */
#include "fetch/radar/map_layer_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "fetch/wms_requests.h"
#include "platform/atomic_file.h"
#include "platform/bounded_file.h"

namespace nimbrel {

QString MapLayerCacheFolder()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset variable reads as empty, which is not absolute either, so it takes the same
    // fallback.
    if (!QDir::isAbsolutePath(cache)) {
        cache = QDir::homePath() + QStringLiteral("/.cache");
    }
    return cache + QStringLiteral("/nimbrel");
}

QString MapLayerCacheFile(const QString& folder, MapLayerKind kind, const QString& server,
                          const GeoBox& box)
{
    // The axis order is fixed here, so the same box gives the same key whatever order a request
    // uses.
    const QString key = QStringList{QLatin1String(MapLayerName(kind)), server.trimmed(),
                                    WmsBbox(box, WmsAxisOrder::LongitudeFirst)}
                            .join(u'\n');
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(folder).filePath(
        QStringLiteral("%1-%2.png")
            .arg(QString::fromLatin1(MapLayerName(kind)).toLower(), QString::fromLatin1(digest)));
}

bool KeptMapLayer::Fresh(const QDateTime& nowUtc) const
{
    // A time in the future would give a negative age, which is below the lifetime, so it is ruled
    // out first. At exactly 30 days a picture is no longer fresh.
    return fetched.isValid() && fetched <= nowUtc &&
           fetched.secsTo(nowUtc) <
               std::chrono::duration_cast<std::chrono::seconds>(MapLayerLifetime).count();
}

std::optional<KeptMapLayer> ReadKeptMapLayer(const QString& file)
{
    const platform::BoundedRead read = platform::ReadBoundedFile(file, MapLayerFileMaxBytes);
    if (read.outcome != platform::BoundedRead::Outcome::Read) {
        return std::nullopt;
    }
    const WmsPicture picture = ReadWmsPicture(read.bytes);
    if (!picture.picture ||
        picture.picture->size() != QSize(RadarPictureWidth, RadarPictureHeight)) {
        return std::nullopt;
    }
    return KeptMapLayer{*picture.picture, QFileInfo(file).lastModified().toUTC()};
}

void KeepMapLayer(const QString& file, const QImage& picture)
{
    // The PNG is encoded in memory so that the file is replaced in a single step.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    platform::CreateFolders(QFileInfo(file).absolutePath());
    platform::ReplaceFileAtomically(file, png);
}

}  // namespace nimbrel
