#pragma once

#include "ride/analysis/RideHeartRateTrace.h"
#include "ride/analysis/RidePowerTrace.h"
#include "ride/engine/RideRecord.h"
#include "ride/engine/RideState.h"
#include "ride/hud/DeskRideProfileTraces.h"
#include "ride/hud/DeskWorkoutProfile.h"
#include "ride/hud/RideMotion.h"
#include "training/TrainingZoneSet.h"
#include "training/WorkoutSchedule.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The live workout profile of the ride display as geometry in panel coordinates (W × 112): the
// plan blocks, the FTP line, the ridden power and heart-rate traces thinned to about one point per
// 3 pt, the now-marker and the scrub rule's dots. Everything shares one time span and one power
// ceiling. Built once per ride update; only the marker moves between updates.
struct DeskRideProfile {
    static constexpr double height = 112;

    using Point = DeskWorkoutProfile::Point;
    struct Layers {
        double total = 1;
        double ceiling = 1.2;
        double ftpLineY = 0;
        std::optional<DeskWorkoutProfile::Drawing> plan; // none for an open-ended ride
        std::vector<std::vector<Point>> power;           // runs of two points or more
        std::vector<std::vector<Point>> heartRate;
        std::optional<Point> heartRateDot; // the last heart-rate point
    };
    struct ScrubDots {
        double x = 0;
        std::optional<double> powerY;
        std::optional<double> heartRateY;
    };

    WorkoutSchedule schedule;
    RideState state;
    const std::vector<RideRecord>* records = nullptr;
    int ftp = 200;
    TrainingZoneSet zones;
    std::optional<TrainingZoneSet> heartRateZones;

    // The chart's time span, on the time ridden: the planned total less the seconds skipped, or
    // for an open-ended ride half-hour steps that keep at least a minute ahead of now; at least 1 s.
    // The schedule drawn is the plan as ridden (RiddenPlan), the marker stands at the time ridden.
    static double span(const RideState& state);
    // Seconds per chart point: about one per 3 pt of width, never below 3 s.
    static double bucketSeconds(double width, double total);
    static std::string accessibilityLabel(const RideState& state);
    // The marker's time: the motion's elapsed tween at `now`, else the state's elapsed.
    static double markerElapsed(const RideMotion& motion, const RideState& state, Date now);
    static double markerX(double elapsed, double total, double width);
    // The scrubbed time for a pointer x, held to 0 ... total.
    static double scrubTime(double x, double width, double total);

    // With `kept`, the traces of the last call go on when the records have only grown (the
    // display keeps one between its redraws); the layers are the same either way.
    Layers layers(double width, double height, DeskRideProfileTraces* kept = nullptr) const;
    ScrubDots scrub(double t, double width, double height) const;

private:
    double powerY(double watts, double ceiling, double h) const;
};

} // namespace tarvik
