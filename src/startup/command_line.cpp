/*
 * Reads the options that begin with two dashes into a LongCommand and leaves other arguments to
 * the screen-saver letters. ReadLongOptions looks at the first argument only and hands the whole
 * list to a reader for that option, which checks what follows. A failure comes back as a
 * LongCommand with its error set and its option still None, so a caller must look at error before
 * it takes None to mean saver arguments.
 */
#include "startup/command_line.h"

#include <QRegularExpression>

namespace nimbrel {

namespace {

LongCommand Failed(const QString& error)
{
    LongCommand command;
    command.error = error;
    return command;
}

// The list still holds the option itself at position 0, so a size above 1 means something follows
// it.
LongCommand WithoutArguments(LongOption option, const QStringList& arguments)
{
    if (arguments.size() > 1) {
        return Failed(
            QStringLiteral("%1 takes no argument, got '%2'").arg(arguments.at(0), arguments.at(1)));
    }
    LongCommand command;
    command.option = option;
    return command;
}

// --snapshot FILE.png [--size WxH]
LongCommand ReadSnapshotOptions(const QStringList& arguments)
{
    // A name beginning with two dashes is taken for a forgotten file name: "--snapshot --size
    // 800x600" is an error and does not write to a file called "--size".
    if (arguments.size() < 2 || arguments.at(1).startsWith(QLatin1String("--"))) {
        return Failed(QStringLiteral("--snapshot needs the name of the PNG file to write"));
    }
    LongCommand command;
    command.option = LongOption::Snapshot;
    command.snapshotPath = arguments.at(1);
    const QStringList rest = arguments.mid(2);
    if (rest.isEmpty()) {
        return command;
    }
    // Exactly two more arguments may follow, so "--size" without a value and anything after the
    // value both end here.
    if (rest.size() != 2 || rest.at(0) != QLatin1String("--size")) {
        return Failed(QStringLiteral("after --snapshot FILE only --size WxH may follow"));
    }
    const auto size = ReadDesktopSize(rest.at(1));
    if (!size) {
        return Failed(QStringLiteral("bad --size '%1': expected WIDTHxHEIGHT, each from 1 to %2")
                          .arg(rest.at(1))
                          .arg(MaxSnapshotSide));
    }
    command.desktopSize = *size;
    return command;
}

}  // namespace

LongCommand ReadLongOptions(const QStringList& arguments)
{
    // The emptiness test must come first, because first() needs an element. The default result,
    // with None and no error, passes arguments such as "/s" on to the saver.
    if (arguments.isEmpty() || !arguments.first().startsWith(QLatin1String("--"))) {
        return {};
    }
    const QString& name = arguments.first();
    if (name == QLatin1String("--version")) {
        return WithoutArguments(LongOption::Version, arguments);
    }
    if (name == QLatin1String("--help")) {
        return WithoutArguments(LongOption::Help, arguments);
    }
    if (name == QLatin1String("--settings")) {
        return WithoutArguments(LongOption::Settings, arguments);
    }
    if (name == QLatin1String("--conditions")) {
        return WithoutArguments(LongOption::Conditions, arguments);
    }
    if (name == QLatin1String("--snapshot")) {
        return ReadSnapshotOptions(arguments);
    }
    return Failed(QStringLiteral("unknown option '%1'").arg(name));
}

std::optional<QSize> ReadDesktopSize(const QString& text)
{
    // Five digits at most keep toInt far from overflow, since the largest side read is 99999. The
    // separator is a lower-case "x", and signs and spaces do not match.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // The pattern lets through sides that are out of range, so "0x600" and "16385x100" are refused
    // here, while 16384 still passes.
    const auto inRange = [](int side) { return side >= 1 && side <= MaxSnapshotSide; };
    if (!inRange(size.width()) || !inRange(size.height())) {
        return std::nullopt;
    }
    return size;
}

QString UsageText()
{
    // The default size is written out in this text, so it must be changed together with
    // DefaultSnapshotSize.
    return QStringLiteral(
        "Usage: nimbrel [MODE | OPTION]\n"
        "\n"
        "Screen-saver modes (the letter may follow \"/\", \"-\" or nothing; the window id\n"
        "may follow \":\" or come as the next argument):\n"
        "  /s                  run the saver full screen\n"
        "  /c                  configure (exactly /c: with the built-in settings)\n"
        "  /p ID, /l ID        draw a live preview into the X11 window ID\n"
        "  /a ID               change the screen-saver password for the window ID\n"
        "  (no argument)       configure\n"
        "\n"
        "Options:\n"
        "  --settings          print the stored settings, one Name=Value a line\n"
        "  --snapshot FILE.png [--size WxH]\n"
        "                      draw the display once for a desktop of WxH (default 1920x1080)\n"
        "                      and write it to FILE.png\n"
        "  --conditions        fetch the current conditions once and print the six lines of\n"
        "                      the temperature panel\n"
        "  --version           print the name and version\n"
        "  --help              print this help\n");
}

}  // namespace nimbrel
