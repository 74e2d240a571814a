/*
 * Applies the rider's and the host's controls to a running ride: pausing, intensity, ERG, gears,
 * segment skips and moves along the route. The training controls change rideState first, then call
 * applyTarget with a forced send so the trainer follows, and publish through emit; a control that
 * changes nothing returns before that. Pause state lives in isPaused and isAutoPaused, and both
 * trainer calls and skips depend on it. Except for attaching a trainer and the three route
 * placement methods, the public controls do nothing once the ride is complete.
 */
#include "ride/engine/RideEngine.h"

#include <algorithm>

namespace tarvik {

// Gives the step, low and high limits of the intensity bias. With a base power they are fixed
// watts divided by the base: at 200 W a step is 5 / 200 = 0.025 and the range 50 to 1000 W becomes
// 0.25 to 5.0. Bases below 1 fall back to the relative limits, which also avoids dividing by zero.
RideEngine::IntensityBounds RideEngine::intensityBounds() const
{
    const std::optional<int> base = rideState.powerTargetBaseWatts;
    if (base && *base >= 1) {
        const double b = *base;
        return {5.0 / b, 50.0 / b, 1000.0 / b};
    }
    return {0.02, 0.5, 2.0};
}

// Only the first trainer is accepted; later calls change nothing. The engine keeps a plain
// pointer, so the trainer must outlive its use here. Rider and bike weight are passed on, but no
// target is sent.
void RideEngine::attachTrainer(TrainerService& trainer)
{
    if (trainerService)
        return;
    trainerService = &trainer;
    rideState.controlsTrainer = true;
    rideState.ergEnabled = true;
    trainer.configureRider(riderModel.riderWeightKG, riderModel.bikeWeightKG);
}

// Brings the trainer back in line with the ride: unloaded if paused, otherwise resumed and then
// given the current target by force. Trainer exceptions reach the caller, and emit is then not
// reached.
void RideEngine::restoreErgTarget()
{
    if (rideState.isComplete)
        return;
    if (isPaused) {
        if (trainerService)
            trainerService->pauseTraining();
    } else {
        if (trainerService)
            trainerService->resumeTraining();
        applyTarget(rideState.elapsed, true);
    }
    emit(rideState.isCoasting);
}

void RideEngine::pause()
{
    if (rideState.isComplete)
        return;
    // Cleared before the wasPaused check, so a manual pause during a dropout pause turns it into a
    // manual one.
    isAutoPaused = false;
    pedalCount = 0;
    const bool wasPaused = isPaused;
    invalidateTelemetry();
    isPaused = true;
    // The next target after a resume is sent afresh.
    commandedWatts.reset();
    commandedGrade.reset();
    // Only the change from running to paused calls the trainer. A repeated pause neither retries a
    // failed unload nor clears its error text.
    if (!wasPaused) {
        if (trainerService) {
            try {
                trainerService->pauseTraining();
                controlError.reset();
            } catch (...) {
                // A refused unload is kept as text instead of thrown, so the ride itself stays
                // paused.
                controlError = "Ride paused, but trainer unloading was not confirmed: " + describe(std::current_exception());
            }
        } else {
            controlError.reset();
        }
    }
    resetCadenceAlert();
    emit(false);
}

void RideEngine::pauseForDropout()
{
    if (rideState.isComplete || isPaused)
        return;
    pause();
    // Must follow pause(), which clears this flag; the second emit then publishes it.
    isAutoPaused = true;
    emit(false);
}

void RideEngine::resume()
{
    if (!isPaused || rideState.isComplete)
        return;
    // Remembered so that a failed resume can restore the kind of pause it started from.
    const bool wasAutoPaused = isAutoPaused;
    isAutoPaused = false;
    stoppedCount = 0;
    rampStopCount = 0;
    pedalCount = 0;
    invalidateTelemetry();
    try {
        if (trainerService)
            trainerService->resumeTraining();
        // Set between the two trainer steps: the pause ends only after the trainer accepted the
        // resume, and a failing target is rolled back below.
        isPaused = false;
        applyTarget(rideState.elapsed, true);
        controlError.reset();
        emit(false);
    } catch (...) {
        // The reason is taken before the nested attempt to unload, whose own failure is dropped.
        const std::string reason = describe(std::current_exception());
        isPaused = true;
        isAutoPaused = wasAutoPaused;
        if (trainerService) {
            try {
                trainerService->pauseTraining();
            } catch (...) {
                // reported: the resume failure is the one the rider needs to see.
            }
        }
        controlError = "Could not resume trainer control: " + reason;
        emit(false);
    }
}

void RideEngine::adjustIntensity(int steps)
{
    if (rideState.isComplete)
        return;
    const IntensityBounds bounds = intensityBounds();
    const double bias = std::clamp(rideState.intensityBias + steps * bounds.step, bounds.low, bounds.high);
    // At a limit the clamped bias equals the current one, so nothing is sent or published.
    // Otherwise the new bias stays even if applyTarget throws.
    if (bias == rideState.intensityBias)
        return;
    rideState.intensityBias = bias;
    applyTarget(rideState.elapsed, true);
    emit(rideState.isCoasting);
}

// Turns absolute watts into a bias on the base power. With a base of 200 W, a request for 30 W is
// raised to 50 W and stored as 0.25.
void RideEngine::setPowerTarget(int watts)
{
    const std::optional<int> base = rideState.powerTargetBaseWatts;
    if (!base || *base <= 0 || rideState.isComplete)
        return;
    const double bias = static_cast<double>(std::clamp(watts, 50, 1000)) / *base;
    if (bias == rideState.intensityBias)
        return;
    rideState.intensityBias = bias;
    applyTarget(rideState.elapsed, true);
    emit(rideState.isCoasting);
}

void RideEngine::setErgEnabled(bool on, bool applyImmediately)
{
    if (rideState.isComplete || !rideState.hasTargets || !trainerService || on == rideState.ergEnabled)
        return;
    const bool before = rideState.ergEnabled;
    rideState.ergEnabled = on;
    if (applyImmediately) {
        try {
            applyTarget(rideState.elapsed, true);
        } catch (...) {
            // The switch is undone before rethrowing, so the state does not claim a mode the
            // trainer refused.
            rideState.ergEnabled = before;
            throw;
        }
    }
    emit(rideState.isCoasting);
}

// While ERG holds a target, a shift moves the intensity by that many steps. Otherwise it changes
// the virtual gear, within its limits.
void RideEngine::shift(int delta)
{
    if (rideState.isComplete || !trainerService)
        return;
    if (rideState.ergEnabled && rideState.targetWatts) {
        adjustIntensity(delta);
        return;
    }
    // Added in long long so that a very large delta cannot overflow int before the clamp.
    const int gear = static_cast<int>(std::clamp(static_cast<long long>(virtualGears.gear) + delta,
                                                 static_cast<long long>(VirtualGears::lowest),
                                                 static_cast<long long>(VirtualGears::highest)));
    if (gear == virtualGears.gear)
        return;
    virtualGears.gear = gear;
    rideState.gear = gear;
    applyTarget(rideState.elapsed, true);
}

void RideEngine::setGear(int gear)
{
    if (rideState.isComplete || !trainerService)
        return;
    const int limited = std::clamp(gear, VirtualGears::lowest, VirtualGears::highest);
    if (limited == virtualGears.gear)
        return;
    virtualGears.gear = limited;
    rideState.gear = limited;
    // While ERG holds a target the gear only counts from the next simulated grade on.
    if (!(rideState.ergEnabled && rideState.targetWatts))
        applyTarget(rideState.elapsed, true);
}

void RideEngine::skipCurrentSegment()
{
    if (rideState.isComplete || rideState.isOpenEnded)
        return;
    // Without a segment at the current time there is nothing left to skip to, so the ride
    // finishes.
    const ScheduleSegment* segment = rideSchedule.segment(rideState.elapsed);
    if (!segment) {
        finish();
        return;
    }
    const double from = rideState.elapsed;
    rideState.elapsed = std::min(segment->end, rideState.total);
    // Needs the new elapsed time already in place, since the gap is measured from it.
    noteSkip(from);
    resetCadenceAlert();
    if (!(rideState.elapsed < rideState.total)) {
        finish();
        return;
    }
    applyTarget(rideState.elapsed, true);
    const bool noPower = !rideState.latest || !rideState.latest->powerWatts || *rideState.latest->powerWatts < 1;
    emit(!isPaused && noPower);
}

// Stores the ridden time at which the plan jumped and the length of the jump. A skip from 120 s to
// 300 s after 120 s of riding gives 120 and 180.
void RideEngine::noteSkip(double from)
{
    if (rideState.elapsed > from)
        skips.push_back({rideState.ridden, rideState.elapsed - from});
}

void RideEngine::hold(double meters)
{
    // Must run before the distance is overwritten. Moving the start by the same amount keeps
    // distance minus start unchanged: from 520 m with start 0, holding at 500 m gives a start of
    // -20 m.
    rideState.routeStartMeters += meters - rider.distanceMeters;
    heldDistance = meters;
    rider.distanceMeters = meters;
    rider.speedMPS = 0.0;
    shadowRider.distanceMeters = meters;
    shadowRider.speedMPS = 0.0;
    if (course)
        rideState.route = course->position(meters, true);
    else
        rideState.route.reset();
    if (rideState.latest)
        rideState.latest->speedKPH = 0.0;
}

void RideEngine::place(double meters)
{
    rideState.routeStartMeters += meters - rider.distanceMeters;
    const double distance = std::max(meters, 0.0);
    // Unlike hold, a move keeps the forward speed and leaves heldDistance alone.
    rider.speedMPS = std::max(rider.speedMPS, 0.0);
    rider.distanceMeters = distance;
    shadowRider.speedMPS = std::max(shadowRider.speedMPS, 0.0);
    shadowRider.distanceMeters = distance;
    if (course)
        rideState.route = course->position(meters, true);
    else
        rideState.route.reset();
}

void RideEngine::startAlong(double meters, double speedMPS)
{
    if (!course || !rideRecords.empty())
        return;
    // Written as a comparison so that NaN as well as negative input becomes 0.
    rider.speedMPS = speedMPS >= 0.0 ? speedMPS : 0.0;
    rider.distanceMeters = meters >= 0.0 ? meters : 0.0;
    shadowRider = rider;
    rideState.route = course->position(rider.distanceMeters, false);
    rideState.routeStartMeters = rider.distanceMeters;
    // A rolling start counts as started.
    rideState.hasStarted = speedMPS > 0.0;
}

} // namespace tarvik
