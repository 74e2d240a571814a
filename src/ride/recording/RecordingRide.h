#pragma once

#include "devices/RideDevice.h"
#include "ride/recording/RideRender.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The history row of a ride being recorded.
struct RecordingRide {
    std::string id;
    std::string name;
    std::int64_t startMilliseconds = 0; // the same value as the ride file's header
    int ftp = 0;
    int dataVersion = 4;
    std::string dataPath;
    std::optional<std::string> routeID;
    std::optional<std::string> workoutID;
    bool isSimulation = false;
    std::optional<std::vector<RideDevice>> devices;
    std::optional<RideRender> render;
    bool banded = false;

    bool operator==(const RecordingRide&) const = default;
};

} // namespace tarvik
