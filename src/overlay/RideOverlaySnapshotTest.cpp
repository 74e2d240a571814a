/*
 * Drives the snapshot builder with hand-made rides and checks the resulting fields and texts, then
 * tests the snapshot's own methods on directly filled values. Most builder tests start from
 * riding(), which places a rider on the three-step plan at an FTP of 200, and then change the one
 * thing under test. Since riding() works out the target from the plan, a test that alters the plan
 * or the kind of ride has to reset or replace the target itself. Times and watts in the expected
 * texts follow from that plan.
 */
#include "overlay/RideOverlaySnapshot.h"
#include "overlay/RideOverlaySnapshotBuilder.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const std::string dash = "\u2014";

// Warm-up 0–300 s at 50–75 %, a 600 s block at 100 %, cool-down 900–1200 s at 60–40 %.
WorkoutSchedule threeSteps()
{
    WorkoutSchedule schedule;
    schedule.segments = {
        {0, 300, 0.5, 0.75, "Warm up", ScheduleSegment::Kind::warmup, std::nullopt},
        {300, 900, 1.0, 1.0, "Threshold", ScheduleSegment::Kind::steady, std::nullopt},
        {900, 1200, 0.6, 0.4, "Cool down", ScheduleSegment::Kind::cooldown, std::nullopt},
    };
    schedule.total = 1200;
    // Two cues two seconds apart, so that at 405 s both lie within the six-second window and the
    // choice between them is tested.
    schedule.cues = {{400, "Settle in"}, {402, "Relax your shoulders"}};
    return schedule;
}

TrainerSample sample(std::optional<int> watts, std::optional<int> bpm, std::optional<double> rpm)
{
    TrainerSample s;
    s.powerWatts = watts;
    s.heartRateBPM = bpm;
    s.cadenceRPM = rpm;
    return s;
}

// Sets ridden equal to elapsed, as in a ride without skips. The trainer sample may be absent,
// which stands for a ride with no reading yet.
RideOverlaySnapshotBuilder::Ride riding(double elapsed, std::optional<TrainerSample> latest)
{
    RideOverlaySnapshotBuilder::Ride ride;
    ride.active = true;
    RideState state;
    state.elapsed = elapsed;
    state.ridden = elapsed;
    state.total = 1200;
    state.latest = latest;
    ride.plan = RidePlanReadout {threeSteps(), 200, 1.0, false};
    // On a ramp the target lies between the step's ends: at 1000 s the cool-down is a third of the
    // way from 60 % to 40 %, so 53.3 % of 200 W gives 107.
    state.targetWatts = ride.plan->targetWatts(elapsed);
    ride.state = state;
    ride.workoutName = "Sweet spot";
    return ride;
}

// One row of the table: a ride and the texts it must give. An empty cue or next means the snapshot
// must have none, while a missing heart rate or cadence is expected as a dash.
struct Case {
    const char* name;
    RideOverlaySnapshotBuilder::Ride ride;
    std::string powerSpoken;
    std::string statusTitle;
    std::string interval;
    std::string timerSpoken;
    std::optional<std::string> cue;
    std::string heartRate;
    std::string cadence;
    std::optional<std::string> next;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    // ERG: power against the plan's target, the next step ahead.
    all.push_back({"erg", riding(405, sample(212, 141, 89.6)), "Power, 212 of 200 watts", "Riding at 212 W", "Threshold",
                   "Step remaining, 8:15", "Relax your shoulders", "141", "90", "120 W"});
    // Simulation: no target, so no "of".
    auto simulation = riding(100, sample(180, std::nullopt, 80.0));
    simulation.isSimulation = true;
    // riding() has already filled in a target from the plan, so it must be removed for the spoken
    // power to drop its "of".
    simulation.state->targetWatts.reset();
    all.push_back({"simulation", simulation, "Power, 180 watts", "Riding at 180 W", "Warm up", "Step remaining, 3:20",
                   std::nullopt, dash, "80", "200 W"});
    // Free ride: open-ended, no steps; the clock counts up and the interval is the ride itself.
    auto free = riding(65, sample(150, 120, 70.0));
    // The schedule is empty, so no step covers 65 s and the interval falls back to "Workout", with
    // no next step.
    free.plan = RidePlanReadout {WorkoutSchedule(), 200, 1.0, true};
    free.state->isOpenEnded = true;
    free.state->total = 0;
    free.state->targetWatts.reset();
    all.push_back({"free ride", free, "Power, 150 watts", "Riding at 150 W", "Workout", "Elapsed, 1:05", std::nullopt,
                   "120", "70", std::nullopt});
    // Paused: the status words, the readings stay.
    auto paused = riding(1000, sample(0, 130, 0.0));
    // At 1000 s the last step has 200 s to go, hence 3:20, and nothing follows it. A power and
    // cadence of 0 are real readings and show as "0", not as a dash.
    paused.state->isPaused = true;
    all.push_back({"paused", paused, "Power, 0 of 107 watts", "Ride paused", "Cool down", "Step remaining, 3:20",
                   std::nullopt, "130", "0", std::nullopt});
    // No trainer: every reading is gone and the status says why.
    auto dropped = riding(405, sample(212, 141, 89.6));
    // The sample stays in place, so the dashes prove that the flag alone hides the readings.
    // Target, step and cue still come through.
    dropped.trainerDropped = true;
    all.push_back({"no trainer", dropped, "Power, " + dash + " of 200 watts", "Trainer disconnected", "Threshold",
                   "Step remaining, 8:15", "Relax your shoulders", dash, dash, "120 W"});
    return all;
}

