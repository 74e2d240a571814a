#pragma once

#include "overlay/RideOverlaySnapshot.h"

#include <memory>
#include <optional>

namespace tarvik {

class ActiveRideController;
class TrainingZones;

// The overlay's source in the app: the open rider's ride in progress read into a snapshot; none
// while no workout ride is active. Main thread. A snapshot shares the engine's own records, read up
// to their count at the poll, so a poll neither copies nor keeps a copy of the ride.
class ActiveRideOverlayDataSource {
public:
    ActiveRideOverlayDataSource(const ActiveRideController& ride, std::shared_ptr<const TrainingZones> zones);

    std::optional<RideOverlaySnapshot> overlaySnapshot();

private:
    const ActiveRideController& ride;
    std::shared_ptr<const TrainingZones> zones;
};

} // namespace tarvik
