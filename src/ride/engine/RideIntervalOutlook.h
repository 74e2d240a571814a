#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The current and the next interval of a plan at a moment, for the ride screens. Every field is
// absent when there is no segment at that moment.
struct RideIntervalOutlook {
    std::optional<double> segmentEnd;
    std::optional<std::string> nextLabel;
    std::optional<int> nextTargetWatts; // at the next segment's start
    std::optional<double> segmentStart;
    std::optional<int> stepIndex; // counted from 1
    std::optional<int> stepCount;
    std::optional<double> nextDuration;
    std::optional<double> zoneWatts; // mean target of the current segment
    std::optional<double> nextZoneWatts;
    std::optional<int> ftp;

    // The outlook with every field absent.
    static RideIntervalOutlook none() { return {}; }

    friend bool operator==(const RideIntervalOutlook&, const RideIntervalOutlook&) = default;
};

} // namespace tarvik
