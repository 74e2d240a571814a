#pragma once

#include "ride/engine/RideIntervalOutlook.h"
#include "ride/engine/RidePlanTarget.h"
#include "training/ScheduleSegment.h"
#include "training/TrainingZoneSet.h"
#include "training/WorkoutSchedule.h"

#include <optional>
#include <string>

namespace tarvik {

// A workout schedule read at the ride's FTP and intensity bias: the target at a moment, the
// interval outlook, and the target text and zone of a segment. Pure; the engine uses it for every
// ERG target and its outlook.
struct RidePlanReadout {
    WorkoutSchedule schedule;
    int ftp = 0;
    double intensityBias = 1.0;
    bool isOpenEnded = false;

    // Absent for an open-ended ride and where no segment lies; free ride for a segment without
    // power; otherwise the biased watts, unrounded.
    std::optional<RidePlanTarget> target(double t) const;
    // The biased watts rounded half away from zero; absent without a segment or in a free ride.
    // Open-ended rides held at a power target get their watts too.
    std::optional<int> targetWatts(double t) const;
    // The current and next interval at `t`; none without a segment.
    RideIntervalOutlook outlook(double t) const;
    // "Free ride", "250 W" or "100 → 200 W" (planned start and end, biased and rounded).
    std::string text(const ScheduleSegment& segment) const;
    // The power zone index of the segment's biased mean target; absent for a free-ride segment.
    std::optional<int> zone(const ScheduleSegment& segment, const TrainingZoneSet& zones) const;

    // targetWatts and outlook of a schedule read in place, for callers that keep their own
    // schedule and bias (the ride engine asks every second).
    static std::optional<int> targetWatts(const WorkoutSchedule& schedule, int ftp, double intensityBias, double t);
    static RideIntervalOutlook outlook(const WorkoutSchedule& schedule, int ftp, double intensityBias, double t);

    // The FTP fraction of a segment at `t`: start and end interpolated by the position inside the
    // segment (held at the start for a segment without length); absent for a free-ride segment.
    static std::optional<double> fraction(const ScheduleSegment& segment, double t);
    // The zone of a value against `zones`: the first boundary it lies below, else the top zone.
    static int zoneIndex(double watts, const TrainingZoneSet& zones);
    // A watt value rounded half away from zero; 0 for a value that is not a finite number.
    static long long roundedWatts(double watts);
};

} // namespace tarvik
