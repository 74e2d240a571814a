#pragma once

#include "ride/courses/ClimbEffort.h"
#include "ride/hud/DeskClimbReading.h"

#include <string>
#include <vector>

namespace tarvik {

// The climb-top toast: the climb's title, "TITLE · TOP", the time taken and the effort's power,
// W/kg and VAM as far as known.
struct DeskClimbTop {
    ClimbEffort effort;
    std::string title;
    std::string heading;
    std::string time;
    std::vector<DeskClimbReading> readings;

    DeskClimbTop(ClimbEffort effort, double weightKG);

    friend bool operator==(const DeskClimbTop&, const DeskClimbTop&) = default;
};

} // namespace tarvik
