#pragma once

#include "ride/courses/Route.h"
#include "ride/engine/RideRecord.h"
#include "ride/engine/RideState.h"
#include "ride/hud/RideMotion.h"
#include "training/WorkoutSchedule.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class TrainingZones;

// What the ride screen hands the display for one ride state. `records` and `schedule` point at
// the ride engine's own lists, which the host keeps alive until the next update.
struct RideHUDInputs {
    std::string workoutName;
    const WorkoutSchedule* schedule = nullptr;
    RideState state;
    const std::vector<RideRecord>* records = nullptr;
    int ftp = 200;
    std::shared_ptr<const TrainingZones> zones; // none: standard zones
    std::optional<Route> route;
    bool trainerDropped = false;
    std::optional<std::string> cue;
    std::optional<std::string> error;
    RideMotion motion;
    bool isVisible = true;
    double riderWeightKG = 75;
    // The event the rider rides, as far as the display reads it; none outside an event. The
    // events store's in-ride event state fills it once it exists.
    struct EventRide {
        bool workoutTogether = false;
    };
    std::optional<EventRide> eventRide;
    // The nearby riders panel stands in the top right corner: the card row makes room for it.
    bool nearbyRows = false;
};

} // namespace tarvik
