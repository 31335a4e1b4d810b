/*
 * While an object lives, QDesktopServices passes file URLs to its slot by name, and the slot
 * collects them.
 */
#include "form1_opened_files.h"

#include <QDesktopServices>

namespace nimbrel::testing_support {

OpenedFiles::OpenedFiles()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

OpenedFiles::~OpenedFiles() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

void OpenedFiles::Open(const QUrl& url) { urls.append(url); }

}  // namespace nimbrel::testing_support
