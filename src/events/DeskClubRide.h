#pragma once

#include "events/DeskEvent.h"
#include "foundation/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct DeskAPIEvent;

// A club ride that has started: what the club pages show of the club's past.
struct DeskClubRide {
    std::string id;
    std::string title;
    DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
    Date date;
    int minutes = 60;
    std::optional<int> laps;
    std::string routeID;
    int signedUp = 0;
    std::vector<std::string> riders; // initials of at most the first four riders
    // A workout together's workout as the backend sent it (ZWO text), so a repeat rides it again.
    std::optional<std::string> workoutZWO;

    bool operator==(const DeskClubRide&) const = default;

    // A past club event as the backend sent it: an hour when its length is unknown, signed up
    // as its going count or else its participants.
    static DeskClubRide fromAPI(const DeskAPIEvent& api);
};

} // namespace tarvik
