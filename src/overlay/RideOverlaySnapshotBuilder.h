#pragma once

#include "overlay/RideOverlaySnapshot.h"
#include "ride/engine/RidePlanReadout.h"
#include "ride/engine/RideState.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>

namespace tarvik {

// Builds the overlay's snapshot from what the active ride controller holds at one moment. Pure,
// so every kind of ride (ERG, simulation, free ride, paused, dropped trainer) is tested as a
// table; the live source reads the controller into `Ride` and asks here.
struct RideOverlaySnapshotBuilder {
    struct Ride {
        bool active = false; // the controller's status is `active`
        std::optional<RideState> state;
        std::optional<std::string> workoutName; // absent without a workout
        std::optional<RidePlanReadout> plan;    // absent without an engine
        RideOverlaySnapshot::Records records;
        bool trainerDropped = false;
        std::optional<std::string> runtimeError;
        bool isSimulation = false;
        // The rider's power zones at the plan's FTP; the default set when absent.
        std::optional<TrainingZoneSet> zones;
    };

    static std::optional<RideOverlaySnapshot> snapshot(const Ride& ride);
};

} // namespace tarvik
