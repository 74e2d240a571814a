/*
 * Offers a new club three ready-made rides and turns a chosen one into a host draft. The list
 * fixes each start from the clock and calendar passed in; the text line and the draft then read
 * those stored values.
 */
#include "events/DeskClubTemplate.h"

#include "events/DeskClockSearch.h"
#include "events/DeskEventFormat.h"
#include "foundation/StringTable.h"
#include "ride/courses/RouteCatalog.h"

namespace tarvik {

std::vector<DeskClubTemplate> DeskClubTemplate::all(Date now, const Calendar& calendar)
{
    // Weekdays count from 1 for Sunday, so 3 is Tuesday and 5 is Thursday. If the search finds no
    // time, the start is `now` itself.
    const auto at = [&](int weekday, int hour, int minute) {
        return DeskClockSearch::next(now, weekday, hour, minute, calendar).value_or(now);
    };
    return {{DeskEvent::Kind::groupRide, StringTable::lookup("Weekly group ride"), at(3, 19, 0), 60, "ostrel-crit-drovna"},
            {DeskEvent::Kind::groupRide, StringTable::lookup("Long weekend spin"), at(1, 9, 30), 120, "ec-slovenia-2026-mozjanca"},
            {DeskEvent::Kind::workoutTogether, StringTable::lookup("Workout together"), at(5, 18, 30), 65, "ec-slovenia-2026-mozjanca"}};
}

std::string DeskClubTemplate::line() const
{
    const auto info = RouteCatalog::info(routeID);
    // A course without catalog info still gets a name to show.
    const std::string course = info ? info->shortName : RouteCatalog::displayName(routeID);
    return DeskEventFormat::weekday(start).toStdString() + " " + DeskEventFormat::time(start).toStdString() + " · " +
           std::to_string(minutes) + " min · " + course;
}

DeskHostDraft DeskClubTemplate::draft(const std::string& clubID) const
{
    DeskHostDraft made;
    made.clubID = clubID;
    made.kind = kind;
    made.title = title;
    made.start = start;
    made.minutes = minutes;
    made.routeID = routeID;
    made.repeats = DeskRepeat {1, DeskRepeat::Unit::week};
    return made;
}

} // namespace tarvik