TEST(RideOverlaySnapshot, ShowsWhatEachKindOfRideGives)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto s = RideOverlaySnapshotBuilder::snapshot(c.ride);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->name, "Sweet spot");
        EXPECT_EQ(s->powerSpoken(), c.powerSpoken);
        EXPECT_EQ(s->statusTitle(), c.statusTitle);
        EXPECT_EQ(s->interval, c.interval);
        EXPECT_EQ(s->timerSpoken(), c.timerSpoken);
        EXPECT_EQ(s->cue, c.cue);
        EXPECT_EQ(RideOverlaySnapshot::valueText(s->heartRate), c.heartRate);
        EXPECT_EQ(RideOverlaySnapshot::valueText(s->cadence), c.cadence);
        // The next step is compared by its target label: 60 % of 200 W is "120 W" for the
        // cool-down. Without a next step, both sides are empty.
        EXPECT_EQ(s->next ? std::optional(s->next->targetLabel()) : std::nullopt, c.next);
    }
}

TEST(RideOverlaySnapshot, AfterASkipTheStepFollowsThePlanAndTheClockTheRiddenTime)
{
    // 130 s ridden, the warm-up skipped: the plan stands 10 s into the threshold step.
    auto skipped = riding(310, sample(200, 140, 90.0));
    // Only the ridden time is changed. The time left still follows the plan: 1200 - 310 = 890 s,
    // or 14:50.
    skipped.state->ridden = 130;
    const auto s = RideOverlaySnapshotBuilder::snapshot(skipped);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->stepIndex, 2);
    EXPECT_EQ(s->elapsed, 310);
    EXPECT_EQ(s->ridden, 130);
    EXPECT_EQ(s->rideLeftText(), "14:50 left");
}

// Each ride lacks exactly one of the four things the builder requires, so dropping any one of its
// checks makes a case fail.
TEST(RideOverlaySnapshot, NoSnapshotWithoutAnActiveWorkoutRide)
{
    auto idle = riding(10, sample(100, 100, 90.0));
    idle.active = false;
    auto noState = riding(10, std::nullopt);
    noState.state.reset();
    auto noWorkout = riding(10, std::nullopt);
    noWorkout.workoutName.reset();
    auto noEngine = riding(10, std::nullopt);
    noEngine.plan.reset();
    for (const auto& ride : {idle, noState, noWorkout, noEngine})
        EXPECT_FALSE(RideOverlaySnapshotBuilder::snapshot(ride));
}

