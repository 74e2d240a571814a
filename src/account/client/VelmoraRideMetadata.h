#pragma once

#include "devices/RideDevice.h"
#include "ride/recording/RidePlanBlock.h"
#include "ride/recording/RideRender.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the upload writes into a ride's backend activity besides the file.
struct VelmoraRideMetadata {
    std::string name;
    std::optional<std::string> course;
    std::optional<std::string> courseID;
    std::optional<std::string> workoutID; // "event:<id>" names a group event
    std::optional<int> ftp;
    std::optional<std::vector<RideDevice>> devices;
    std::optional<RideRender> render;
    std::optional<std::vector<RidePlanBlock>> targets;
    bool banded = false;
};

} // namespace tarvik
