/*
 * Simulates the rider on the warm-up course in steps of one second. Each tick ages the trainer
 * sample, turns its power into speed and distance under the course's grade and corner limits, and
 * then updates the motion and the sample, signalling what differs from before. The physics counts
 * the total distance over all laps; startRide reduces the place shown to a lap distance and keeps
 * the laps already ridden apart.
 */
#include "onboarding/OnboardingRoller.h"

#include "foundation/FailureNote.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

constexpr double stalePowerSeconds = 5;

// Power measured 5 s ago or more is 0 W; cadence and heart rate that old are missing.
TrainerSample aged(TrainerSample sample, Date now)
{
    // A value without a measuring time never counts as stale, and one measured exactly 5 s ago
    // does.
    const auto stale = [now](const std::optional<Date>& at) { return at && now.secondsSince(*at) >= stalePowerSeconds; };
    if (stale(sample.powerMeasuredAt))
        sample.powerWatts = 0;
    if (stale(sample.cadenceMeasuredAt))
        sample.cadenceRPM.reset();
    if (stale(sample.heartRateMeasuredAt))
        sample.heartRateBPM.reset();
    return sample;
}

} // namespace

std::unique_ptr<OnboardingRoller> OnboardingRoller::make(double riderWeightKG, std::shared_ptr<const Clock> clock,
                                                         const std::filesystem::path& resources)
{
    // A course that fails to load is noted and becomes a null result, so callers must check for
    // it.
    try {
        return std::make_unique<OnboardingRoller>(RouteCatalog::load(courseID, resources), riderWeightKG, std::move(clock));
    } catch (const std::exception&) {
        FailureNote::caught("load onboarding course");
        return nullptr;
    }
}

// The corner limits are built from the stored course because the parameter has been moved from.
// This relies on course being declared before corners.
OnboardingRoller::OnboardingRoller(Route route, double riderWeightKG, std::shared_ptr<const Clock> clock)
    : course(std::move(route)), corners(course), clock(std::move(clock))
{
    rider.model = VirtualSpeedEstimator::forRider(riderWeightKG);
    currentMotion.paused = true;
}

void OnboardingRoller::setRiderWeight(double kg)
{
    const RidePhysics before = rider;
    rider.model = VirtualSpeedEstimator::forRider(kg);
    rider.speedMPS = std::max(rider.speedMPS, 0.0);
    rider.distanceMeters = std::max(rider.distanceMeters, 0.0);
    if (!(before == rider))
        emit physicsChanged();
}

double OnboardingRoller::limitAt(double distance) const
{
    const double length = corners.lengthMeters;
    const auto& limits = corners.limits;
    // Interpolation needs a positive length and at least two limits; otherwise the general ceiling
    // applies.
    if (!(length > 0) || limits.size() < 2)
        return CornerSpeed::ceilingMPS;
    double p = std::max(distance, 0.0);
    // A loop wraps the total distance, a one-way course stops at its end: 2340 m on a 1000 m loop
    // becomes 340 m.
    p = corners.loop ? p - length * std::floor(p / length) : std::min(p, length);
    const auto n = limits.size();
    const double x = p / length * static_cast<double>(n - 1);
    // With 11 limits, 340 m of 1000 m gives x = 3.4, four tenths of the way from limit 3 to limit
    // 4. The cap at n - 2 keeps i + 1 in range at the very end of the course.
    const std::size_t i = std::min(n - 2, static_cast<std::size_t>(x));
    return limits[i] + (x - static_cast<double>(i)) * (limits[i + 1] - limits[i]);
}

void OnboardingRoller::tick(const TrainerSample& sample, bool connected)
{
    const Date now = clock->now();
    TrainerSample copy = aged(sample, now);
    const double power = connected ? std::max(0, copy.powerWatts.value_or(0)) : 0.0;

    const RidePhysics before = rider;
    rider.advanceAlong(
        power, 1.0, [this](double s) { return course.position(std::max(s, 0.0), false).grade; },
        [this](double s) { return limitAt(s); });
    if (!(before == rider))
        emit physicsChanged();

    RideMotion motion = currentMotion;
    // Moves the shown distance towards the new one over time, so it can differ from the physics
    // between ticks.
    RideTween::retarget(motion.distance, rider.distanceMeters, snapMeters, now);
    motion.paused = rider.speedMPS < 0.3;
    if (!(motion == currentMotion)) {
        currentMotion = motion;
        emit motionChanged();
    }

    std::optional<TrainerSample> next;
    if (connected) {
        // The simulated speed replaces the one the trainer reported, so the published sample
        // agrees with the avatar.
        copy.speedKPH = rider.speedMPS * 3.6;
        next = copy;
    }
    if (next != lastSample) {
        lastSample = std::move(next);
        emit sampleChanged();
    }
}

OnboardingRoller::HandOver OnboardingRoller::startRide()
{
    const Date now = clock->now();
    // Starts from the place on screen, so the ride does not jump. At 2340 m and 10 m/s, one second
    // ahead is 2350 m: 350 m into the lap, with 2000 m kept as laps.
    const double shown = currentMotion.distance ? currentMotion.distance->value(now) : rider.distanceMeters;
    const double ahead = shown + rider.speedMPS * 1.0;
    const RoutePosition position = course.position(ahead, false);
    laps = ahead - position.lapDistanceMeters;
    return HandOver {position.lapDistanceMeters, rider.speedMPS};
}

void OnboardingRoller::place(double meters, double speedMPS)
{
    rider.distanceMeters = std::max(meters, 0.0);
    rider.speedMPS = std::max(speedMPS, 0.0);
    // Without a tween, startRide falls back to the physics distance just set.
    currentMotion.distance.reset();
    emit physicsChanged();
}

int OnboardingRoller::cadenceRPM() const
{
    return lastSample && lastSample->cadenceRPM ? static_cast<int>(std::lround(*lastSample->cadenceRPM)) : 0;
}

} // namespace tarvik
