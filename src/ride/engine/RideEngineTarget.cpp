#include "ride/engine/RideEngine.h"

#include "ride/engine/RidePlanReadout.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::optional<int> RideEngine::applyTarget(double at, bool force)
{
    const std::optional<int> target = RidePlanReadout::targetWatts(rideSchedule, rideFTP, rideState.intensityBias, at);
    if (isPaused || !trainerService)
        return target;

    if (rideState.ergEnabled && target) {
        if (force || !commandedWatts || *target != *commandedWatts) {
            trainerService->setErgTarget(*target);
            commandedWatts = target;
        }
        // A later switch to simulation sends a grade at once.
        commandedGrade.reset();
        return target;
    }

    // The grade that makes the trainer resist as the shaped course would at the shadow rider's
    // speed, scaled by gear and difficulty and kept within the steepest grade allowed.
    const HillFeel feel = hillFeel();
    const double difficulty = shiftDifficulty();
    const int gear = virtualGears.gear;
    const double v = std::isfinite(shadowRider.speedMPS) && shadowRider.speedMPS >= 0.0 ? shadowRider.speedMPS : 0.0;
    const double courseGrade = rideState.route ? rideState.route->grade : 0.0;
    const double slope = std::atan(feel.felt(courseGrade));
    const double k = std::isfinite(difficulty) ? std::clamp(difficulty, 0.5, 1.5) : 1.0;
    const double gearFactor = std::pow(1.09, gear - VirtualGears::neutral);
    const double weight = (riderModel.riderWeightKG + riderModel.bikeWeightKG) * 9.80665;
    const double force0 = v * v * riderModel.dragArea * riderModel.airDensity * 0.5 + weight * (std::sin(slope) + riderModel.rollingResistance * std::cos(slope));
    // Descents never ask for less than rolling on the flat.
    const double scaled = k * std::max(force0, weight * riderModel.rollingResistance) * gearFactor;
    const double steepest = std::isfinite(feel.climbCap) ? std::clamp(feel.climbCap, 0.0, 0.2) : 0.2;
    const double steepestSine = std::sin(std::atan(steepest));
    double ratio = scaled / weight;
    if (!(ratio > 0.0))
        ratio = 0.0;
    const double grade = std::tan(std::asin(std::min(steepestSine, ratio)));

    // A grade not sent does not replace the one remembered, so small changes add up.
    if (force || !commandedGrade || std::abs(grade - *commandedGrade) >= 0.001) {
        trainerService->setSimulation(grade);
        commandedGrade = grade;
    }
    // A later switch to ERG sends the target at once.
    commandedWatts.reset();
    return target;
}

} // namespace tarvik
