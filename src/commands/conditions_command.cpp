/*
 * Fetches the current conditions once and turns them into text and an exit status. RunConditions
 * reads the settings and passes them to FetchConditions, which starts an ObservationFeed and
 * handles events until the fetch ends or the time is up. The caller must have created a Qt
 * application object for this.
 */
#include "commands/conditions_command.h"

#include <cstdio>

#include "commands/start_settings.h"
#include "platform/http_client.h"
#include "session/observation_feed.h"
#include "util/event_wait.h"

namespace nimbrel {

namespace {

ConditionsOutput Failure(const QString& reason)
{
    return {1, QString(), QStringLiteral("nimbrel: ") + reason + u'\n'};
}

ConditionsOutput NoObservation(const Settings& settings, const QString& cause)
{
    QString reason =
        QStringLiteral("no observation could be fetched from ") + settings.ObservationServer;
    if (!cause.isEmpty()) {
        reason += QStringLiteral(": ") + cause;
    }
    return Failure(reason);
}

ConditionsOutput Printed(const PanelTexts& lines)
{
    ConditionsOutput output{0, QString(), QString()};
    for (const QString& line : lines) {
        output.standardOutput += line + u'\n';
    }
    return output;
}

}  // namespace

ConditionsOutput FetchConditions(const Settings& settings, std::chrono::milliseconds timeLimit)
{
    // Tested before the feed is made, so no request goes out for a panel that is switched off.
    if (!settings.ShowTemperature) {
        return Failure(QStringLiteral("the temperature panel is switched off (ShowTemperature)"));
    }
    // Destroyed last: a fetch still under way is abandoned then.
    ObservationFeed feed(settings, false, {});
    bool finished = false;
    // Connected before Run, so that a fetch that ends at once is not missed.
    QObject::connect(&feed, &ObservationFeed::FetchFinished, [&finished] { finished = true; });
    feed.Run(true, 1);
    if (!WaitForEvents([&finished] { return finished; }, timeLimit)) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeLimit);
        return NoObservation(
            settings, QStringLiteral("no observation within %1 seconds").arg(seconds.count()));
    }
    // FetchFinished tells only that the fetch is over, not that it brought anything, so the result
    // is checked separately.
    if (!feed.Observation().HaveObservation) {
        return NoObservation(settings, feed.LastFetchFailure());
    }
    if (feed.Observation().StationName.isEmpty()) {
        return Failure(QStringLiteral(
            "the station that answered has no name in its slot, so no conditions are shown"));
    }
    // The result of PanelLines is dereferenced without a test, so the checks above must stay in
    // front of it.
    return Printed(*feed.PanelLines());
}

int RunConditions()
{
    const std::future<void> httpPrepared = platform::PrepareHttpInBackground();
    const std::optional<Settings> settings = ReadUserSettings();
    if (!settings) {
        return 1;
    }
    const ConditionsOutput output = FetchConditions(*settings);
    // A success fills only the first text and a failure only the second, so both can be written
    // without asking which it was.
    std::fputs(qUtf8Printable(output.standardOutput), stdout);
    std::fputs(qUtf8Printable(output.standardError), stderr);
    return output.status;
}

}  // namespace nimbrel
