#pragma once

#include "foundation/Date.h"
#include "integrations/health/AppleHealthSample.h"
#include "ride/engine/RideRecord.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// What one finished ride becomes in a health store: its span, the gaps in its recording and its
// samples (heart rate, power and cadence over runs of 5 records, active energy over runs of 60).
// Never distance, speed or route. Pure.
struct AppleHealthWorkout {
    using Interval = std::pair<Date, Date>;

    std::string rideID;
    Date start;
    Date end;
    std::vector<Interval> pauses;
    std::vector<AppleHealthSample> samples;

    bool operator==(const AppleHealthWorkout&) const = default;

    // From the ride's records in file order; none without records or with a time stamp that is
    // not finite. A workout without samples is still one.
    static std::optional<AppleHealthWorkout> make(std::string rideID, const std::vector<RideRecord>& records);
};

} // namespace tarvik
