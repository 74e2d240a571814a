#pragma once

#include "ride/engine/RidePlanTarget.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The readings under a chart cursor: power, heart rate and the plan's target at that moment.
struct RideScrubReadout {
    // The colour of a row: a power zone by index, or one of the fixed tints.
    struct Tint {
        enum class Kind { zone, power, heartRate, quiet };
        Kind kind = Kind::quiet;
        int zoneIndex = 0; // `zone` only

        static Tint zone(int index) { return {Kind::zone, index}; }
        static Tint power() { return {Kind::power, 0}; }
        static Tint heartRate() { return {Kind::heartRate, 0}; }
        static Tint quiet() { return {Kind::quiet, 0}; }

        friend bool operator==(const Tint&, const Tint&) = default;
    };

    struct Item {
        std::string label;
        std::string value;
        Tint tint;

        friend bool operator==(const Item&, const Item&) = default;
    };

    // One point of a recorded series: the ride time and the value.
    struct Point {
        double elapsed = 0.0;
        double value = 0.0;
    };

    std::optional<double> power;     // W
    std::optional<double> heartRate; // bpm
    std::optional<RidePlanTarget> target;

    // The value of the point of a time-sorted series nearest to `t` when it lies within 3 s of it
    // (the earlier one of two equally near); absent otherwise and for an empty series.
    static std::optional<double> reading(double t, const std::vector<Point>& series);

    // One row per present reading: power, heart rate, target.
    std::vector<Item> items(const TrainingZoneSet& zones) const;

    friend bool operator==(const RideScrubReadout&, const RideScrubReadout&) = default;
};

} // namespace tarvik
