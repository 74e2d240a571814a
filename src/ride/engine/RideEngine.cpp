/*
 * Sets up a ride, takes in trainer samples, starts and ends control of the trainer, and publishes
 * the plan's values for the current second. Samples go through receive, which checks their times
 * before it updates the latest reading and the power sum of the second. start can subscribe
 * receive to the trainer's stream; finish cancels that and marks the ride complete, after which
 * receive and start return at once. invalidateTelemetry sets the moment before which receive
 * refuses samples.
 */
#include "ride/engine/RideEngine.h"

#include "foundation/Error.h"
#include "ride/engine/RidePlanReadout.h"
#include "training/PowerTarget.h"
#include "training/Workout.h"

#include <algorithm>

namespace tarvik {
namespace {

std::optional<RampTest> rampTestOf(const Workout& workout, const WorkoutSchedule& schedule)
{
    std::optional<RampTest> test = RampTest::fromWorkout(workout, schedule);
    // A test without a cooldown start counts as no test, so whenever `ramp` is set its
    // cooldownStart is set too.
    if (test && !test->cooldownStart)
        return std::nullopt;
    return test;
}

} // namespace

// Fields are initialised in the order the header declares them, and some read earlier ones:
// cornerSpeed reads course, rider reads riderModel and ramp reads rideSchedule. Reordering those
// declarations would read a field before it exists.
RideEngine::RideEngine(const Workout& workout, int ftp, TrainerService* trainer, double riderWeightKG,
                       std::optional<Route> route, ShiftDifficultyProvider shiftDifficulty, HillFeelProvider hillFeel,
                       std::optional<std::string> heartRateMonitor, const Clock& clock, RecordSink onRecord)
    : rideSchedule(workout), rideFTP(ftp), trainerService(trainer), riderModel(VirtualSpeedEstimator::forRider(riderWeightKG)), course(std::move(route)), cornerSpeed(course ? std::optional<CornerSpeed>(CornerSpeed(*course)) : std::nullopt), rider {riderModel, 0.0, 0.0}, shadowRider {riderModel, 0.0, 0.0}, shiftDifficulty(std::move(shiftDifficulty)), hillFeel(std::move(hillFeel)), heartRateMonitor(std::move(heartRateMonitor)), clock(clock), onRecord(std::move(onRecord)), ramp(rampTestOf(workout, rideSchedule))
{
    rideState.total = workout.totalDuration();
    rideState.isOpenEnded = workout.isOpenEnded();
    if (const std::optional<double> target = workout.powerTargetFTP())
        rideState.powerTargetBaseWatts = PowerTarget::watts(*target, ftp);
    rideState.hasTargets = std::any_of(rideSchedule.segments.begin(), rideSchedule.segments.end(),
                                       [](const ScheduleSegment& segment) { return segment.startPowerFTP.has_value(); });
    if (course)
        rideState.route = course->position(0.0, false);

    if (trainerService) {
        emit(true);
        trainerService->configureRider(riderModel.riderWeightKG, bikeWeightKG);
    } else {
        rideState.controlsTrainer = false;
        rideState.ergEnabled = false;
        emit(true);
    }
}

RideEngine::~RideEngine() = default;

void RideEngine::receive(const TrainerSample& sample, std::optional<Date> receivedAt)
{
    if (rideState.isComplete)
        return;
    const Date now = clock.now();
    const Date received = receivedAt.value_or(now);
    // Without a measurement time of its own, the power counts as measured on arrival.
    const Date measured = sample.powerMeasuredAt.value_or(received);

    const double age = now.secondsSince(received);
    // The negated range also refuses a NaN age; an age of exactly 5 s is already too old.
    if (!(age >= 0.0 && age < 5.0))
        return;
    // A sample that arrives after the invalidation can still carry an older power reading, so both
    // times are compared.
    if (invalidatedAt && (received < *invalidatedAt || measured < *invalidatedAt))
        return;
    if (lastSample && received < *lastSample)
        return;

    TrainerSample accepted = sample;
    // Only the power is dropped; the heart rate and the other values of the sample are still used.
    if (now.secondsSince(measured) >= 5.0 || measured > now)
        accepted.powerWatts.reset();
    accepted.powerMeasuredAt = measured;
    // Saves the speed the trainer reported before speedKPH is replaced by the virtual speed below.
    accepted.trainerSpeedKPH = sample.trainerSpeedKPH ? sample.trainerSpeedKPH : sample.speedKPH;
    // Without a course the speed follows from the power alone. On a course it is the rider's
    // physics speed, turned from m/s to km/h, and it is absent when there is no power.
    if (!course)
        accepted.speedKPH = riderModel.speedKPH(accepted.powerWatts);
    else if (accepted.powerWatts)
        accepted.speedKPH = rider.speedMPS * 3.6;
    else
        accepted.speedKPH.reset();

    rideState.latest = accepted;
    lastSample = received;

    if (sample.heartRateBPM && *sample.heartRateBPM > 0)
        sawHeartRate = true;

    if (accepted.powerWatts) {
        // A reading delivered again with its own measurement time is counted once.
        const bool counted = sample.powerMeasuredAt && powerOfSecond.measuredAt == measured;
        // A reading without its own measurement time is counted on each delivery, as nothing shows
        // that it is a repeat.
        if (!counted)
            powerOfSecond = {powerOfSecond.sum + *accepted.powerWatts, powerOfSecond.count + 1, measured};
    }
}

void RideEngine::start(bool subscribeToSamples)
{
    if (rideState.isComplete)
        return;
    // Cancelled before any trainer command, so a start that fails leaves the engine without a
    // subscription.
    sampleSubscription.cancel();
    try {
        if (isPaused) {
            if (trainerService)
                trainerService->pauseTraining();
        } else {
            if (trainerService)
                trainerService->resumeTraining();
            applyTarget(rideState.elapsed, false);
        }
    } catch (...) {
        if (trainerService) {
            // The inner try keeps a failed release from replacing the first exception, which the
            // bare throw below passes on.
            try {
                trainerService->endTraining();
            } catch (...) {
                // reported: the start failure is the one the caller needs.
            }
        }
        throw;
    }
    if (subscribeToSamples && trainerService) {
        sampleSubscription = trainerService->samples().subscribe(
            [this](const TrainerSample& sample) { receive(sample, clock.now()); });
    }
    emit(!isPaused);
}

void RideEngine::finish()
{
    if (trainerService) {
        try {
            trainerService->endTraining();
            // A confirmed release also clears an error left by an earlier command.
            controlError.reset();
        } catch (...) {
            // The failure is kept as text instead of thrown, so the steps below complete the ride
            // either way.
            controlError = "Ride ended, but trainer release was not confirmed: " + describe(std::current_exception());
        }
    }
    sampleSubscription.cancel();
    rideState.isComplete = true;
    isPaused = false;
    isAutoPaused = false;
    rideState.isPaused = false;
    rideState.isAutoPaused = false;
    rideState.isCoasting = false;
    // Cleared by hand, since emit would fill the target and the label from the plan again.
    rideState.targetWatts.reset();
    rideState.segmentLabel.reset();
}

void RideEngine::emit(bool coasting)
{
    // These fields are derived from the elapsed time, the intensity bias and the pause flags, so a
    // caller changes those before it calls emit.
    rideState.targetWatts = RidePlanReadout::targetWatts(rideSchedule, rideFTP, rideState.intensityBias, rideState.elapsed);
    if (const ScheduleSegment* segment = rideSchedule.segment(rideState.elapsed))
        rideState.segmentLabel = segment->label;
    else
        rideState.segmentLabel.reset();
    rideState.isPaused = isPaused;
    rideState.isAutoPaused = isAutoPaused;
    rideState.isCoasting = coasting;
    rideState.silentHeartRateMonitor = heartRateReminderDue() ? heartRateMonitor : std::nullopt;
}

void RideEngine::invalidateTelemetry()
{
    rideState.latest.reset();
    powerOfSecond = {};
    // Forgetting the last sample lifts the order check in receive; invalidatedAt takes over as the
    // lower limit.
    lastSample.reset();
    invalidatedAt = clock.now();
    resetCadenceAlert();
}

std::optional<double> RideEngine::routeDistanceMeters() const
{
    if (!course)
        return std::nullopt;
    return rider.distanceMeters;
}

std::optional<double> RideEngine::routeSpeedMPS() const
{
    if (!course)
        return std::nullopt;
    // The band's speed comes first, so the speed shown can differ from the one the physics holds.
    return bandSpeed.value_or(rider.speedMPS);
}

RideIntervalOutlook RideEngine::intervalOutlook() const
{
    if (rideState.isComplete)
        return RideIntervalOutlook::none();
    return RidePlanReadout::outlook(rideSchedule, rideFTP, rideState.intensityBias, rideState.elapsed);
}

std::string RideEngine::describe(std::exception_ptr error)
{
    // Rethrowing is the way to learn the type behind the pointer. It must hold an exception,
    // because rethrowing an empty pointer is undefined; finish passes the one it is handling.
    try {
        std::rethrow_exception(error);
    } catch (const Error& failure) {
        return failure.description();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "Unknown error";
    }
}

} // namespace tarvik
