/*
 * Builds the starting values of a hosted ride; forClub() builds on newRide(), which takes its
 * start from defaultStart().
 */
#include "stubs/events/DeskHostDraft.h"

#include <QUuid>

namespace tarvik {

Date DeskHostDraft::defaultStart(Date now, const Calendar& calendar)
{
    const Date earliest = now.addingSeconds(7200);
    // Today's 19:00 and the next two days' cover any clock change on the way.
    for (int day = 0; day < 3; ++day) {
        // With now at 16:30, earliest is 18:30 and today's 19:00 is taken. With now at 18:00,
        // earliest is 20:00, so today's 19:00 is passed over and the second round gives
        // tomorrow's.
        const auto moved = calendar.adding(Calendar::Unit::day, day, earliest);
        const auto civil = moved ? calendar.civil(*moved) : std::nullopt;
        if (!civil)
            break;
        const auto evening = calendar.date(civil->year, civil->month, civil->day, 19, 0);
        if (evening && *evening > earliest)
            return *evening;
    }
    return earliest;
}

DeskHostDraft DeskHostDraft::newRide(Date now, const Calendar& calendar)
{
    DeskHostDraft draft;
    draft.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    draft.start = defaultStart(now, calendar);
    return draft;
}

DeskHostDraft DeskHostDraft::forClub(const std::string& clubID, Date now, const Calendar& calendar)
{
    DeskHostDraft draft = newRide(now, calendar);
    draft.clubID = clubID;
    return draft;
}

} // namespace tarvik
