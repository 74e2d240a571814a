/*
 * Formats one planned workout into the strings of a list row, all at construction, so nothing is
 * computed when the row is drawn. A value the workout lacks leaves its label none.
 */
#include "integrations/DeskPlannedRow.h"

#include "diagnostics/AppLocale.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>
#include <limits>

namespace tarvik {

DeskPlannedRow::DeskPlannedRow(const PlannedWorkout& workout, const Calendar& calendar, Date now) : name(workout.name)
{
    // Without a civil date both texts stay empty.
    if (const auto civil = calendar.civil(workout.date)) {
        const QLocale locale = AppLocale::display();
        // Qt counts 1 Monday ... 7 Sunday; the calendar 1 Sunday ... 7 Saturday.
        const int qtDay = civil->weekday == 1 ? 7 : civil->weekday - 1;
        // Monday is 2 in the calendar and 1 here; Sunday, 1, becomes 7.
        weekday = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
        day = locale.toString(civil->day).toStdString();
    }
    if (workout.duration)
        duration = durationLabel(*workout.duration);
    if (workout.tss)
        tss = tssLabel(*workout.tss);
    const auto today = calendar.interval(Calendar::Unit::day, now);
    // The end is exclusive: midnight tonight already belongs to tomorrow.
    isToday = today && workout.date >= today->start && workout.date < today->end;
}

std::string DeskPlannedRow::tssLabel(double tss) { return localizedText("%lld TSS", shownWhole(tss)); }

} // namespace tarvik
