#pragma once

#include "ride/engine/RideState.h"
#include "ride/hud/RideMotion.h"
#include "ride/hud/RideStepsWindow.h"
#include "training/TrainingZoneSet.h"
#include "training/WorkoutSchedule.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The interval card of the ride display: the workout's name, "step 3 of 9", the current step with
// its progress and time left, the next four steps and a "more" line. Rebuilt on every ride
// update; only the progress moves between updates, on the elapsed-time tween.
struct DeskRideSteps {
    // The texts of one step, shared by the current card and the rows.
    struct Step {
        std::string length;                 // "1 m 30 s", "2 min", "45 s"
        std::string target;                 // "Free ride", "250 W", "100 → 150 W"
        std::optional<std::string> cadence; // "90 rpm"
        std::optional<int> zone;            // none for a free ride
        friend bool operator==(const Step&, const Step&) = default;
    };

    std::string title;
    WorkoutSchedule schedule;
    RideState state;
    int ftp = 200;
    TrainingZoneSet zones;

    RideStepsWindow window() const { return RideStepsWindow(schedule.segments, state.elapsed); }
    // The zone of the segment's mean biased target; none for a free ride.
    std::optional<int> zone(const ScheduleSegment& segment) const;
    Step step(const ScheduleSegment& segment) const;
    // The current step's time left as a ride clock ("0:00" once the ride is past its end).
    std::string timeLeft(const ScheduleSegment& segment) const;
    // How far through the segment the elapsed time `e` is, 0 to 1; 0 for a step without length.
    static double progress(const ScheduleSegment& segment, double e);
    // The progress at `now`: the elapsed tween's value when there is one, else the state's time.
    double progress(const RideMotion& motion, Date now) const;
};

} // namespace tarvik
