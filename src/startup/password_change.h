#pragma once

#include <QString>
#include <QStringList>

namespace nimbrel {

// "'abc' is not a valid integer value"
QString IntegerConversionError(const QString& text);

// Calls PwdChangePasswordA of "MPR.DLL" in systemFolder (ending in "/") for the provider "SCRSAVE"
// and the window id of the second argument. Returns the error text to show, empty when the call
// was made.
QString TryChangeSaverPassword(const QString& systemFolder, const QStringList& arguments);

// The "/a" mode: changes the password, showing any error in a box captioned "Brindle" over the
// host window. Returns the exit status: 0 after the call, 1 after an error.
int ChangeSaverPassword(const QStringList& arguments, qint64 hostWindow);

}  // namespace nimbrel
