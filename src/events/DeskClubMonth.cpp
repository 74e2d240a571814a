/*
 * Splits a month's wire events at `now`, dropping those already started that nobody signed up for.
 */
#include "events/DeskClubMonth.h"

#include "events/DeskAPIEvent.h"

namespace tarvik {

DeskClubMonth DeskClubMonth::fromAPI(const std::vector<DeskAPIEvent>& events, Date now)
{
    DeskClubMonth month;
    for (const DeskAPIEvent& api : events) {
        if (api.startAt >= now) {
            DeskEvent event = DeskEvent::fromAPI(api);
            // With its rule kept, DeskClubCalendar::days would expand this single occurrence into
            // further dates.
            event.repeats.reset();
            month.upcoming.push_back(std::move(event));
        } else if (DeskClubRide ride = DeskClubRide::fromAPI(api); ride.signedUp > 0) {
            month.ridden.push_back(std::move(ride));
        }
    }
    return month;
}

} // namespace tarvik
