#pragma once

#include "devices/TrainerSample.h"

#include <string>
#include <vector>

namespace tarvik {

// The short readout of a sample outside the ride: "250 W", "32.5 km/h" and, when the trainer
// sends cadence, "89 rpm". Missing power and speed read as zero so the line keeps its shape.
struct RideSampleReadout {
    static std::vector<std::string> parts(const TrainerSample& sample);
};

} // namespace tarvik
