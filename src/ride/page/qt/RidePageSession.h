#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/analysis/RideVerdict.h"
#include "ride/courses/ClimbEffort.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/recording/RideSummary.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

// What the ride page derives once per loaded ride: the analysis, the shared focus made for its
// steps and blocks, the climbs, the verdict and the drawn plan.
struct RidePageSession {
    RideAnalysis analysis;
    std::shared_ptr<RidePageFocus> focus;
    std::vector<ClimbEffort> climbs;
    std::optional<RideVerdict> verdict;
    std::optional<std::vector<std::optional<int>>> planned;

    // Analyses the ride at the FTP and weight and, when `drawsPlan`, lays out its plan; the focus
    // starts with the last work step selected and its blocks named after the plan either way.
    static RidePageSession make(const CompletedRide& ride, std::optional<int> ftp, std::optional<double> weightKG,
                                const std::optional<Workout>& plan, bool drawsPlan);
    static std::optional<std::vector<std::optional<int>>> drawnPlan(const CompletedRide& ride, const std::optional<Workout>& plan,
                                                                    std::optional<int> ftp);
};

} // namespace tarvik
