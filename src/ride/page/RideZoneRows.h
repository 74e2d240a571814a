#pragma once

#include "ride/page/DeskRideContext.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Time in each power or heart-rate zone of a ride, as the time-in-zone and zone widgets show it.
struct RideZoneRows {
    struct Row {
        int zone = 0;
        std::string label;               // "Z1"
        std::optional<std::string> name; // power zones only
        std::string range;
        double share = 0; // of the counted seconds
        double bar = 0;   // share against the largest share
        std::string time;
        std::string percent;
        bool operator==(const Row&) const = default;
    };

    std::optional<std::string> reference;
    std::vector<Row> rows;
    std::optional<TrainingZoneSet> zones;
    bool heartRate = false;

    RideZoneRows(const DeskRideContext& ctx, bool heartRate);

    // One share per zone name.
    static std::vector<double> shares(const std::vector<double>& values, const TrainingZoneSet& zones);

    bool operator==(const RideZoneRows&) const = default;
};

} // namespace tarvik
