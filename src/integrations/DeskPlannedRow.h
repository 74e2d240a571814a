#pragma once

#include "foundation/Calendar.h"
#include "integrations/PlannedWorkout.h"

#include <optional>
#include <string>

namespace tarvik {

// One planned workout as a row of a service page shows it: its abbreviated weekday and day of
// the month in the display locale, its name, and its length and training stress when the
// service gives them.
struct DeskPlannedRow {
    std::string weekday;
    std::string day;
    std::string name;
    std::optional<std::string> duration;
    std::optional<std::string> tss;
    // The workout falls on today in the calendar that built the row.
    bool isToday = false;

    bool operator==(const DeskPlannedRow&) const = default;

    // Today is the calendar day holding `now`.
    DeskPlannedRow(const PlannedWorkout& workout, const Calendar& calendar, Date now);

    // "55 TSS": rounded half away from zero; 0 for a value that is not a finite number, and a
    // value past the integers is held at their end.
    static std::string tssLabel(double tss);
};

} // namespace tarvik
