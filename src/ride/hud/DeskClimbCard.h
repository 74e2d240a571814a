#pragma once

#include "ride/courses/Climb.h"
#include "ride/courses/ClimbPhase.h"
#include "ride/courses/RoutePosition.h"
#include "ride/hud/DeskClimbReading.h"
#include "ride/hud/DeskLabeledReading.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The climb widget's content: ahead of a climb its distance and four facts, on it the distance
// and height left and the time so far. Rebuilt per draw and compared to animate changes.
struct DeskClimbCard {
    enum class Stage { ahead, on };

    Climb climb;
    Stage stage = Stage::ahead;
    std::pair<double, double> strip; // foot to top in ride distance, metres
    std::string status;
    std::vector<DeskLabeledReading> details;
    std::vector<DeskClimbReading> readings;

    // None for the phase `none`.
    static std::optional<DeskClimbCard> make(const ClimbPhase& phase, const RoutePosition& position,
                                             std::optional<double> secondsOnClimb);
    // "990 m" below a kilometre (to tens), "1.0 km" from there on; no icon.
    static DeskClimbReading distance(double meters);
    // Length, average grade, height gain and steepest grade.
    static std::vector<DeskLabeledReading> detailsOf(const Climb& climb);

    friend bool operator==(const DeskClimbCard&, const DeskClimbCard&) = default;
};

} // namespace tarvik
