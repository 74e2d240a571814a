#pragma once

#include "ride/courses/ClimbEffort.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The ride page's climbs: one row per timed climb with its time, power, W/kg, heart rate,
// speed and climbing rate.
struct DeskRideClimbTable {
    struct Row {
        ClimbEffort effort;
        std::string details;
        std::vector<std::string> values;
        std::string id() const { return effort.key(); }
        bool operator==(const Row&) const = default;
    };

    std::vector<std::string> columns;
    std::vector<Row> rows;

    static std::optional<DeskRideClimbTable> make(const std::vector<ClimbEffort>& efforts, std::optional<double> weightKG);

    bool operator==(const DeskRideClimbTable&) const = default;
};

} // namespace tarvik
