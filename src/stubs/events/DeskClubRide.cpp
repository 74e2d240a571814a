/*
 * Condenses an event into the smaller record kept for a past ride, filling unknown values with
 * defaults.
 */
#include "stubs/events/DeskClubRide.h"

#include <algorithm>

namespace tarvik {

DeskClubRide DeskClubRide::of(const DeskEvent& event)
{
    DeskClubRide ride;
    ride.id = event.id;
    ride.title = event.title;
    ride.kind = event.kind;
    ride.date = event.startsAt;
    ride.minutes = event.minutes.value_or(60);
    ride.routeID = event.routeID;
    // The reported count wins even when it differs from the list: going 12 with 5 riders listed
    // gives 12 signed up and four initials.
    ride.signedUp = event.going.value_or(static_cast<int>(event.riders.size()));
    for (std::size_t i = 0; i < std::min<std::size_t>(4, event.riders.size()); ++i)
        ride.riders.push_back(event.riders[i].initials);
    return ride;
}

} // namespace tarvik
