/*
 * Puts an engine back to where a saved ride stood. Plan time is settled first, then the rider's
 * place on the course, from the best source available: a saved distance, the last record, or a
 * replay of the recorded power. The shadow rider is copied only after that, so both start from the
 * same place and speed. Live readings, counters and remembered trainer commands are then cleared
 * before emit is called, and a completed ride is left untouched.
 */
#include "ride/engine/RideEngine.h"

#include <algorithm>

namespace tarvik {

void RideEngine::restore(std::vector<RideRecord> records, double elapsed, double intensityBias, bool paused,
                         bool ergEnabled, std::optional<double> routeDistanceMeters, std::optional<double> routeSpeedMPS,
                         std::optional<double> routeStartMeters, std::vector<PlanSkip> planJumps)
{
    if (rideState.isComplete)
        return;
    rideRecords = std::move(records);
    skips = std::move(planJumps);
    rideState.hasStarted = elapsed > 0.0 || !rideRecords.empty();
    // A heart rate of zero does not count as seen; otherwise such records would silence the
    // reminder for a monitor that delivers nothing.
    sawHeartRate = std::any_of(rideRecords.begin(), rideRecords.end(), [](const RideRecord& entry) {
        return entry.sample.heartRateBPM && *entry.sample.heartRateBPM > 0;
    });

    // The records count ride time; the plan stands where it was, skips included.
    const double ridden = rideRecords.empty() ? 0.0 : rideRecords.back().elapsed;
    rideState.ridden = ridden >= 0.0 ? ridden : 0.0;
    double counted = ridden;
    // The later of the two times wins, then the plan length caps it: 500 saved, 510 recorded and a
    // total of 480 give 480.
    if (elapsed > counted)
        counted = elapsed;
    // Written as a negation so that NaN ends up as zero too, like a negative time.
    if (!(counted >= 0.0))
        counted = 0.0;
    if (counted > rideState.total)
        counted = rideState.total;
    rideState.elapsed = counted;

    if (course) {
        const std::optional<RouteSample> lastPlace = rideRecords.empty() ? std::nullopt : rideRecords.back().route;
        if (routeDistanceMeters) {
            const double speed = routeSpeedMPS && *routeSpeedMPS >= 0.0 ? *routeSpeedMPS : 0.0;
            double distance = *routeDistanceMeters;
            // The saved distance may lag behind the records, so 120 saved with a last record at
            // 150 resumes at 150.
            if (lastPlace && lastPlace->distanceMeters > distance)
                distance = lastPlace->distanceMeters;
            rider.distanceMeters = distance;
            // A rider held behind the start stands there.
            rider.speedMPS = distance < 0.0 ? 0.0 : speed;
        } else if (lastPlace) {
            const double speed = rideRecords.back().sample.speedKPH.value_or(0.0) / 3.6;
            rider.speedMPS = speed >= 0.0 ? speed : 0.0;
            rider.distanceMeters = lastPlace->distanceMeters >= 0.0 ? lastPlace->distanceMeters : 0.0;
        } else {
            // Ride the recorded power again; hill feel, band and shadow rider take no part.
            rider.distanceMeters = 0.0;
            rider.speedMPS = 0.0;
            for (const RideRecord& entry : rideRecords)
                rideCourse(rider, static_cast<double>(entry.sample.powerWatts.value_or(0)));
        }
        rideState.route = course->position(rider.distanceMeters, true);

        if (routeStartMeters) {
            rideState.routeStartMeters = *routeStartMeters;
        } else if (!rideRecords.empty() && rideRecords.front().route && rideRecords.front().sample.speedKPH) {
            // The first record is taken as one second into the ride: 100 m at 36 km/h means a
            // start at 90 m.
            const double start = rideRecords.front().route->distanceMeters - *rideRecords.front().sample.speedKPH / 3.6;
            rideState.routeStartMeters = start >= 0.0 ? start : 0.0;
        } else {
            rideState.routeStartMeters = 0.0;
        }
    }
    shadowRider = rider;

    rideState.latest.reset();
    lastSample.reset();
    powerOfSecond = {};

    const std::optional<int> base = rideState.powerTargetBaseWatts;
    // These limits keep base times bias between 50 and 1000 W. A base of 200 allows 0.25 to 5.0; a
    // missing or zero base would break the division, so fixed limits apply.
    const double low = base && *base >= 1 ? 50.0 / *base : 0.5;
    const double high = base && *base >= 1 ? 1000.0 / *base : 2.0;
    rideState.intensityBias = std::clamp(intensityBias, low, high);

    isPaused = paused;
    isAutoPaused = false;
    stoppedCount = 0;
    rampStopCount = 0;
    pedalCount = 0;
    rideState.ergEnabled = trainerService ? ergEnabled : false;

    // The first target after a relaunch is always sent.
    commandedGrade.reset();
    commandedWatts.reset();
    targetCadence.reset();
    resetCadenceAlert();
    emit(!isPaused);
}

} // namespace tarvik
