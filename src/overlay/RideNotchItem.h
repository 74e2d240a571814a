#pragma once

#include <array>
#include <string_view>

namespace tarvik {

// The four readings of the overlay's top bar, two on each side of the gap in its middle.
enum class RideNotchItem { heartRate,
                           cadence,
                           stepTime,
                           power };

struct RideNotchItems {
    static constexpr std::array<RideNotchItem, 4> all {RideNotchItem::heartRate, RideNotchItem::cadence,
                                                       RideNotchItem::stepTime, RideNotchItem::power};
    static constexpr std::array<RideNotchItem, 2> left {RideNotchItem::heartRate, RideNotchItem::cadence};
    static constexpr std::array<RideNotchItem, 2> right {RideNotchItem::stepTime, RideNotchItem::power};

    static constexpr std::string_view title(RideNotchItem item)
    {
        switch (item) {
        case RideNotchItem::heartRate: return "Heart rate";
        case RideNotchItem::cadence: return "Cadence";
        case RideNotchItem::stepTime: return "Interval time";
        case RideNotchItem::power: return "Power";
        }
        return "";
    }
    // The room a reading takes in the bar, in points.
    static constexpr double width(RideNotchItem item) { return item == RideNotchItem::stepTime ? 78.0 : 62.0; }
};

} // namespace tarvik
