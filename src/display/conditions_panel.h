#pragma once

#include <QLabel>
#include <QObject>
#include <QWidget>
#include <array>

#include "session/observation_feed.h"
#include "settings/settings.h"

namespace nimbrel {

// The controls of the current-conditions panel.
struct ConditionsControls {
    QWidget* panel = nullptr;
    std::array<QLabel*, PanelLineCount> lines{};
};

// The current-conditions panel on screen, drawn from the observation feed.
class ConditionsPanel : public QObject {
    Q_OBJECT

public:
    ConditionsPanel(const Settings& settings, ConditionsControls controls,
                    const ObservationFeed& feed, QObject* parent = nullptr);

    // The six lines as the feed words them, or the panel hidden when the settings say so.
    void Display();

private:
    void ShowLoading();
    void ShowObservation();

    const Settings& settings_;
    ConditionsControls controls_;
    const ObservationFeed& feed_;
};

}  // namespace nimbrel
