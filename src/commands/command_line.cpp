/*
 * Turns the argument list into two plain records, one for the long options and one for a
 * screen-saver host's hack run, and holds the usage text. The readers match two-dash spellings, so
 * the list has to pass through WithLongOptionsSpelledOut first. ReadLongOptions judges by the
 * first argument and hands the whole list to the reader for that option; for hack options and the
 * saver's letters it returns an empty record, which leaves them to ReadHackOptions or to the code
 * for the letters. A bad argument ends up as text in the record's error field, and nothing is
 * printed here.
 */
#include "commands/command_line.h"

#include <QRegularExpression>

#include "settings/settings.h"
#include "sites/radar_tables.h"

namespace nimbrel {

namespace {

// The option stays None, the same value that marks the saver's own arguments, so a caller has to
// look at the error before the option.
LongCommand Failed(const QString& error)
{
    LongCommand command;
    command.error = error;
    return command;
}

LongCommand WithoutArguments(LongOption option, const QStringList& arguments)
{
    // The list still has the option itself at index 0, so a size above 1 means that something
    // follows it. Only the first extra word is quoted.
    if (arguments.size() > 1) {
        return Failed(QStringLiteral("%1 takes no argument, got %2")
                          .arg(arguments.at(0), QuotedForMessage(arguments.at(1))));
    }
    LongCommand command;
    command.option = option;
    return command;
}

// The optional "--size WxH" that ends a command line; `after` names what it may follow.
std::optional<QSize> ReadSizeOption(const QStringList& rest, const QString& after,
                                    QString& error)
{
    if (rest.isEmpty()) {
        // Nothing with `error` left empty means that no size was given. The failures below also
        // return nothing but set `error`, which is how the callers tell the two apart.
        return std::nullopt;
    }
    // Exactly two words must be left, so a lone "--size" and "--size 800x600 more" both end here,
    // and at(1) below exists.
    if (rest.size() != 2 || rest.at(0) != QLatin1String("--size")) {
        error = QStringLiteral("after %1 only --size WxH may follow").arg(after);
        return std::nullopt;
    }
    const auto size = ReadDesktopSize(rest.at(1));
    if (!size) {
        error = QStringLiteral("bad --size %1: expected WIDTHxHEIGHT, each from 1 to %2")
                    .arg(QuotedForMessage(rest.at(1)))
                    .arg(MaxSnapshotSide);
    }
    return size;
}

// --snapshot FILE.png [--size WxH]
LongCommand ReadSnapshotOptions(const QStringList& arguments)
{
    // A word with two dashes is not taken as the file name, so "--snapshot --size 800x600" reports
    // the missing name instead of writing a file called "--size".
    if (arguments.size() < 2 || arguments.at(1).startsWith(QLatin1String("--"))) {
        return Failed(QStringLiteral("--snapshot needs the name of the PNG file to write"));
    }
    LongCommand command;
    command.option = LongOption::Snapshot;
    command.snapshotPath = arguments.at(1);
    QString error;
    const auto size = ReadSizeOption(arguments.mid(2), QStringLiteral("--snapshot FILE"), error);
    if (!error.isEmpty()) {
        return Failed(error);
    }
    command.desktopSize = size.value_or(command.desktopSize);
    return command;
}

// --window [--size WxH]
LongCommand ReadWindowOptions(const QStringList& arguments)
{
    LongCommand command;
    command.option = LongOption::Window;
    QString error;
    // Without --size this is a default QSize, whose sides are -1, so isEmpty() holds and the
    // window is full screen.
    command.windowSize =
        ReadSizeOption(arguments.mid(1), QStringLiteral("--window"), error).value_or(QSize());
    return error.isEmpty() ? command : Failed(error);
}

// --nearest LAT,LON
LongCommand ReadNearestOptions(const QStringList& arguments)
{
    if (arguments.size() != 2) {
        return Failed(QStringLiteral("--nearest takes one position, LAT,LON in decimal degrees"));
    }
    LongCommand command;
    command.option = LongOption::Nearest;
    // Only the number of words is checked here; ReadPosition judges the text when the command
    // runs. "45.67, -118.79" without shell quotes arrives as two words and is refused above.
    command.position = arguments.at(1);
    return command;
}

}  // namespace

QStringList WithLongOptionsSpelledOut(const QStringList& arguments)
{
    // One letter and then at least one more letter, digit or dash: "-root" and "-window-id" match,
    // while "-s", "-p:12" and a negative latitude such as "-45.67,170" do not and stay as they
    // are.
    static const QRegularExpression oneDashWord(QStringLiteral("^-[A-Za-z][A-Za-z0-9-]+$"));
    QStringList spelledOut;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("-h")) {
            spelledOut << QStringLiteral("--help");
        } else if (oneDashWord.match(argument).hasMatch()) {
            spelledOut << QLatin1Char('-') + argument;
        } else {
            spelledOut << argument;
        }
    }
    return spelledOut;
}

