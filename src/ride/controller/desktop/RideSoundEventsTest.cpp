/*
 * Checks which sounds lie between two successive ride states, using a two-minute plan of two 60 s
 * intervals. Small builders make the states and the plan, a table of cases holds one transition
 * each, and a second test covers the drop to an easier interval. Expected lists are compared in
 * full, so order and extra sounds count too.
 */
#include "ride/controller/desktop/RideSoundEvents.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Equal powers make a steady segment, different ones a ramp, and no power a free ride.
ScheduleSegment segment(double start, double end, std::optional<double> from, std::optional<double> to)
{
    ScheduleSegment made;
    made.start = start;
    made.end = end;
    made.startPowerFTP = from;
    made.endPowerFTP = to;
    return made;
}

// 0–60 s at 0.60, then a second interval from 60 s to 120 s, with cues where a case puts them.
WorkoutSchedule twoIntervals(std::optional<double> second, std::vector<double> cues = {})
{
    WorkoutSchedule schedule;
    schedule.segments = {segment(0, 60, 0.60, 0.60), segment(60, 120, second, second)};
    schedule.total = 120;
    for (double time : cues)
        schedule.cues.push_back({time, "cue"});
    return schedule;
}

// A running ride at the given second; the other builders start from it and change only what their
// case is about.
RideState at(double elapsed)
{
    RideState state;
    state.elapsed = elapsed;
    state.total = 120;
    state.hasStarted = true;
    return state;
}

RideState paused(double elapsed, bool automatic = false)
{
    RideState state = at(elapsed);
    state.isPaused = true;
    state.isAutoPaused = automatic;
    return state;
}

// Only an elapsed time that has reached the total of 120 counts as ridden to the end, so
// completed(30) stands for a ride stopped early.
RideState completed(double elapsed)
{
    RideState state = at(elapsed);
    state.isComplete = true;
    return state;
}

RideState inGear(double elapsed, int gear)
{
    RideState state = at(elapsed);
    state.gear = gear;
    return state;
}

// Each case carries its own schedule, since the interval and cue cases need plans that differ from
// the plain one.
struct Case {
    const char* name;
    std::optional<RideState> from;
    std::optional<RideState> to;
    WorkoutSchedule schedule;
    std::vector<RideSound> expected;
};

using S = RideSound;

TEST(RideSoundEvents, SoundsOfTwoSuccessiveStates)
{
    // Both intervals at 0.60, so a case using this plan can't sound harder or easier.
    const WorkoutSchedule plain = twoIntervals(0.60);
    RideState biased = at(11);
    biased.intensityBias = 1.05;
    // Changes pause and gear in the same step, to show that both sound and that the pause comes
    // first.
    RideState pausedInGear = paused(11);
    pausedInGear.gear = 15;

    // The second interval decides its sound by the distance from 0.60: 0.604 is only 0.004 away
    // and stays a plain start, 0.61 is 0.01 away and is harder, and a free ride has no target to
    // compare. Cues count in the span after the old elapsed time up to and including the new one.
    // A cue at 20 is thus left out of the step from 20 to 21, while one at 21 is in it, and no cue
    // is sounded twice by successive steps.
    const Case cases[] = {
        {"no new state", at(10), std::nullopt, plain, {}},
        {"first publication starts", std::nullopt, at(0), plain, {S::start}},
        {"complete after nothing is silent", std::nullopt, completed(120), plain, {}},
        {"a ride after a finished one starts", completed(120), at(0), plain, {S::start}},
        {"complete after complete is silent", completed(120), completed(120), plain, {}},
        {"ridden to the end finishes", at(119.5), completed(120), plain, {S::finish}},
        {"stopped early finishes silently", at(30), completed(30), plain, {}},
        {"manual pause", at(10), paused(10), plain, {S::pause}},
        {"resume from a manual pause starts", paused(10), at(10.5), plain, {S::start}},
        {"automatic pause is silent", at(10), paused(10, true), plain, {}},
        {"end of an automatic pause is silent", paused(10, true), at(10.5), plain, {}},
        {"pause then shift in one second", at(10), pausedInGear, plain, {S::pause, S::shift}},
        {"gear change", at(10), inGear(11, 15), plain, {S::shift}},
        {"intensity change", at(10), biased, plain, {S::shift}},
        {"countdown before an interval", at(56.5), at(57.5), plain, {S::countdown}},
        {"change of not more than 0.005", at(59.5), at(60.5), twoIntervals(0.604), {S::intervalStart}},
        {"harder interval", at(59.5), at(60.5), twoIntervals(0.61), {S::intervalHarder}},
        {"into a free ride", at(59.5), at(60.5), twoIntervals(std::nullopt), {S::intervalStart}},
        {"two cues sound once", at(20), at(21), twoIntervals(0.60, {20.2, 20.8}), {S::cue}},
        {"cue at the old elapsed is not sounded", at(20), at(21), twoIntervals(0.60, {20}), {}},
        {"cue at the new elapsed is sounded", at(20), at(21), twoIntervals(0.60, {21}), {S::cue}},
        {"cue gives way to a pause", at(20), paused(21), twoIntervals(0.60, {21}), {S::pause}},
        {"nothing happens", at(20), at(21), plain, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RideSoundEvents::events(c.from, c.to, c.schedule), c.expected) << c.name;
}

TEST(RideSoundEvents, EasierIntervalComparesWithTheTargetBeforeTheBoundary)
{
    WorkoutSchedule schedule;
    // A step down of 0.01, twice the 0.005 that still passes as the same target.
    schedule.segments = {segment(0, 60, 0.61, 0.61), segment(60, 120, 0.60, 0.60)};
    schedule.total = 120;
    EXPECT_EQ(RideSoundEvents::events(at(59.5), at(60.5), schedule), std::vector {RideSound::intervalEasier});

    // A ramp up to 0.70 into a steady 0.65: the target where the old second lay counts.
    schedule.segments = {segment(0, 60, 0.50, 0.70), segment(60, 120, 0.65, 0.65)};
    // At 59.5 s the ramp has reached about 0.698, so 0.65 is easier. Measured against the ramp's
    // start of 0.50 it would wrongly sound harder.
    EXPECT_EQ(RideSoundEvents::events(at(59.5), at(60.5), schedule), std::vector {RideSound::intervalEasier});
}

} // namespace
} // namespace tarvik
