/*
 * Fetches the current conditions once and turns them into text for the two output streams and an
 * exit status. FetchConditions starts a weather session, keeps the event loop turning until the
 * download ends or the time limit passes, and returns either the panel's lines or one reason why
 * there are none. RunConditions writes that result out. A QCoreApplication must exist, since the
 * timer and the waiting depend on it.
 */
#include "startup/conditions_command.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "session/weather_session.h"
#include "state/app_state.h"

namespace nimbrel {

namespace {

ConditionsOutput Failure(const QString& reason)
{
    return {1, QString(), QStringLiteral("nimbrel: ") + reason + u'\n'};
}

ConditionsOutput NoObservation(const AppState& state, const QString& cause)
{
    QString reason =
        QStringLiteral("no observation could be fetched from ") + state.settings.ObservationServer;
    if (!cause.isEmpty()) {
        reason += QStringLiteral(": ") + cause;
    }
    return Failure(reason);
}

// Lets the fetch run until it has ended or the time limit has passed; true when it ended.
bool WaitForFetch(const ObservationFeed& feed, std::chrono::milliseconds timeLimit)
{
    QTimer limit;  // its expiry also wakes the wait below
    limit.setSingleShot(true);
    limit.start(timeLimit);
    // If nothing is pending, the loop is skipped without any waiting.
    while (feed.DownloadsPending() && limit.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Asks the feed and not the timer, so a fetch that ends in the same pass in which the limit
    // expires still counts as ended.
    return !feed.DownloadsPending();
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

ConditionsOutput FetchConditions(AppState& state, std::chrono::milliseconds timeLimit)
{
    if (!state.settings.ShowTemperature) {
        return Failure(QStringLiteral("the temperature panel is switched off (ShowTemperature)"));
    }
    // Destroyed last: a fetch still under way is abandoned then.
    WeatherSession session(state.settings, {.clocks = {}, .compactScreen = false, .refreshes = false});
    const ObservationFeed& feed = session.Conditions();
    session.RunWeather(true, 1);
    if (!WaitForFetch(feed, timeLimit)) {
        // The cast drops fractions: a limit of 1500 ms is told as 1 second.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeLimit);
        return NoObservation(
            state, QStringLiteral("no observation within %1 seconds").arg(seconds.count()));
    }
    // The fetch has ended by now, so a missing observation means it failed, and the feed's own
    // reason is passed on.
    if (!feed.Observation().HaveObservation) {
        return NoObservation(state, feed.LastFetchFailure());
    }
    if (feed.Observation().StationName.isEmpty()) {
        return Failure(QStringLiteral(
            "the station that answered has no name in its slot, so no conditions are shown"));
    }
    return Printed(*feed.PanelLines());
}

int RunConditions(AppState& state)
{
    const ConditionsOutput output = FetchConditions(state);
    std::fputs(qUtf8Printable(output.standardOutput), stdout);
    std::fputs(qUtf8Printable(output.standardError), stderr);
    return output.status;
}

}  // namespace nimbrel
