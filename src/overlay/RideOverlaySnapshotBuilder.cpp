/*
 * Builds one snapshot from the ride's state and plan without keeping anything between calls. The
 * place in the plan, state.elapsed, picks the current step, the next step and the cue, while the
 * latest sample and the records supply the readings. Fields that find no value keep the snapshot's
 * defaults. The records are stored in the snapshot early because the power smoothing further down
 * reads them from there.
 */
#include "overlay/RideOverlaySnapshotBuilder.h"

#include "ride/hud/DeskPowerSmoothings.h"
#include "training/RampTest.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

std::optional<int> percentOf(std::optional<int> watts, int divisor)
{
    if (!watts)
        return std::nullopt;
    // Rounds to a whole percent: 120 W at 200 is 60. The divisor must not be zero, which the
    // caller ensures by passing at least 1.
    return static_cast<int>(std::round(*watts / static_cast<double>(divisor) * 100.0));
}

} // namespace

std::optional<RideOverlaySnapshot> RideOverlaySnapshotBuilder::snapshot(const Ride& ride)
{
    if (!ride.active || !ride.state || !ride.workoutName || !ride.plan)
        return std::nullopt;
    const RideState& state = *ride.state;
    const RidePlanReadout& plan = *ride.plan;
    const TrainingZoneSet zones = ride.zones ? *ride.zones : TrainingZoneSet::power(plan.ftp, Date());
    const int divisor = std::max(plan.ftp, 1);
    const auto& steps = plan.schedule.segments;
    const double elapsed = state.elapsed;

    RideOverlaySnapshot s;
    s.name = *ride.workoutName;
    s.ftp = divisor;
    s.elapsed = elapsed;
    s.ridden = state.ridden;
    s.records = ride.records;

    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Steps are half-open, so at exactly 300 s a step of 0–300 is over and the one from 300 is
        // current. With no match, stepIndex stays 1 and next stays empty.
        if (steps[i].start <= elapsed && elapsed < steps[i].end) {
            s.stepIndex = static_cast<int>(i) + 1;
            if (i + 1 < steps.size()) {
                const ScheduleSegment& following = steps[i + 1];
                RideOverlaySnapshot::Step next;
                next.label = following.label;
                next.watts = plan.outlook(elapsed).nextTargetWatts;
                next.percent = percentOf(next.watts, divisor);
                next.duration = following.end - following.start;
                next.zone = plan.zone(following, zones);
                s.next = next;
            }
            break;
        }
    }

    // The latest cue of the last six seconds; the ramp test's closing words win over it.
    for (auto cue = plan.schedule.cues.rbegin(); cue != plan.schedule.cues.rend(); ++cue) {
        // The backward walk finds the latest cue only if the cues are in time order. With cues at
        // 400 and 402 both match at 405 s and the one at 402 is taken; at 408 s neither is left.
        if (cue->time <= elapsed && elapsed - cue->time < 6.0) {
            s.cue = cue->message;
            break;
        }
    }
    if (auto done = RampTest::doneCue(&state, ride.isSimulation))
        s.cue = done;

    const std::optional<TrainerSample>& latest = state.latest;
    // A dropped trainer leaves power, heart rate and cadence empty even if an old sample remains.
    // The target is set regardless.
    if (!ride.trainerDropped) {
        const std::optional<int> live = latest ? latest->powerWatts : std::nullopt;
        s.power = DeskPowerSmoothings::power(DeskPowerSmoothing::three, live, s.recordList());
        if (latest) {
            s.heartRate = latest->heartRateBPM;
            // Converting NaN or infinity to int is undefined, so such a cadence stays empty.
            if (latest->cadenceRPM && std::isfinite(*latest->cadenceRPM))
                s.cadence = static_cast<int>(std::round(*latest->cadenceRPM));
        }
    }
    s.target = state.targetWatts;
    s.targetPercent = percentOf(s.target, divisor);

    const ScheduleSegment* covering = plan.schedule.segment(elapsed);
    s.interval = covering ? covering->label : std::string("Workout");
    const double end = covering ? covering->end : state.total;
    s.remaining = std::max(end - elapsed, 0.0);
    // A total below one second, as in a free ride with total 0, is not divided by; elapsed itself
    // is clamped, so progress is full after one second.
    s.progress = state.total >= 1.0 ? std::clamp(elapsed / state.total, 0.0, 1.0) : std::clamp(elapsed, 0.0, 1.0);
    s.paused = state.isPaused;
    s.disconnected = ride.trainerDropped;
    s.warning = ride.runtimeError;
    s.openEnded = state.isOpenEnded;
    // Rounds one minute ahead up to a whole half hour: at 1740 s, 1800 / 1800 gives 1800, while at
    // 1741 s the quotient passes 1 and gives 3600.
    s.total = state.isOpenEnded ? std::max(std::ceil((elapsed + 60.0) / 1800.0) * 1800.0, 1800.0) : state.total;
    s.stepCount = std::max(static_cast<int>(steps.size()), 1);
    s.stepDuration = covering ? covering->end - covering->start : state.total;
    s.zone = covering ? plan.zone(*covering, zones) : std::nullopt;

    if (!state.isOpenEnded) {
        for (const ScheduleSegment& step : steps)
            s.profile.push_back({step.start, step.end, step.startPowerFTP, step.endPowerFTP, plan.zone(step, zones)});
    }
    return s;
}

} // namespace tarvik
