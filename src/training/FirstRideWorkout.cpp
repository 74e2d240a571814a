/*
 * Assembles the built-in introductory workout from a warm-up, two repeated steady pairs and a
 * cool-down, and hands out one shared entry.
 */
#include "training/FirstRideWorkout.h"

namespace tarvik::FirstRideWorkout {
namespace {

CatalogWorkout build()
{
    Workout workout;
    workout.name = "Easy spin";
    workout.description = "Warm up, ride easy at 60\u201370% of your FTP, then cool down.";
    // The lengths add up to the promised 1800 s: 300 + 2 * (360 + 240) + 300.
    workout.blocks = {
        WorkoutBlock::ramp(300, 0.45, 0.60, RampKind::warmup),
        WorkoutBlock::repeated(2, {WorkoutBlock::steady(360, 0.62), WorkoutBlock::steady(240, 0.70)}),
        WorkoutBlock::ramp(300, 0.60, 0.45, RampKind::cooldown),
    };
    return CatalogWorkout::builtIn("firstride", std::move(workout));
}

} // namespace

const CatalogWorkout& catalog()
{
    // A function-local static is built once, thread-safely, on first use.
    static const CatalogWorkout entry = build();
    return entry;
}

} // namespace tarvik::FirstRideWorkout
