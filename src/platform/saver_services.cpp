/*
 * Finds the folder of the system libraries, reads the screen-saver switch from the registry, and
 * wraps dlopen in an object that owns its handle. A failed load still yields an object, with a
 * null handle and the loader's message, and Symbol then returns null.
 */
#include "platform/saver_services.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/installation.h"
#include "platform/registry_store.h"

namespace nimbrel::platform {

namespace {

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The installation's folder for the system libraries: <prefix>/lib/nimbrel/system/.
QString InstalledSystemFolder()
{
    return QDir::cleanPath(InstallationPrefix() + QStringLiteral("/lib/nimbrel/system"));
}

}  // namespace

QString SystemFolder()
{
    const QString configured = qEnvironmentVariable("NIMBREL_SYSTEM_DIR");
    return WithTrailingSlash(configured.isEmpty() ? InstalledSystemFolder() : configured);
}

bool IsScreenSaverActive(const RegistryStore& registry)
{
    const auto value = registry.Value(DesktopKey, QStringLiteral("ScreenSaveActive"));
    if (!value) {
        return false;
    }
    switch (value->type) {
        case RegistryValueType::DWord:
            return value->number != 0;
        case RegistryValueType::String:
            return value->text == QLatin1String("1");
        default:
            // Binary and hex(n) values count as switched off, as a missing value does.
            return false;
    }
}

SharedLibrary::SharedLibrary(const QString& path)
{
    // RTLD_NOW makes an unresolved function fail the load here, not at its first call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded later.
    handle_ = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // Read at once, since a later dl call can replace the message.
        error_ = QString::fromLocal8Bit(::dlerror());
    }
}

SharedLibrary::~SharedLibrary()
{
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
}

void* SharedLibrary::Symbol(const char* name) const
{
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace nimbrel::platform
