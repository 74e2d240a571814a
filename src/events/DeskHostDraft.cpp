#include "events/DeskHostDraft.h"

#include "events/DeskClockSearch.h"

namespace tarvik {

Date DeskHostDraft::defaultStart(Date now, const Calendar& calendar)
{
    const Date earliest = now.addingSeconds(7200);
    return DeskClockSearch::next(earliest, std::nullopt, 19, 0, calendar).value_or(earliest);
}

DeskHostDraft DeskHostDraft::newRide(Date now, const Calendar& calendar)
{
    DeskHostDraft draft;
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
