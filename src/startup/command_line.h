#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace nimbrel {

enum class LongOption { None, Version, Help, Settings, Snapshot, Conditions };

inline constexpr QSize DefaultSnapshotSize{1920, 1080};
inline constexpr int MaxSnapshotSide = 16384;

// The long options, read before the screen-saver letters.
struct LongCommand {
    LongOption option = LongOption::None;  // None: the arguments are the saver's
    QString snapshotPath;
    QSize desktopSize = DefaultSnapshotSize;  // of --snapshot and --conditions
    QString error;  // a bad option or argument; the run then ends with status 2
};

// Reads the arguments after the program name.
LongCommand ReadLongOptions(const QStringList& arguments);

// "WxH" with both sides from 1 to MaxSnapshotSide.
std::optional<QSize> ReadDesktopSize(const QString& text);

QString UsageText();

}  // namespace nimbrel
