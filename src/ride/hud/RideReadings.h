#pragma once

#include "devices/TrainerSample.h"
#include "ride/engine/RideState.h"
#include "ride/hud/DeskRideMetric.h"
#include "ride/recording/RideTotals.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One label and value under a card's reading ("AVG" "142").
struct RideCardDetail {
    std::string label;
    std::string value;
    friend bool operator==(const RideCardDetail&, const RideCardDetail&) = default;
};

// The live values of the ride cards and their texts.
struct RideReadings {
    RideState state;
    std::optional<TrainerSample> sample;
    RideTotals totals;
    int ftp = 0;
    double weightKG = 75;
    TrainingZoneSet powerZones;
    std::optional<TrainingZoneSet> heartRateZones;
    std::optional<int> cadenceGoal;

    // 35 to 250 kg, 75 kg when not finite.
    static double clampedWeight(double kilograms);

    std::optional<std::string> value(DeskRideMetric metric) const;
    std::optional<std::string> secondary(DeskRideMetric metric) const;
    std::vector<RideCardDetail> details(DeskRideMetric metric) const;
    std::optional<int> zone(DeskRideMetric metric) const;
    std::vector<RideCardDetail> powerDetails(const std::vector<DeskRideMetric>& excluding) const;
};

} // namespace tarvik
