#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace nimbrel {

enum class LongOption { None, Version, Help, Settings, Snapshot, Conditions, Check, Nearest, Window };

inline constexpr QSize DefaultSnapshotSize{1920, 1080};
inline constexpr int MaxSnapshotSide = 16384;

// The long options, read before the screen-saver letters.
struct LongCommand {
    LongOption option = LongOption::None;  // None: the arguments are the saver's
    QString snapshotPath;
    QSize desktopSize = DefaultSnapshotSize;  // of --snapshot and --conditions
    QString position;                         // of --nearest, as given; the command reads it
    QSize windowSize;  // of --window --size; empty: full screen
    QString error;  // a bad option or argument; the run then ends with status 2
};

// The arguments with every long option written with two dashes: a one-dash word of more than one
// letter is the long option of that name ("-help", "-root"), and "-h" is "--help". The screen
// saver's forms ("/s", "-s", "s", "/c:ID", "-p ID") stay as they are.
QStringList WithLongOptionsSpelledOut(const QStringList& arguments);

// Reads the arguments after the program name, long options spelled out.
LongCommand ReadLongOptions(const QStringList& arguments);

// "WxH" with both sides from 1 to MaxSnapshotSide.
std::optional<QSize> ReadDesktopSize(const QString& text);

QString UsageText();

// A run as a screen-saver host's hack (XScreenSaver's): "--root" or "--window-id ID" says where to
// draw, "--station CODE" and "--site ID" stand in for the settings in this run only.
struct HackCommand {
    bool requested = false;  // the first argument is a hack option
    bool root = false;
    qint64 windowId = 0;  // of --window-id; 0 when not given
    QString station;      // upper case; empty: slot 1 of the settings
    int siteIndex = -1;   // a row of the radar sites; -1: the site of the settings
    QString error;        // a bad option or value; the run then ends with status 2
};

// Reads the arguments after the program name, long options spelled out.
HackCommand ReadHackOptions(const QStringList& arguments);

// --root, --window-id, --station or --site.
bool IsHackOption(const QString& argument);

// A value from outside (an argument, a variable) as a message quotes it: its first 40 characters
// in single quotes, "..." after a longer one, anything unprintable as "?".
QString QuotedForMessage(const QString& text);

// A window id in decimal or as 0x hex, from 1 to 0xFFFFFFFF.
std::optional<qint64> ReadWindowId(const QString& text);

}  // namespace nimbrel
