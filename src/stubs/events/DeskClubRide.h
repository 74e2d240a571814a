#pragma once

#include "foundation/Date.h"
#include "stubs/events/DeskEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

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

    bool operator==(const DeskClubRide&) const = default;

    // The ride an event became once started: its count of riders, else the riders it lists.
    static DeskClubRide of(const DeskEvent& event);
};

} // namespace tarvik
