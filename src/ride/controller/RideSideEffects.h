#pragma once

#include "ride/engine/RideState.h"
#include "training/WorkoutSchedule.h"

#include <optional>

namespace tarvik {

// The moments of a ride's life that the app reacts to (audio, keep-awake, sounds), so the ride
// logic stays free of desktop concerns. Called on the main thread only.
class RideSideEffects {
public:
    virtual ~RideSideEffects();

    // Once, when the rider's controller is created.
    virtual void controllerStarted() = 0;
    // After every assignment of the controller's status: true for active and saving.
    virtual void ridingChanged(bool riding) = 0;
    // When a ride's recording begins, after the render statistics are reset.
    virtual void rideBegan() = 0;
    // When the ride has ended, after its clock and reconnect tasks are cancelled.
    virtual void rideEnded() = 0;
    // On every publication of the ride state (several times a second); `schedule` is the engine's
    // own, null without an engine, and lives only for the call.
    virtual void stateChanged(const std::optional<RideState>& from, const std::optional<RideState>& to,
                              const WorkoutSchedule* schedule) = 0;
};

} // namespace tarvik
