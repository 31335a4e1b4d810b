#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "state/saver_mode.h"

namespace nimbrel {

// What the screen-saver command line asks for.
struct SaverCommand {
    SaverMode mode = SaverMode::Configure;
    qint64 HostWindow = 0;  // the window id that came with the mode; 0 when none
    QSize windowSize;       // a wall display's window; empty: full screen
};

// The text as a signed decimal integer; nothing when it is not one.
std::optional<qint64> ReadDecimalInteger(const QString& text);

// The mode letter ("/s", "-s", "/-s", "s", "/p:4567", "/p 4567", ...) and its window id, from the
// arguments after the program name.
SaverCommand ReadSaverMode(const QStringList& arguments);

// A first argument of exactly "/c" or "/C" starts the dialog with the built-in defaults.
bool SkipsLoadingSettings(const QStringList& arguments);

}  // namespace nimbrel
