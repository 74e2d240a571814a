/*
 * Moves the ride on by one second per call of tick(). It discards stale telemetry, averages the
 * power of the second, and then handles one of four cases: paused, waiting for the first stroke,
 * pedalling, or no power. advanceRoute() moves the rider and the shadow rider before applyTarget()
 * commands the trainer, so a new grade belongs to the new position. The caller must tick once a
 * second, since the physics steps and the counters take each call as 1 s.
 */
#include "ride/engine/RideEngine.h"

#include <cmath>
#include <limits>

namespace tarvik {

// `at` is just the time written into the record; the age of telemetry is measured with the clock.
// Without it the record takes the clock's time as well.
void RideEngine::tick(std::optional<Date> at)
{
    if (rideState.isComplete)
        return;
    tickTimestamp = at;

    // Telemetry older than 5 s, or from the future, no longer describes the rider.
    const Date now = clock.now();
    if (!lastSample || now.secondsSince(*lastSample) >= 5.0 || *lastSample > now)
        rideState.latest.reset();
    if (rideState.latest && rideState.latest->powerMeasuredAt) {
        const Date measured = *rideState.latest->powerMeasuredAt;
        if (now.secondsSince(measured) >= 5.0 || measured > now)
            rideState.latest.reset();
    }

    // The power of the second is the mean of its readings.
    if (rideState.latest && rideState.latest->powerWatts && powerOfSecond.count > 0)
        rideState.latest->powerWatts = static_cast<int>(
            std::round(static_cast<double>(powerOfSecond.sum) / static_cast<double>(powerOfSecond.count)));
    // The measurement time stays, so a reading delivered again next second is still known.
    powerOfSecond.sum = 0;
    // Cleared before the pause branch, so readings of a paused second don't enter a later mean.
    powerOfSecond.count = 0;

    if (isPaused) {
        if (isAutoPaused) {
            const bool pedalling = rideState.latest && rideState.latest->powerWatts && *rideState.latest->powerWatts >= 15;
            pedalCount = pedalling ? pedalCount + 1 : 0;
        } else {
            pedalCount = 0;
        }
        // Two pedalled seconds in a row end an automatic pause; one below 15 W starts the count
        // again. A manual pause keeps it at 0.
        if (pedalCount < 2) {
            resetCadenceAlert();
            emit(false);
        } else {
            resume();
        }
        tickTimestamp.reset();
        return;
    }

    // Copied after the averaging, so a rollback restores the second's mean and not its raw last
    // reading.
    const RideState stateBefore = rideState;
    const RidePhysics riderBefore = rider;
    const RidePhysics shadowBefore = shadowRider;
    const bool pedalled = rideState.latest && rideState.latest->powerWatts && *rideState.latest->powerWatts > 0;
    bool stopped = false;
    try {
        // Neither time nor records move until the first power above 0, but the target is kept up
        // meanwhile.
        if (!rideState.hasStarted && !pedalled) {
            ++waitingCount;
            applyTarget(rideState.elapsed, false);
            resetCadenceAlert();
            emit(true);
        } else {
            rideState.hasStarted = true;
            advanceRoute();
            if (pedalled) {
                stoppedCount = 0;
                rampStopCount = 0;
                rideState.elapsed += 1.0;
                rideState.ridden += 1.0;
                if (rideState.total <= rideState.elapsed) {
                    // The last second keeps the target published for the one before.
                    rideState.elapsed = rideState.total;
                    record(rideState.targetWatts);
                    // Comes after record(), because finish() clears the published target.
                    finish();
                } else {
                    const std::optional<int> target = applyTarget(rideState.elapsed, false);
                    updateCadenceAlert();
                    record(target);
                    emit(false);
                }
            } else {
                applyTarget(rideState.elapsed, false);
                record(rideState.targetWatts);
                // The stop is handled after the try block: a pause that throws must not roll back
                // a second already recorded.
                stopped = true;
            }
        }
    } catch (...) {
        rideState = stateBefore;
        rider = riderBefore;
        shadowRider = shadowBefore;
        tickTimestamp.reset();
        throw;
    }

    if (stopped) {
        // With a power target, a second without power counts even while rolling. Otherwise a 0 W
        // reading at speed clears the count, but a missing reading raises it.
        const bool ergTarget = rideState.ergEnabled && rideState.targetWatts;
        if (ergTarget)
            ++stoppedCount;
        else if (rideState.latest && rideState.latest->powerWatts && rider.speedMPS != 0.0)
            stoppedCount = 0; // rolling without power
        else
            ++stoppedCount;

        bool rampTestEnded = false;
        try {
            rampTestEnded = endRampTestIfStopped();
        } catch (...) {
            tickTimestamp.reset();
            throw;
        }
        if (!rampTestEnded) {
            const int threshold = ergTarget ? 3 : 2;
            if (stoppedCount >= threshold) {
                pause();
                // Lets the paused branch count pedalling; it is set before emit() so the published
                // state shows it too.
                isAutoPaused = true;
                emit(false);
            } else {
                resetCadenceAlert();
                emit(true);
            }
        }
    }
    tickTimestamp.reset();
}

void RideEngine::rideCourse(RidePhysics& physics, double power) const
{
    const Route& road = *course;
    const CornerSpeed* corners = cornerSpeed ? &*cornerSpeed : nullptr;
    physics.advanceAlong(
        power, 1.0, [&](double d) { return road.position(d, false).grade; },
        [&](double d) { return corners ? corners->limitMPS(d) : std::numeric_limits<double>::infinity(); });
}

void RideEngine::advanceRoute()
{
    // No reading leaves both riders where they are, which differs from a reading of 0 W: that one
    // lets them roll on.
    if (!rideState.latest || !rideState.latest->powerWatts)
        return;
    const int reading = *rideState.latest->powerWatts;
    const double power = reading > 0 ? static_cast<double>(reading) : 0.0;

    if (heldDistance) {
        hold(*heldDistance);
        return;
    }
    if (!course) {
        rider.advance(power, 1.0, 0.0);
        shadowRider.advance(power, 1.0, 0.0);
        return;
    }

    // Both starts are taken before anyone moves. With the rider at 1000 m and the shadow rider at
    // 1020 m, a shadow position of 1026 m is looked up on the course at 1006 m.
    const double previous = rider.distanceMeters;
    const double shadowPrevious = shadowRider.distanceMeters;
    const HillFeel feel = hillFeel();
    const Route& road = *course;
    const CornerSpeed* corners = cornerSpeed ? &*cornerSpeed : nullptr;

    rideCourse(rider, power);
    rideBand(reading, road.position(previous, false).grade, previous);

    // The shadow rider starts each second where the rider was and feels the shaped course.
    shadowRider.advanceAlong(
        power, 1.0,
        [&](double d) { return feel.felt(road.position(previous + (d - shadowPrevious), false).grade); },
        [&](double d) {
            return corners ? corners->limitMPS(previous + (d - shadowPrevious)) : std::numeric_limits<double>::infinity();
        });

    rideState.route = road.position(rider.distanceMeters, true);
    if (rideState.latest)
        rideState.latest->speedKPH = bandSpeed.value_or(rider.speedMPS) * 3.6;
}

void RideEngine::record(std::optional<int> target)
{
    RideRecord entry;
    entry.timestamp = tickTimestamp.value_or(clock.now());
    entry.elapsed = rideState.ridden;
    entry.targetWatts = target;
    entry.sample = rideState.latest.value_or(TrainerSample {});
    if (rideState.route)
        entry.route = RouteSample::of(*rideState.route);
    // Called before the entry is stored, so when the callback throws, the list stays without it
    // and tick() can roll the second back.
    if (onRecord)
        onRecord(entry);
    rideRecords.push_back(std::move(entry));
}

void RideEngine::updateCadenceAlert()
{
    const ScheduleSegment* segment = rideSchedule.segment(rideState.elapsed);
    const std::optional<int> target = segment ? segment->cadence : std::nullopt;
    if (!target) {
        if (targetCadence)
            targetCadence.reset();
        resetCadenceAlert();
        return;
    }
    if (targetCadence != target) {
        // A new target starts a new count.
        targetCadence = target;
        resetCadenceAlert();
    }
    const std::optional<double> cadence = rideState.latest ? rideState.latest->cadenceRPM : std::nullopt;
    // Around a target of 90, 95 is fine and 96 counts. No cadence and 0 also clear the count, so
    // the alert needs three off-target seconds in a row.
    if (!cadence || *cadence == 0.0 || std::abs(*cadence - static_cast<double>(*target)) <= 5.0) {
        resetCadenceAlert();
        return;
    }
    ++cadenceDriftCount;
    rideState.cadenceAlert = cadenceDriftCount >= 3;
}

void RideEngine::resetCadenceAlert()
{
    cadenceDriftCount = 0;
    rideState.cadenceAlert = false;
}

} // namespace tarvik
