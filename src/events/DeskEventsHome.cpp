/*
 * Sorts one list of events into the sections of the events page in a single pass, in which an
 * event can land in more than one section. The input order is kept throughout, so the caller has
 * to pass the events in the order they should appear. The remaining methods read these sections or
 * group a list that is handed to them.
 */
#include "events/DeskEventsHome.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <map>

namespace tarvik {

DeskEventsHome::DeskEventsHome(const std::vector<DeskEvent>& events, const std::set<std::string>& clubIDs) : upcoming(events)
{
    for (const DeskEvent& event : events) {
        // Every ride the rider goes to: one signed up for is never left out of their own list.
        if (event.isGoing)
            next.push_back(event);
        // The limit is tested before adding, so the first four matches stay.
        if (!event.isGoing && event.host.kind == DeskEvent::Host::Kind::club && clubIDs.contains(event.host.id) && forYou.size() < 4)
            forYou.push_back({event, DeskForYouReason::yourClub()});
        if (event.host.kind == DeskEvent::Host::Kind::tarvik && featured.size() < 3)
            featured.push_back(event);
    }
}

bool DeskEventsHome::isEmpty(bool signedOut) const
{
    return signedOut || (upcoming.empty() && !special && featured.empty());
}

std::vector<DeskEventsHome::Filter> DeskEventsHome::filters()
{
    return {{std::nullopt, StringTable::lookup("All")},
            {DeskEvent::Kind::groupRide, StringTable::lookup("Group rides")},
            {DeskEvent::Kind::workoutTogether, StringTable::lookup("Workouts")},
            {DeskEvent::Kind::race, StringTable::lookup("Races")}};
}

std::vector<DeskEventsHome::Day> DeskEventsHome::days(const std::vector<DeskEvent>& events, const Calendar& calendar)
{
    // The map's ordering by key puts the days in ascending order.
    std::map<Date, std::vector<DeskEvent>> byDay;
    for (const DeskEvent& event : events)
        byDay[calendar.startOfDay(event.startsAt)].push_back(event);
    std::vector<Day> out;
    for (auto& [day, list] : byDay)
        out.push_back({day, std::move(list)});
    return out;
}

std::vector<DeskEvent> DeskEventsHome::meanwhile() const
{
    // Capping at the size keeps the end iterator in range when fewer than two are featured.
    return {featured.begin(), featured.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, featured.size()))};
}

} // namespace tarvik
