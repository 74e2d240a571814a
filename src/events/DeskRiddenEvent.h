#pragma once

#include "foundation/Date.h"

#include <string>

namespace tarvik {

// An event a ride belonged to, as the rider's ridden-event history remembers it.
struct DeskRiddenEvent {
    std::string id;
    std::string title;
    std::string kind; // "group_ride", "workout_together" or "race"
    Date startsAt;
    std::string host; // the host's display name

    bool operator==(const DeskRiddenEvent&) const = default;
};

} // namespace tarvik
