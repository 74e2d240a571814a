#pragma once

#include "devices/RideDevice.h"
#include "foundation/Date.h"
#include "ride/engine/RideRecord.h"
#include "ride/recording/RidePlanBlock.h"
#include "ride/recording/RideRecords.h"
#include "ride/recording/RideRender.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One finished ride as every list, page and upload outside the ride file sees it.
struct RideSummary {
    std::string id;
    std::string name;
    Date startTime;
    double duration = 0; // seconds
    std::optional<int> averagePowerWatts;
    std::optional<int> maxPowerWatts;
    std::optional<int> averageHeartRateBPM;
    double distanceKM = 0;
    std::optional<double> tss; // one decimal
    std::optional<std::string> routeID;
    std::optional<std::string> workoutID;
    bool isSimulation = false;
    std::optional<std::vector<RideDevice>> devices;
    std::optional<RideRender> render;
    std::optional<int> ftp; // 20 to 700 W
    std::optional<std::vector<RidePlanBlock>> plannedBlocks;
    bool banded = false;

    // The figures of a ride from its records; the caller fills in course, workout and the rest.
    // `now` is the start of a ride without records.
    static RideSummary fromRecords(const std::string& id, const std::string& name,
                                   const std::vector<RideRecord>& records, std::optional<int> ftp,
                                   Date now = Date::systemNow());

    // What a period's riding totals count, for the cards that sum the rider's riding (the riding
    // summary and the rider's tile): a simulated ride counts in neither. The calendar's weeks sum
    // every ride they show.
    bool countsInTotals() const { return !isSimulation; }

    bool operator==(const RideSummary&) const = default;
};

// A ride with its records, as the ride pages get it. A copy shares the records, so every page,
// model and load that keeps the ride holds the one set of rows.
struct CompletedRide {
    RideSummary summary;
    RideRecords records;

    bool operator==(const CompletedRide&) const = default;
};

} // namespace tarvik
