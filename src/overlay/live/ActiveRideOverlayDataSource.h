#pragma once

#include "overlay/RideOverlaySnapshot.h"

#include <memory>
#include <optional>

namespace tarvik {

class ActiveRideController;
class TrainingZones;

// The overlay's source in the app: the open rider's ride in progress read into a snapshot; none
// while no workout ride is active. Main thread. It keeps the records of the last read, so polls
// within one ride second share them instead of copying the whole ride again.
class ActiveRideOverlayDataSource {
public:
    ActiveRideOverlayDataSource(const ActiveRideController& ride, std::shared_ptr<const TrainingZones> zones);

    std::optional<RideOverlaySnapshot> overlaySnapshot();

private:
    const ActiveRideController& ride;
    std::shared_ptr<const TrainingZones> zones;
    RideOverlaySnapshot::Records records;
};

} // namespace tarvik
