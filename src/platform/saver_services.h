#pragma once

#include <QString>

namespace nimbrel::platform {

class RegistryStore;

// The registry key where the desktop keeps its screen-saver values.
inline const QString DesktopKey = QStringLiteral("Control Panel\\Desktop");

// The folder holding the system's screen-saver libraries ("MPR.DLL", "PASSWORD.CPL"), ending in
// "/": $NIMBREL_SYSTEM_DIR when set, else a folder of the installation.
QString SystemFolder();

// "ScreenSaveActive" under DesktopKey: true when a non-zero number or the string "1".
bool IsScreenSaverActive(const RegistryStore& registry);

// A shared library opened with dlopen and closed when this object goes.
class SharedLibrary {
public:
    explicit SharedLibrary(const QString& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    void* Symbol(const char* name) const;
    const QString& ErrorText() const { return error_; }

private:
    void* handle_ = nullptr;
    QString error_;
};

// Entry points of the system libraries, as our stand-ins export them.
using PwdChangePasswordFunction = unsigned int (*)(const char* provider, unsigned long window,
                                                   unsigned int reserved1, unsigned int reserved2);
using VerifyScreenSavePwdFunction = int (*)(unsigned long window);

}  // namespace nimbrel::platform
