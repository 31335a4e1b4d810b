/*
 * Shows the time on the clock's labels according to the settings: Draw sets visibility, colour and
 * texts, and FitTimeLine sizes the time line for the length of its text. The two are separate, so
 * a change in text length needs its own call to FitTimeLine.
 */
#include "display/clock_view.h"

#include "session/clock_format.h"
#include "display/display_layout.h"
#include "display/display_style.h"

namespace nimbrel {

// The settings are held by reference, so they must outlive the view, and a change shows at the
// next Draw. The control pointers are used without a null test.
ClockView::ClockView(const Settings& settings, bool compactScreen, ClockControls controls)
    : settings_(settings), compactScreen_(compactScreen), controls_(controls)
{
}

QString ClockView::TimeText(DateTime t) const
{
    return ClockTimeText(t, settings_.TimeIndex, settings_.ShowSecs);
}

void ClockView::Draw(DateTime t)
{
    const bool clock = settings_.ShowClock;
    controls_.panel->setVisible(clock);
    controls_.timeLine->setVisible(clock);
    controls_.dayLine->setVisible(clock && settings_.ShowDay);
    controls_.dateLine->setVisible(clock && settings_.ShowDate);
    if (compactScreen_) {
        return;
    }
    const QColor timeColour = ToQColor(settings_.TimeColor);
    for (QLabel* label : {controls_.dayLine, controls_.timeLine, controls_.dateLine}) {
        SetTextColour(label, timeColour);
    }
    controls_.dayLine->setText(TopClockLine(t, settings_.DayIndex));
    controls_.timeLine->setText(TimeText(t));
    controls_.dateLine->setText(BottomClockLine(t, settings_.DateIndex));
}

void ClockView::FitTimeLine(DateTime t)
{
    const TimeLineFont timeFont = TimeLineFontForLength(static_cast<int>(TimeText(t).size()));
    QFont font = controls_.timeLine->font();
    font.setPixelSize(PointsToPixels(timeFont.points));
    controls_.timeLine->setFont(font);
    // Only the top moves with the font size; the horizontal position stays.
    controls_.timeLine->move(controls_.timeLine->x(), timeFont.top);
}

}  // namespace nimbrel
