#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>

namespace tarvik {

// A planned workout of a calendar: the rider's scheduled ones and those of a connected training
// service. The least of it the ride calendar and today's plans need; replaced by the
// integrations' planned workout.
struct PlannedWorkout {
    std::string id;
    Date date;
    std::string name;
    std::optional<double> duration; // seconds
    std::optional<double> tss;

    bool operator==(const PlannedWorkout&) const = default;
};

} // namespace tarvik
