#pragma once

#include <cstdint>
#include <optional>

namespace tarvik {

// One other rider as the 3D world draws it: the world identifies riders by `id`.
struct WorldRemoteRider {
    uint32_t id = 0;
    double distanceMeters = 0;
    double speedMetersPerSecond = 0;
    double cadenceRPM = 0;
    bool paused = false;
    bool standing = false;
    std::optional<double> laneMeters;
    bool operator==(const WorldRemoteRider&) const = default;
};

} // namespace tarvik
