#include "training/QuickRide.h"

#include "foundation/TextFormat.h"

#include <algorithm>

namespace tarvik::QuickRide {
namespace {

constexpr double sixHours = 21600.0;
// The watts the ride's controls move the target by.
constexpr long long targetStep = 5;

} // namespace

CatalogWorkout freeRide()
{
    Workout workout;
    workout.name = "Free ride";
    workout.description = "No targets: shift gears and ride the course's hills.";
    workout.blocks.push_back(WorkoutBlock::freeRide(sixHours));
    return CatalogWorkout::builtIn("freeride", std::move(workout));
}

CatalogWorkout powerTarget(int watts, int ftp)
{
    const int limited = std::clamp(watts, 50, 1000);
    Workout workout;
    workout.name = "Power target";
    workout.description =
        formatText("Your trainer holds the watts. Shift harder or easier to move the target %lld W.", targetStep);
    // A steady block of six hours without cadence or cues is what marks a power-target ride.
    workout.blocks.push_back(
        WorkoutBlock::steady(sixHours, static_cast<double>(limited) / static_cast<double>(std::max(ftp, 1))));
    return CatalogWorkout::builtIn("powertarget", std::move(workout));
}

} // namespace tarvik::QuickRide
