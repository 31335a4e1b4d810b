/*
 * Fills and shows the current-conditions labels when the feed signals a change. A started fetch
 * puts a loading text on the second line; a changed observation goes through Display, which reads
 * visibility, colour and texts afresh from the settings and the feed. Both are held by reference,
 * so they must outlive the panel.
 */
#include "display/conditions_panel.h"

#include "display/display_style.h"

namespace nimbrel {

ConditionsPanel::ConditionsPanel(const Settings& settings, ConditionsControls controls,
                                 const ObservationFeed& feed, QObject* parent)
    : QObject(parent), settings_(settings), controls_(controls), feed_(feed)
{
    connect(&feed, &ObservationFeed::FetchStarted, this, &ConditionsPanel::ShowLoading);
    connect(&feed, &ObservationFeed::ObservationChanged, this, &ConditionsPanel::ShowObservation);
}

void ConditionsPanel::ShowLoading()
{
    controls_.lines[1]->setText(QStringLiteral("Loading Weather..."));
    controls_.lines[1]->show();
}

// An observation without conditions (one put back by the settings dialog) empties the panel.
void ConditionsPanel::ShowObservation()
{
    // Display changes no text when the feed has no lines, so the old texts are cleared here first.
    if (!feed_.Observation().HaveObservation) {
        for (QLabel* label : controls_.lines) {
            label->clear();
        }
    }
    Display();
}

void ConditionsPanel::Display()
{
    if (!settings_.ShowTemperature) {
        controls_.panel->hide();
        for (QLabel* label : controls_.lines) {
            label->hide();
        }
        return;
    }
    const std::optional<PanelTexts> texts = feed_.PanelLines();
    // Whatever shows now stays, such as the loading text.
    if (!texts) {
        return;
    }
    const QColor colour = ToQColor(settings_.TemperatureColor);
    for (int line = 0; line < PanelLineCount; ++line) {
        SetTextColour(controls_.lines[line], colour);
        controls_.lines[line]->setText((*texts)[line]);
    }
    controls_.panel->show();
    for (QLabel* label : controls_.lines) {
        label->show();
    }
}

}  // namespace nimbrel
