#pragma once

#include <QLabel>
#include <QWidget>

#include "settings/settings.h"
#include "util/date_time.h"

namespace nimbrel {

// The controls of the clock: the day line, the time and the date line.
struct ClockControls {
    QWidget* panel = nullptr;
    QLabel* dayLine = nullptr;   // Label2
    QLabel* timeLine = nullptr;  // Label4
    QLabel* dateLine = nullptr;  // Label6
};

// The clock panel: which lines show, their texts and colour, and the time line's size.
class ClockView {
public:
    ClockView(const Settings& settings, bool compactScreen, ClockControls controls);

    QString TimeText(DateTime t) const;
    void Draw(DateTime t);
    // A longer time text gets a smaller font, placed lower.
    void FitTimeLine(DateTime t);

private:
    const Settings& settings_;
    const bool compactScreen_;
    ClockControls controls_;
};

}  // namespace nimbrel
