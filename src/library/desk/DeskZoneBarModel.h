#pragma once

#include <string>
#include <vector>

namespace tarvik {

// How a workout's planned time splits over the rider's power zones, for the workout sheet's bar.
struct DeskZoneBarModel {
    struct Segment {
        int index = 0;
        double seconds = 0.0;
        double share = 0.0;
        std::string label;   // "Z2"
        std::string percent; // "25 %"
        std::string help;    // "Endurance · 30:00"
        bool operator==(const Segment&) const = default;
    };

    std::vector<Segment> segments; // zones with at least a second, in zone order

    // `durations`: seconds per zone, finite and not negative; `names`: the zone names (the last
    // one stands in for zones past the end).
    DeskZoneBarModel(const std::vector<double>& durations, const std::vector<std::string>& names);
};

} // namespace tarvik
