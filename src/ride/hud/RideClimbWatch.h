#pragma once

#include "ride/courses/Climb.h"
#include "ride/courses/ClimbEffort.h"
#include "ride/courses/ClimbPhase.h"
#include "ride/courses/Route.h"
#include "ride/courses/RoutePosition.h"
#include "ride/engine/RideRecord.h"

#include <optional>
#include <vector>

namespace tarvik {

// What the display tells of the course's climbs: the climb ahead within 300 m or under the
// rider with the seconds ridden on it, and the effort of a climb just topped.
struct RideClimbWatch {
    static constexpr double lookahead = 300.0;
    static constexpr double topWindow = 160.0;
    static constexpr std::size_t justFinishedRecords = 8;

    struct Card {
        ClimbPhase phase;
        std::optional<double> secondsOnClimb; // only while on the climb
        friend bool operator==(const Card&, const Card&) = default;
    };

    // None without a course, a position or climbs, or when no climb is near.
    static std::optional<Card> card(const std::optional<Route>& route, const std::optional<RoutePosition>& position,
                                    const std::vector<Climb>& climbs, const std::vector<RideRecord>& records);
    // The effort of the climb whose top lies 0 to 160 m behind the rider, when its top record is
    // among the last eight; the efforts of the ride are computed only then.
    static std::optional<ClimbEffort> topped(const std::optional<Route>& route,
                                             const std::optional<RoutePosition>& position,
                                             const std::vector<Climb>& climbs, const std::vector<RideRecord>& records);
};

} // namespace tarvik
