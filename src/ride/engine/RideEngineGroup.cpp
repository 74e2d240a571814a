/*
 * Pulls the rider towards the centre of a group, decides when a heart rate reminder is due and
 * ends a ramp test once power stays at zero. rideBand corrects a distance the physics has already
 * advanced and keeps the resulting speed apart in bandSpeed. endRampTestIfStopped counts calls
 * rather than time, so it relies on being called once a second.
 */
#include "ride/engine/RideEngine.h"

#include "ride/engine/CourseGap.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

void RideEngine::rideBand(int power, double grade, double from)
{
    std::optional<std::vector<double>> positions;
    if (bunch)
        positions = bunch();
    if (!positions) {
        bandSpeed.reset();
        rideState.band.reset();
        return;
    }
    const double v = rider.speedMPS;
    const double d = rider.distanceMeters;
    const std::optional<double> loopLength = course && course->loop ? std::optional<double>(course->lengthMeters) : std::nullopt;

    // Counted before the state is chosen, so starting from zero the third call in a row at 9 W or
    // less already drops the rider.
    keepTogether.idleFor = power > 9 ? 0.0 : keepTogether.idleFor + 1.0;

    bool held = false;
    double f = v;
    const std::optional<double> median = KeepTogether::median(*positions);
    if (!median) {
        keepTogether.state = KeepTogether::State::solo;
    } else {
        // Riders far from the bunch do not pull its centre away.
        std::vector<double> near;
        near.reserve(positions->size());
        for (double x : *positions)
            if (std::abs(x - *median) <= 40.0)
                near.push_back(x);
        // With riders at 0 and 100 the median is 50 and neither is within 40 m, so near is empty
        // and the plain median stands in.
        const double centre = KeepTogether::median(std::move(near)).value_or(*median);
        if (keepTogether.idleFor < 3.0) {
            keepTogether.state = KeepTogether::State::held;
            held = true;
            const double gap = courseGap(centre, d, loopLength);
            if (std::abs(gap) > 2.0) {
                // The pull shrinks on climbs; descents count as flat.
                const double s = std::clamp(grade / 0.06, 0.0, 1.0);
                const double up = 4.0 - 3.5 * s;
                const double down = 2.0 - 1.5 * s;
                // At grade 0.03 the limits are 2.25 m/s forwards and 1.25 back, so a gap of 12 m
                // asks for 2.4 and gets 2.25.
                const double correction = std::clamp(0.2 * gap, -down, up);
                f = std::max(v + correction, 0.0);
            }
        } else {
            keepTogether.state = KeepTogether::State::dropped;
        }
    }
    // Never behind where the second began; the physics speed itself stays.
    rider.distanceMeters = std::max(d + (f - v), from);
    bandSpeed = f;
    rideState.band = keepTogether.state;
    if (held)
        rideState.wasBanded = true;
}

bool RideEngine::heartRateReminderDue() const
{
    if (!heartRateMonitor || sawHeartRate || rideState.isComplete || isPaused)
        return false;
    if (rideState.hasStarted)
        return rideRecords.size() >= 30 && rideRecords.size() <= 44;
    return waitingCount >= 5;
}

bool RideEngine::endRampTestIfStopped()
{
    const bool applies = ramp && ramp->cooldownStart && !rideState.rampTestEnding && ramp->isEffort(rideState.elapsed) && rideState.latest && rideState.latest->powerWatts && *rideState.latest->powerWatts == 0;
    if (!applies) {
        if (rampStopCount != 0)
            rampStopCount = 0;
        return false;
    }
    ++rampStopCount;
    if (rampStopCount < 3)
        return false;

    const double cooldown = *ramp->cooldownStart;
    // The result is worked out before noteSkip is called for the jump. While rampTestEnding is set
    // the check above fails, so the jump is not repeated.
    rideState.rampTestEnding = RampTest::Ending {cooldown, FTPTestResult::evaluate(*ramp, rideRecords.rows(), skips)};
    const double from = rideState.elapsed;
    rideState.elapsed = cooldown;
    noteSkip(from);
    stoppedCount = 0;
    rampStopCount = 0;
    resetCadenceAlert();
    applyTarget(cooldown, true);
    emit(true);
    return true;
}

} // namespace tarvik
