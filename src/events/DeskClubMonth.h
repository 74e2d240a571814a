#pragma once

#include "events/DeskClubRide.h"
#include "events/DeskEvent.h"
#include "foundation/Date.h"

#include <vector>

namespace tarvik {

struct DeskAPIEvent;

// A club's events of one calendar month, split at the moment it was loaded.
struct DeskClubMonth {
    std::vector<DeskEvent> upcoming;  // each occurrence on its own, without a repeat rule
    std::vector<DeskClubRide> ridden; // started, with someone signed up

    bool operator==(const DeskClubMonth&) const = default;

    // The month's events as the backend sent them, in that order: from `now` on to come, the
    // earlier ones ridden.
    static DeskClubMonth fromAPI(const std::vector<DeskAPIEvent>& events, Date now);
};

} // namespace tarvik
