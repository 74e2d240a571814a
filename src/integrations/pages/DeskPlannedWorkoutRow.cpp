/*
 * Flattens a planned workout into Qt strings for the view, with weekday, day and today's mark
 * worked out by `DeskPlannedRow`.
 */
#include "DeskPlannedWorkoutRow.h"

#include "integrations/DeskPlannedRow.h"

namespace tarvik {

DeskPlannedWorkoutRow DeskPlannedWorkoutRow::of(const PlannedWorkout& workout, const Calendar& calendar, Date now)
{
    const DeskPlannedRow row(workout, calendar, now);
    const auto text = [](const std::optional<std::string>& value) {
        return value ? QString::fromStdString(*value) : QString();
    };
    // Filled by position: six QStrings in a row, so reordering the members would swap texts
    // without a compile error.
    return {QString::fromStdString(workout.id),
            QString::fromStdString(row.weekday),
            QString::fromStdString(row.day),
            QString::fromStdString(row.name),
            text(row.duration),
            text(row.tss),
            row.isToday};
}

} // namespace tarvik