LongCommand ReadLongOptions(const QStringList& arguments)
{
    // Hack options also start with two dashes, so they must be let through here; otherwise
    // "--root" would end as an unknown option at the bottom.
    if (arguments.isEmpty() || !arguments.first().startsWith(QLatin1String("--")) ||
        IsHackOption(arguments.first())) {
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
    if (name == QLatin1String("--check")) {
        return WithoutArguments(LongOption::Check, arguments);
    }
    if (name == QLatin1String("--snapshot")) {
        return ReadSnapshotOptions(arguments);
    }
    if (name == QLatin1String("--nearest")) {
        return ReadNearestOptions(arguments);
    }
    if (name == QLatin1String("--window")) {
        return ReadWindowOptions(arguments);
    }
    return Failed(QStringLiteral("unknown option %1").arg(QuotedForMessage(name)));
}

std::optional<QSize> ReadDesktopSize(const QString& text)
{
    // At most five digits a side keeps toInt() far from overflow. The range test below then
    // refuses what the pattern lets through, such as "0x600" or "20000x600".
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const auto inRange = [](int side) { return side >= 1 && side <= MaxSnapshotSide; };
    if (!inRange(size.width()) || !inRange(size.height())) {
        return std::nullopt;
    }
    return size;
}

QString UsageText()
{
    // The default size is written out in this text, so a change to DefaultSnapshotSize has to be
    // made here too.
    return QStringLiteral(
        "Usage: nimbrel [MODE | OPTION]\n"
        "\n"
        "Screen-saver modes (the letter may follow \"/\", \"-\" or nothing; the window id\n"
        "may follow \":\" or come as the next argument):\n"
        "  (no argument)       the settings dialog, on your settings\n"
        "  /s                  run the saver full screen\n"
        "  /c                  the settings dialog on the built-in settings, which OK saves\n"
        "                      over yours (/c:ID starts from yours)\n"
        "  /p ID, /l ID        draw a live preview into the X11 window ID\n"
        "  /a ID               change the screen-saver password for the window ID\n"
        "\n"
        "Wall display, which mouse moves and clicks leave up; the saver's keys act, and\n"
        "Escape or Q end it:\n"
        "  --window [--size WxH]\n"
        "                      the display full screen, or in a window of WxH pixels that\n"
        "                      may be resized\n"
        "\n"
        "Screen-saver host (XScreenSaver) hack, ended by SIGTERM or when its window goes:\n"
        "  --root              draw into the window in $XSCREENSAVER_WINDOW, else on the root\n"
        "  --window-id ID      draw into the X11 window ID (decimal or 0x hex)\n"
        "  --station CODE      with either: the station of slot 1 for this run (e.g. KSEA)\n"
        "  --site ID           with either: the radar site for this run (e.g. okx)\n"
        "\n"
        "Options:\n"
        "  --settings          print the stored settings, one Name=Value a line\n"
        "  --snapshot FILE.png [--size WxH]\n"
        "                      draw the display once for a desktop of WxH (default 1920x1080)\n"
        "                      and write it to FILE.png\n"
        "  --conditions        fetch the current conditions once and print the six lines of\n"
        "                      the temperature panel\n"
        "  --check             ask each configured service (observation, radar, alerts) once\n"
        "                      and print a line each; status 0 when all three answered\n"
        "  --nearest LAT,LON   print the built-in directory's nearest reporting station to a\n"
        "                      position in decimal degrees (north and east positive): code,\n"
        "                      name, state or province, country and kilometres, tab-separated\n"
        "  --version           print the name and version\n"
        "  --help, -h          print this help\n"
        "\n"
        "Each option may also be written with one dash (-root, -help).\n");
}

namespace {

const QString RootOption = QStringLiteral("root");
const QString WindowIdOption = QStringLiteral("window-id");
const QString StationOption = QStringLiteral("station");

// "root" of --root; empty when the argument is no hack option.
QString HackOptionName(const QString& argument)
{
    // The anchors demand the whole word, so "--rooted" and "--site=okx" are no hack options.
    // Without a match captured(1) is an empty string, which is what IsHackOption tests.
    static const QRegularExpression pattern(QStringLiteral("^--(root|window-id|station|site)$"));
    return pattern.match(argument).captured(1);
}

// Sets the option's value; the error when the value is not one.
QString ReadHackValue(HackCommand& command, const QString& option, const QString& value)
{
    static const QRegularExpression stationCode(
        QStringLiteral("^[A-Za-z0-9]{%1}$").arg(StationCodeLength));
    const QString name = HackOptionName(option);
    if (name == WindowIdOption) {
        // ReadWindowId does not return 0 for any text, so 0 can stand for a bad value here and for
        // "not given" in the record.
        command.windowId = ReadWindowId(value).value_or(0);
        return command.windowId != 0
                   ? QString()
                   : QStringLiteral("bad %1 %2").arg(option, QuotedForMessage(value));
    }
    if (name == StationOption) {
        // The value is stored before it is checked, so after an error the record may hold a bad
        // station. "ksea" passes the pattern as typed and is stored as "KSEA".
        command.station = value.toUpper();
        return stationCode.match(value).hasMatch()
                   ? QString()
                   : QStringLiteral("bad %1 %2: expected a 4-character code")
                         .arg(option, QuotedForMessage(value));
    }
    // Only "--site" is left at this point: ReadHackOptions handles "--root" itself, since that
    // takes no value.
    command.siteIndex = FindRadarSite(value);
    return command.siteIndex >= 0
               ? QString()
               : QStringLiteral("unknown radar site %1").arg(QuotedForMessage(value));
}

}  // namespace

bool IsHackOption(const QString& argument) { return !HackOptionName(argument).isEmpty(); }

QString QuotedForMessage(const QString& text)
{
    constexpr qsizetype Shown = 40;
    QString quoted = text.left(Shown);
    for (QChar& c : quoted) {
        if (!c.isPrint()) {
            c = QLatin1Char('?');
        }
    }
    return QLatin1Char('\'') + quoted + QLatin1Char('\'') +
           (text.size() > Shown ? QStringLiteral("...") : QString());
}

HackCommand ReadHackOptions(const QStringList& arguments)
{
    HackCommand command;
    // The first argument alone decides whether this is a hack run. If it is not, the loop does not
    // start and the record goes back with its defaults and no error.
    command.requested = !arguments.isEmpty() && IsHackOption(arguments.first());
    for (qsizetype i = 0; command.requested && i < arguments.size() && command.error.isEmpty();
         ++i) {
        const QString& option = arguments.at(i);
        if (HackOptionName(option) == RootOption) {
            command.root = true;
        } else if (!IsHackOption(option)) {
            command.error = QStringLiteral("unknown hack option %1").arg(QuotedForMessage(option));
        } else if (i + 1 == arguments.size()) {
            // This test has to come before the read of the next argument below, which would run
            // past the end of the list.
            command.error = QStringLiteral("%1 needs a value").arg(option);
        } else {
            // The index moves on to the value, and the loop's own step then moves past it: for
            // "--window-id 0x1F --site okx" the options are read at 0 and 2, the values at 1 and
            // 3. A value is taken whatever it looks like, so "--station --root" fails as a bad
            // station code. A repeated option overwrites the earlier value.
            command.error = ReadHackValue(command, option, arguments.at(++i));
        }
    }
    // "--station KSEA" alone reads without an error but names no place to draw. An error found
    // earlier is kept, because it is closer to the cause.
    if (command.requested && command.error.isEmpty() && !command.root && command.windowId == 0) {
        command.error = QStringLiteral("a hack needs --root or --window-id ID");
    }
    return command;
}

std::optional<qint64> ReadWindowId(const QString& text)
{
    // The digit limits keep the number well inside 64 bits. Eight hex digits cannot exceed the
    // upper bound, but ten decimal digits can, for example 9999999999, so the range is still
    // tested at the end.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:0[xX]([0-9A-Fa-f]{1,8})|([0-9]{1,10}))$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // The group that took part in the match gives the base: "0x1F" fills group 1 and is read as
    // 31, "31" fills group 2 and gives the same id.
    const bool hex = match.hasCaptured(1);
    const qint64 id = match.captured(hex ? 1 : 2).toLongLong(nullptr, hex ? 16 : 10);
    return id >= 1 && id <= 0xFFFFFFFFLL ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace nimbrel
