#pragma once

#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>

namespace tarvik {

// A connected service's values for the rider, as the account backend relays them. Every field may
// be missing.
struct AthleteProfile {
    std::optional<int> ftpWatts;
    std::optional<double> weightKG;
    std::optional<int> maxHeartRate;
    // A calendar day "yyyy-MM-dd", as the service sent it.
    std::optional<std::string> dateOfBirth;
    TrainingZoneSets zones;

    friend bool operator==(const AthleteProfile&, const AthleteProfile&) = default;
};

} // namespace tarvik
