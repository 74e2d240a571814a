#pragma once

#include "ride/page/DeskRideContext.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The peak-power rows: the best average power of each peak duration of the ride.
struct RidePeakPowerContent {
    struct Effort {
        std::string label;
        std::string watts;
        std::optional<std::string> perKilo;
        std::optional<std::string> ofFTP;
        int start = 0; // the seconds [start, end) the effort covers
        int end = 0;
        int id() const { return end - start; }
        bool operator==(const Effort&) const = default;
    };

    bool compact = false;
    std::vector<Effort> efforts;

    RidePeakPowerContent(const DeskRideContext& ctx, const RideWidget& widget, std::optional<int> columns);

    bool operator==(const RidePeakPowerContent&) const = default;
};

} // namespace tarvik
