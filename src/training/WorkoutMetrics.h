#pragma once

#include "training/DurationBand.h"
#include "training/WorkoutType.h"

namespace tarvik {

struct Workout;

// The planned summary of a workout from its FTP-relative targets alone: duration, intensity
// factor, training stress, a type after the intensity and a duration band. An invalid workout
// measures as empty (and writes one support log line).
struct WorkoutMetrics {
    double duration = 0.0;
    double intensityFactor = 0.0;
    double tss = 0.0;
    WorkoutType type = WorkoutType::recovery;
    DurationBand band = DurationBand::short_;

    WorkoutMetrics() = default;
    explicit WorkoutMetrics(const Workout& workout);

    friend bool operator==(const WorkoutMetrics&, const WorkoutMetrics&) = default;
};

} // namespace tarvik