TEST(RideOverlaySnapshot, StepsZonesAndProfileFollowThePlan)
{
    // At 410 s the rider is in the second of three steps, and 1200 - 410 = 790 s gives the 13:10
    // left.
    const auto s = *RideOverlaySnapshotBuilder::snapshot(riding(410, sample(212, 141, 89.6)));
    EXPECT_EQ(s.stepIndex, 2);
    EXPECT_EQ(s.stepCount, 3);
    EXPECT_EQ(s.stepDuration, 600);
    EXPECT_EQ(s.targetPercent, 100);
    EXPECT_EQ(s.zone, 3); // 200 W at an FTP of 200: the fourth default zone
    ASSERT_TRUE(s.next);
    EXPECT_EQ(s.next->label, "Cool down");
    EXPECT_EQ(s.next->percent, 60);
    EXPECT_EQ(s.next->duration, 300);
    ASSERT_EQ(s.profile.size(), 3u);
    // The bar keeps the step's two FTP fractions as they are, without scaling them to watts.
    EXPECT_EQ(s.profile[0], (RideOverlaySnapshot::Bar {0, 300, 0.5, 0.75, 1}));
    EXPECT_DOUBLE_EQ(s.progress, 410.0 / 1200.0);
    EXPECT_EQ(s.stepCountSpoken(), "Step 2 of 3");
    EXPECT_EQ(s.rideLeftText(), "13:10 left");
    EXPECT_EQ(s.rideLeftSpoken(), "Ride time left, 13:10");

    const auto last = *RideOverlaySnapshotBuilder::snapshot(riding(1000, std::nullopt));
    EXPECT_FALSE(last.next);
    // With neither a sample nor records, power is absent rather than 0.
    EXPECT_FALSE(last.power);
}

TEST(RideOverlaySnapshot, OutsideEveryStepTheRideItselfCounts)
{
    // 1200 s is the exact end of the last step, and a step does not include its end. The label,
    // duration and remaining time therefore come from the ride as a whole, and the step number
    // falls back to 1.
    auto past = riding(1200, sample(100, 100, 90.0));
    const auto s = *RideOverlaySnapshotBuilder::snapshot(past);
    EXPECT_EQ(s.interval, "Workout");
    EXPECT_EQ(s.stepIndex, 1);
    EXPECT_EQ(s.stepDuration, 1200);
    EXPECT_EQ(s.remaining, 0);
    EXPECT_FALSE(s.zone);
    EXPECT_FALSE(s.next);
}

TEST(RideOverlaySnapshot, OpenEndedTotalIsTheNextHalfHourAMinuteAhead)
{
    for (const auto& [elapsed, total] : std::vector<std::pair<double, double>> {{0, 1800}, {1740, 1800}, {1741, 3600}, {3540, 3600}}) {
        auto free = riding(elapsed, std::nullopt);
        // The plan still has its three steps here, so the empty profile below comes from the
        // open-ended flag and not from an empty schedule.
        free.plan = RidePlanReadout {threeSteps(), 200, 1.0, true};
        free.state->isOpenEnded = true;
        const auto s = *RideOverlaySnapshotBuilder::snapshot(free);
        EXPECT_EQ(s.total, total) << elapsed;
        EXPECT_TRUE(s.profile.empty());
    }
}

TEST(RideOverlaySnapshot, ThinFtpCountsAsOneWatt)
{
    auto ride = riding(410, std::nullopt);
    ride.plan->ftp = 0;
    // The target was computed at an FTP of 200 before the FTP was set to 0, so it is set again to
    // a known value. Divided by 1, 150 W becomes 15000 %.
    ride.state->targetWatts = 150;
    const auto s = *RideOverlaySnapshotBuilder::snapshot(ride);
    EXPECT_EQ(s.ftp, 1);
    EXPECT_EQ(s.targetPercent, 15000);
}

TEST(RideOverlaySnapshot, PowerIsTheThreeSecondMean)
{
    // The live sample of 300 W differs from all the records, so a result of 130 shows that the
    // last three records are averaged and the live value does not enter.
    auto ride = riding(410, sample(300, std::nullopt, std::nullopt));
    std::vector<RideRecord> records;
    for (int i = 0; i < 5; ++i) {
        RideRecord r;
        r.timestamp = Date(100.0 + i);
        r.elapsed = 405 + i;
        r.sample.powerWatts = 100 + 10 * i; // the last three: 120, 130, 140
        records.push_back(r);
    }
    ride.records = std::make_shared<const std::vector<RideRecord>>(records);
    EXPECT_EQ(RideOverlaySnapshotBuilder::snapshot(ride)->power, 130);
}

