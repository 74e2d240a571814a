#pragma once

#include "ride/controller/RideSideEffects.h"

namespace tarvik {

// Side effects for places where the app wants no reactions to a ride (tests, tools).
class NoRideSideEffects final : public RideSideEffects {
public:
    void controllerStarted() override {}
    void ridingChanged(bool) override {}
    void rideBegan() override {}
    void rideEnded() override {}
    void stateChanged(const std::optional<RideState>&, const std::optional<RideState>&,
                      const WorkoutSchedule*) override
    {
    }
};

} // namespace tarvik
