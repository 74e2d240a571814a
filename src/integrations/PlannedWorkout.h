#pragma once

#include "foundation/Date.h"

#include <optional>
#include <string>

namespace tarvik {

// One workout planned at a connected training service (its event id, when, name, length and
// training stress); the calendar, the library and today's plans show them.
struct PlannedWorkout {
    std::string id;
    Date date;
    std::string name;
    std::optional<double> duration; // seconds
    std::optional<double> tss;

    bool operator==(const PlannedWorkout&) const = default;
};

} // namespace tarvik
