#pragma once

#include "ride/courses/Climb.h"

#include <optional>
#include <vector>

namespace tarvik {

struct Route;
struct RoutePosition;

// Whether a rider is on a climb, approaching one, or neither, at a course position.
struct ClimbPhase {
    enum class Kind {
        ahead, // the climb starts `meters` ahead
        on,    // the rider is `meters` past the climb's foot
        none,
    };

    Kind kind = Kind::none;
    std::optional<Climb> climb; // present unless `none`
    double meters = 0;

    bool operator==(const ClimbPhase&) const = default;

    static ClimbPhase ahead(Climb climb, double meters) { return {Kind::ahead, std::move(climb), meters}; }
    static ClimbPhase on(Climb climb, double ridden) { return {Kind::on, std::move(climb), ridden}; }
    static ClimbPhase noClimb() { return {}; }

    // The phase at the position's lap distance: the first climb it lies on, else the nearest climb
    // that starts within `lookahead` metres (across the start line on a loop), else none.
    static ClimbPhase at(const std::vector<Climb>& climbs, const Route& route, const RoutePosition& position,
                         double lookahead);
};

} // namespace tarvik
