#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nimbrel::radar_data {

// The index page an Apache server writes for a directory: a header, a "Parent Directory" line and
// one line per file with its name as the quoted link target.
QByteArray DirectoryPage(const QString& directory, const QStringList& names);

}  // namespace nimbrel::radar_data
