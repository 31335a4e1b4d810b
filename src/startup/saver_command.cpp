/*
 * Turns the arguments into a mode and a window id. The first argument loses its switch marks and
 * its first letter picks the mode; the id follows a colon or comes from the second argument.
 */
#include "startup/saver_command.h"

namespace nimbrel {

namespace {

// "/s", "-s" and "/-s" all come down to "s".
QString WithoutSwitchMarks(QString text)
{
    // The size test leaves a lone "/" or "-" in place, which ModeOfLetter then maps to Configure.
    if (text.size() > 1 && text.startsWith(QLatin1Char('/'))) {
        text.remove(0, 1);
    }
    if (text.size() > 1 && text.startsWith(QLatin1Char('-'))) {
        text.remove(0, 1);
    }
    return text;
}

SaverMode ModeOfLetter(QChar letter)
{
    switch (letter.unicode()) {
        case 'a':
            return SaverMode::ChangePassword;
        case 'p':
        case 'l':
            return SaverMode::Preview;
        case 's':
            return SaverMode::FullScreen;
        default:
            return SaverMode::Configure;
    }
}

}  // namespace

std::optional<qint64> ReadDecimalInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

SaverCommand ReadSaverMode(const QStringList& arguments)
{
    SaverCommand command;
    if (arguments.isEmpty()) {
        return command;
    }
    QString text = WithoutSwitchMarks(arguments.first().toLower());
    if (!text.isEmpty()) {
        command.mode = ModeOfLetter(text.front());
    }
    // "p:4567" leaves "4567". A bare "p:" is too short, so the second argument is read; without
    // one, the text is no number and the id becomes 0.
    if (text.size() >= 3 && text.at(1) == QLatin1Char(':')) {
        text.remove(0, 2);
    } else if (arguments.size() > 1) {
        text = arguments.at(1);
    }
    command.HostWindow = ReadDecimalInteger(text).value_or(0);
    return command;
}

bool SkipsLoadingSettings(const QStringList& arguments)
{
    // Compares the untouched argument, so "-c" and "/c:123" still load the settings.
    return !arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("/C");
}

}  // namespace nimbrel
