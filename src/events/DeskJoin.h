#pragma once

#include "foundation/Date.h"
#include "events/DeskEvent.h"

#include <optional>
#include <string>

namespace tarvik {

// Whether and how a rider can still get into an event at a moment: not (yet), the open start
// pen, riding in with a group ride under way, not mid-workout, or over.
struct DeskJoin {
    enum class State { closed, penOpen, rideIn, midWorkout, over };

    State value = State::closed;

    bool operator==(const DeskJoin&) const = default;

    // Closed for a rider not signed up and for every race; else by the start pen's phase.
    static DeskJoin state(const DeskEvent& event, Date now);
    // "Join the ride" while a group ride is under way, "Join the pen" otherwise.
    static std::string title(DeskJoin join);
    // What the state means for a signed-up rider; none while closed.
    static std::optional<std::string> line(const DeskEvent& event, Date now);
};

} // namespace tarvik