TEST(RideOverlaySnapshot, TheRampTestsClosingWordsReplaceTheCue)
{
    auto ride = riding(403, std::nullopt);
    // At 403 s the cues at 400 and 402 are both still current, so the closing words have to
    // displace a real cue.
    ride.state->rampTestEnding = RampTest::Ending {400, std::nullopt};
    EXPECT_EQ(RideOverlaySnapshotBuilder::snapshot(ride)->cue, "Ramp test done. Spin easy to cool down.");
}

TEST(RideOverlaySnapshot, AnnouncesStatusThenWarningThenCue)
{
    RideOverlaySnapshot before;
    RideOverlaySnapshot after = before;
    EXPECT_FALSE(after.announcement(before));
    after.paused = true;
    EXPECT_EQ(after.announcement(before), "Ride paused");
    // The comparison has a direction: seen from the paused snapshot, the unpaused one is a change
    // too and announces the ride as running.
    EXPECT_EQ(before.announcement(after), "Ride in progress");
    // Still paused as well, so this also checks that a lost trainer is named before a pause.
    after.disconnected = true;
    EXPECT_EQ(after.announcement(before), "Trainer disconnected");

    RideOverlaySnapshot warned = before;
    warned.warning = "The trainer stopped answering";
    warned.cue = "Spin up";
    EXPECT_EQ(warned.announcement(before), "The trainer stopped answering");
    // Keeps the same warning, which is no longer news, so only the changed cue is announced.
    RideOverlaySnapshot cued = warned;
    cued.cue = "Hold it";
    EXPECT_EQ(cued.announcement(warned), "Hold it");
    EXPECT_FALSE(cued.announcement(cued));
}

TEST(RideOverlaySnapshot, ChartCeilingNeverBelowOnePointThree)
{
    RideOverlaySnapshot s;
    s.ftp = 200;
    EXPECT_DOUBLE_EQ(s.chartCeiling(0), 1.3);
    EXPECT_DOUBLE_EQ(s.chartCeiling(300), 300.0 / 200.0 * 1.06);
    s.profile = {{0, 60, 1.5, 1.8, std::nullopt}, {60, 120, std::nullopt, std::nullopt, std::nullopt}};
    // 100 W at an FTP of 200 reaches only 0.53, so the bar's higher end sets the limit. The second
    // bar has no powers and counts as 0.
    EXPECT_DOUBLE_EQ(s.chartCeiling(100), 1.8);
    s.ftp = 0;
    EXPECT_DOUBLE_EQ(s.chartCeiling(2), 2.12);
}

TEST(RideOverlaySnapshot, SpokenSensorsAndTargets)
{
    EXPECT_EQ(RideOverlaySnapshot::sensorSpoken(VelmoraMetricKind::heartRate, 140), "Heart rate, 140 bpm");
    EXPECT_EQ(RideOverlaySnapshot::sensorSpoken(VelmoraMetricKind::power, std::nullopt), "Power, " + dash + " W");
    EXPECT_EQ(RideOverlaySnapshot::sensorSpoken(VelmoraMetricKind::duration, 5), "Duration, 5 ");
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ((RideOverlaySnapshot::Step {"x", std::nullopt, std::nullopt, 60, std::nullopt}.targetLabel()), "Free ride");
}

TEST(RideOverlaySnapshot, EqualRecordsCompareEqualWhateverTheirHolder)
{
    RideOverlaySnapshot a;
    RideOverlaySnapshot b;
    RideRecord r;
    r.elapsed = 1;
    a.records = std::make_shared<const std::vector<RideRecord>>(std::vector {r});
    b.records = std::make_shared<const std::vector<RideRecord>>(std::vector {r});
    // The two lists are separate allocations with the same rows, so equality must look at the
    // contents and not only at whether the holder is shared.
    EXPECT_TRUE(a == b);
    r.elapsed = 2;
    b.records = std::make_shared<const std::vector<RideRecord>>(std::vector {r});
    EXPECT_FALSE(a == b);
}

} // namespace
} // namespace tarvik
