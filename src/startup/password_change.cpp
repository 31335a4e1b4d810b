#include "startup/password_change.h"

#include <QMessageBox>
#include <QWindow>
#include <memory>

#include "platform/saver_services.h"
#include "platform/x11_window.h"
#include "startup/saver_command.h"

namespace nimbrel {

QString IntegerConversionError(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

QString TryChangeSaverPassword(const QString& systemFolder, const QStringList& arguments)
{
    const QString libraryPath = systemFolder + QStringLiteral("MPR.DLL");
    const platform::SharedLibrary library(libraryPath);
    if (!library.IsLoaded()) {
        return QStringLiteral("Could not load library ") + libraryPath + QStringLiteral(" - ") +
               QStringLiteral(" The password cannot be changed");
    }
    const auto change =
        reinterpret_cast<platform::PwdChangePasswordFunction>(library.Symbol("PwdChangePasswordA"));
    if (change == nullptr) {
        return QStringLiteral("Libarary ") + libraryPath + QStringLiteral(" does not ") +
               QStringLiteral("contain PwdChangePasswordA used to set the password!");
    }
    // The window comes from the second argument only, so "/a:1234" is a conversion error.
    const QString windowText = arguments.value(1);
    const auto window = ReadDecimalInteger(windowText);
    if (!window) {
        return IntegerConversionError(windowText);
    }
    change("SCRSAVE", static_cast<unsigned long>(*window), 0, 0);
    return {};
}

namespace {

// The error box, kept above the window that asked for the change when that window exists.
void ShowErrorBox(const QString& error, qint64 hostWindow)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Brindle"), error, QMessageBox::Ok);
    std::unique_ptr<QWindow> owner;
    if (hostWindow != 0 && platform::X11Window(static_cast<unsigned long>(hostWindow)).Exists()) {
        owner.reset(QWindow::fromWinId(static_cast<WId>(hostWindow)));
        box.winId();  // creates the box's native window, so that it can be given an owner
        box.windowHandle()->setTransientParent(owner.get());
    }
    box.exec();
}

}  // namespace

int ChangeSaverPassword(const QStringList& arguments, qint64 hostWindow)
{
    const QString error = TryChangeSaverPassword(platform::SystemFolder(), arguments);
    if (error.isEmpty()) {
        return 0;
    }
    ShowErrorBox(error, hostWindow);
    return 1;
}

}  // namespace nimbrel
