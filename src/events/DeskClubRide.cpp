/*
 * Turns a backend event into the compact record of a past club ride.
 */
#include "events/DeskClubRide.h"
#include "social/DeskFriendInitials.h"

#include "events/DeskAPIEvent.h"

#include <algorithm>

namespace tarvik {

DeskClubRide DeskClubRide::fromAPI(const DeskAPIEvent& api)
{
    DeskClubRide ride;
    ride.id = api.id;
    ride.title = api.title;
    ride.kind = DeskEvent::kindFromAPI(api.kind);
    ride.date = api.startAt;
    ride.minutes = api.minutes.value_or(60);
    ride.laps = api.laps;
    ride.routeID = api.routeId;
    const std::size_t listed = api.participants ? api.participants->size() : 0;
    // A going count of 0 is kept; only a missing one falls back to the participants listed.
    ride.signedUp = api.going.value_or(static_cast<int>(listed));
    // Without participants the bound is 0, so the optional is never dereferenced.
    for (std::size_t i = 0; i < std::min<std::size_t>(4, listed); ++i)
        ride.riders.push_back(deskFriendInitials((*api.participants)[i].name));
    ride.workoutZWO = api.workout;
    return ride;
}

} // namespace tarvik
