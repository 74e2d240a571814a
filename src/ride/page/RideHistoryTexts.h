#pragma once

#include "ride/analysis/RideMiniTrace.h"
#include "ride/recording/RideSummary.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The texts of history rows and the small zone-blocked power profile drawn in each row.
struct RideHistoryTexts {
    // The spoken label of a row; `dateLabel` is the row's date text.
    static std::string rowLabel(const RideSummary& ride, const std::string& dateLabel, bool needsReview);
    // Duration, TSS and average watts, with their headers.
    static std::vector<std::pair<std::string, std::string>> stats(const RideSummary& ride);
    static std::vector<std::string> statLabels();
    // 120 slices of the trace, flattened into blocks of one power zone.
    static std::vector<std::optional<double>> blocks(const RideMiniTrace& trace, const TrainingZoneSet& zones);
};

} // namespace tarvik
