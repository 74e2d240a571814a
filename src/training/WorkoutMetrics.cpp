/*
 * Sums the leaves of a validated workout into a duration and a time-weighted total of the fourth
 * powers of their levels, then derives intensity, stress, type and band from the two.
 */
#include "training/WorkoutMetrics.h"

#include "training/TrainingLog.h"
#include "training/Workout.h"
#include "training/WorkoutValidationError.h"

#include <cmath>

namespace tarvik {
namespace {

WorkoutType typeOf(double intensityFactor)
{
    if (intensityFactor < 0.6)
        return WorkoutType::recovery;
    if (intensityFactor < 0.75)
        return WorkoutType::endurance;
    if (intensityFactor < 0.85)
        return WorkoutType::tempo;
    if (intensityFactor < 0.95)
        return WorkoutType::threshold;
    if (intensityFactor < 1.05)
        return WorkoutType::vo2max;
    return WorkoutType::sprint;
}

DurationBand bandOf(double seconds)
{
    const double minutes = seconds / 60.0;
    if (minutes < 30.0)
        return DurationBand::short_;
    if (minutes < 60.0)
        return DurationBand::medium;
    if (minutes < 90.0)
        return DurationBand::long_;
    return DurationBand::epic;
}

} // namespace

WorkoutMetrics::WorkoutMetrics(const Workout& workout)
{
    std::vector<WorkoutLeaf> steps;
    try {
        // validate() has to run before leaves(), because its limits bound how far repeats expand.
        // If it throws, steps stays empty and the loop below adds nothing.
        workout.validate();
        steps = workout.leaves();
    } catch (const WorkoutValidationError& error) {
        TrainingLog::noteFailure("workout metrics", error);
    }

    double weighted = 0.0;
    for (const WorkoutLeaf& leaf : steps) {
        // A ramp counts with the mean of its ends; a free ride as half of FTP.
        const double level = leaf.low && leaf.high ? (*leaf.low + *leaf.high) / 2.0 : 0.5;
        duration += leaf.duration;
        weighted += leaf.duration * std::pow(level, 4.0);
    }
    // Without the check an empty workout would divide 0 by 0, and typeOf would let NaN fall
    // through to sprint.
    intensityFactor = duration != 0.0 ? std::pow(weighted / duration, 0.25) : 0.0;
    type = duration != 0.0 ? typeOf(intensityFactor) : WorkoutType::recovery;
    band = bandOf(duration);
    // An hour at 1.0 gives 1.0 * (3600 * 1.0) / 36 = 100.
    tss = intensityFactor * (duration * intensityFactor) / 36.0;
}

} // namespace tarvik
