/*
 * Checks step detection, heart rate recovery and the ride figures on synthetic rides, built second
 * by second from pairs of a length and the reading held for that long. The step tests call
 * RideStep directly and compare reduced shapes, while the analysis tests mostly go through the
 * constructor of RideAnalysis. Expected positions are seconds from the start of the ride, with the
 * end exclusive. Many cases come in pairs just inside and just outside a limit, so a moved
 * threshold fails one of them.
 */
#include "ride/analysis/RideAnalysis.h"

#include "ride/analysis/testing/RideTestRides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

using namespace test_rides;
using Kind = RideStep::Kind;

// The parts of a step that say what it is and where it lies. Watts and fade are left out, so the
// boundary tests do not depend on them.
struct Shape {
    Kind kind;
    std::optional<int> number;
    int start;
    int end;
    bool operator==(const Shape&) const = default;
};

// GoogleTest picks this up to print a Shape when a comparison fails. A step without a number
// prints as 0.
std::ostream& operator<<(std::ostream& out, const Shape& s)
{
    return out << toString(s.kind) << " " << s.number.value_or(0) << " [" << s.start << ", " << s.end << ")";
}

std::vector<Shape> shapes(const std::vector<RideStep>& steps)
{
    std::vector<Shape> out;
    for (const auto& s : steps)
        out.push_back({s.kind, s.number, s.start, s.end});
    return out;
}

std::vector<Shape> stepsOf(const std::vector<std::pair<int, Second>>& parts, int ftp)
{
    return shapes(RideStep::steps(ride(parts), ftp));
}

// A watts of 0 means the rider holds the target exactly, so this helper cannot describe a rider at
// 0 W under a positive target.
Second at(int target, int watts = 0) { return {.watts = watts ? watts : target, .bpm = 140, .cadence = 90, .target = target}; }

TEST(RideStepTest, WorkRunsNeedThirtySecondsAtSeventySixPercent)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, Second>> parts;
        int ftp;
        std::vector<Shape> expected;
    };
    // The limit at FTP 250 is 0.76 * 250 = 190 W, hence the pair of 189 and 190. Numbers count the
    // work steps alone; warm-up, recovery and cool-down have none. A ride without any work step
    // yields no steps at all, not even a warm-up.
    const std::vector<Case> cases {
        {"29 s is no interval", {{60, at(100)}, {29, at(300)}, {60, at(100)}}, 250, {}},
        {"30 s is one", {{60, at(100)}, {30, at(300)}, {60, at(100)}}, 250, {{Kind::warmUp, {}, 0, 60}, {Kind::work, 1, 60, 90}, {Kind::coolDown, {}, 90, 150}}},
        {"189 W at FTP 250 is too low", {{60, at(100)}, {60, at(189)}, {60, at(100)}}, 250, {}},
        {"190 W is 76 %", {{60, at(100)}, {60, at(190)}, {60, at(100)}}, 250, {{Kind::warmUp, {}, 0, 60}, {Kind::work, 1, 60, 120}, {Kind::coolDown, {}, 120, 180}}},
        {"a 2 % step joins", {{60, at(300)}, {60, at(306)}}, 300, {{Kind::work, 1, 0, 120}}},
        {"a 5 % step splits", {{60, at(300)}, {60, at(315)}}, 300, {{Kind::work, 1, 0, 60}, {Kind::work, 2, 60, 120}}},
        {"25 s of warm-up is no step", {{25, at(100)}, {60, at(300)}}, 250, {{Kind::work, 1, 25, 85}}},
        {"a 40 s gap at 50 % is a recovery", {{60, at(300)}, {40, at(150)}, {60, at(300)}}, 300, {{Kind::work, 1, 0, 60}, {Kind::recovery, {}, 60, 100}, {Kind::work, 2, 100, 160}}},
        {"a 25 s gap below 76 % gives two intervals without a recovery", {{60, at(300)}, {25, at(150)}, {60, at(300)}}, 300, {{Kind::work, 1, 0, 60}, {Kind::work, 2, 85, 145}}},
        {"no FTP, no steps", {{60, at(300)}}, 0, {}},
    };
    // The row name is streamed into the message because the failing line is the same for every
    // row; EXPECT lets the remaining rows run.
    for (const auto& c : cases)
        EXPECT_EQ(stepsOf(c.parts, c.ftp), c.expected) << c.name;
}

TEST(RideStepTest, GentleChangesBetweenHeldTargetsJoinOneInterval)
{
    // Two held targets 25 s apart, joined by targets rising 1 % a second above 76 % of the FTP.
    std::vector<RideRecord> r;
    hold(r, 60, at(100));
    hold(r, 60, at(250));
    double t = 250;
    // The target climbs from 250 to about 321 W in 25 s, and the next hold is at 324 W. The two
    // holds are far apart, but no single second jumps by much, so one interval runs from 60 to 60
    // + 60 + 25 + 60 = 205.
    for (int i = 0; i < 25; ++i) {
        t *= 1.01;
        hold(r, 1, at(static_cast<int>(std::round(t))));
    }
    hold(r, 60, at(static_cast<int>(std::round(t * 1.01))));
    hold(r, 60, at(100));
    EXPECT_EQ(shapes(RideStep::steps(r, 250)),
              (std::vector<Shape> {{Kind::warmUp, {}, 0, 60}, {Kind::work, 1, 60, 205}, {Kind::coolDown, {}, 205, 265}}));
}

TEST(RideStepTest, AfterTheLastIntervalAHeldPartIsARecoveryBeforeTheCoolDown)
{
    std::vector<std::pair<int, Second>> parts {{300, at(250)}, {300, at(100)}};
    std::vector<RideRecord> r = ride(parts);
    // The target sinks by 1 W every 10 s, from 95 down to 36 W. This slow slide is the cool-down,
    // which leaves the steady 300 s at 100 W before it as a recovery.
    for (int i = 0; i < 600; ++i)
        hold(r, 1, at(95 - i / 10));
    EXPECT_EQ(shapes(RideStep::steps(r, 250)),
              (std::vector<Shape> {{Kind::work, 1, 0, 300}, {Kind::recovery, {}, 300, 600}, {Kind::coolDown, {}, 600, 1200}}));
    // The ride ending 20 s after the held part: the whole rest is cool-down.
    r = ride({{300, at(250)}, {300, at(100)}, {20, at(90)}});
    EXPECT_EQ(shapes(RideStep::steps(r, 250)),
              (std::vector<Shape> {{Kind::work, 1, 0, 300}, {Kind::coolDown, {}, 300, 620}}));
}

TEST(RideStepTest, FadeOfTheLastQuarter)
{
    // Rides three quarters of the interval at 295 W and the rest at the late watts, all against a
    // 300 W target. The last part is found by subtraction so that lengths not divisible by four
    // still add up: 59 s becomes 44 + 15.
    const auto fadeOf = [](int late, int seconds = 240) {
        const auto r = ride({{seconds * 3 / 4, at(300, 295)}, {seconds - seconds * 3 / 4, at(300, late)}});
        return RideStep::steps(r, 250).at(0).fadeFraction;
    };
    ASSERT_TRUE(fadeOf(280));
    EXPECT_NEAR(*fadeOf(280), 280.0 / 300, 1e-12); // 0.933
    // 286 W is still 95.3 % of the target, which is no fade, while the 93.3 % above is one.
    EXPECT_FALSE(fadeOf(286));
    EXPECT_FALSE(fadeOf(200, 59)); // too short to fade
    const auto steps = RideStep::steps(ride({{180, at(300, 295)}, {60, at(300, 280)}}), 250);
    EXPECT_EQ(steps[0].targetFromWatts, 300);
    // The average covers the whole interval, fade included: (180 * 295 + 60 * 280) / 240.
    EXPECT_EQ(steps[0].averagePowerWatts, 291); // 291.25
    EXPECT_EQ(steps[0].title(), "Interval 1");
}

TEST(RideStepTest, TitlesOfTheKinds)
{
    RideStep step;
    step.kind = Kind::warmUp;
    EXPECT_EQ(step.title(), "Warm-up");
    step.kind = Kind::recovery;
    EXPECT_EQ(step.title(), "Recovery");
    step.kind = Kind::coolDown;
    EXPECT_EQ(step.title(), "Cool-down");
    step.kind = Kind::work;
    // This step was never given a number, and the title then shows 0.
    EXPECT_EQ(step.title(), "Interval 0");
}

TEST(RideAnalysisTest, EmptyRideHasOnlyAbsentFigures)
{
    const RideAnalysis a({}, 250, 70.0);
    RideAnalysis expected;
    // FTP and weight come from the caller and not from the records, so they are kept even for an
    // empty ride.
    expected.ftp = 250;
    expected.weightKG = 70.0;
    EXPECT_EQ(a, expected);
}

TEST(RideAnalysisTest, OneSecondRideAndRideWithoutPowerOrHeartRate)
{
    const RideAnalysis one(ride({{1, {.watts = 250, .bpm = 150, .cadence = 90}}}), 250, 70.0);
    EXPECT_EQ(one.averagePowerWatts, 250);
    EXPECT_EQ(one.normalizedPowerWatts, 250);
    // Riding exactly at the FTP is not above it. The result is 0 and not absent, because power and
    // FTP are both known.
    EXPECT_EQ(one.secondsAboveFTP, 0);
    // The shortest peak lasts 5 s and does not fit, whereas the curve already starts at 1 s.
    EXPECT_TRUE(one.peakEfforts.empty());
    EXPECT_EQ(one.powerCurve, (std::vector<RideCurvePoint> {{1, 250}}));
    EXPECT_FALSE(one.decoupling);
    EXPECT_TRUE(one.steps.empty());

    const RideAnalysis none(ride({{3000, {.cadence = 0}}}), 250, 70.0);
    EXPECT_FALSE(none.averagePowerWatts);
    EXPECT_FALSE(none.normalizedPowerWatts);
    EXPECT_FALSE(none.intensity);
    EXPECT_FALSE(none.secondsAboveFTP);
    EXPECT_FALSE(none.wattsPerKilo);
    EXPECT_FALSE(none.efficiencyFactor);
    EXPECT_FALSE(none.maxHeartRateBPM);
    // Zeros are left out of the average cadence, so nothing remains to average here, yet the
    // maximum and the coasting time still count them.
    EXPECT_FALSE(none.averageCadenceRPM);
    EXPECT_EQ(none.maxCadenceRPM, 0);
    EXPECT_EQ(none.coastingSeconds, 3000);
    EXPECT_TRUE(none.peakEfforts.empty());
    EXPECT_TRUE(none.powerCurve.empty());
}

TEST(RideAnalysisTest, FiguresOfASteadyRide)
{
    auto r = ride({{600, {.watts = 200, .bpm = 140, .cadence = 90}}, {600, {.watts = 300, .bpm = 150, .cadence = 0}}});
    const RideAnalysis a(r, 250, 80.0);
    EXPECT_EQ(a.averagePowerWatts, 250);
    // 600 s * 200 W + 600 s * 300 W = 300000 J.
    EXPECT_EQ(a.energyKilojoules, 300);
    EXPECT_EQ(a.secondsAboveFTP, 600);
    EXPECT_EQ(a.coastingSeconds, 600);
    EXPECT_EQ(a.averageCadenceRPM, 90);
    EXPECT_EQ(a.maxCadenceRPM, 90);
    EXPECT_EQ(a.wattsPerKilo, 250.0 / 80);
    EXPECT_EQ(a.maxHeartRateBPM, 150);
    ASSERT_TRUE(a.normalizedPowerWatts);
    EXPECT_EQ(a.intensity, *a.normalizedPowerWatts / 250.0);
    EXPECT_EQ(a.variabilityIndex, *a.normalizedPowerWatts / 250.0);
    // 145 is the mean of 140 and 150 bpm over two halves of equal length.
    EXPECT_EQ(a.efficiencyFactor, *a.normalizedPowerWatts / 145.0);
    // Eight of the nine durations fit into 1200 s; the hour does not.
    EXPECT_EQ(a.peakEfforts.size(), 8u);
    EXPECT_EQ(a.peakEfforts.back(), (RidePeakEffort {1200, 250, 0}));
    // Many 5 s windows reach 300 W, and the earliest begins where the second half does.
    EXPECT_EQ(a.peakEfforts.front(), (RidePeakEffort {5, 300, 600}));
    EXPECT_FALSE(a.ascentMeters);

    // FTP absent: no steps, intensity or seconds above FTP; the rest stays.
    const RideAnalysis noFTP(r, std::nullopt, std::nullopt);
    EXPECT_FALSE(noFTP.intensity);
    EXPECT_FALSE(noFTP.secondsAboveFTP);
    EXPECT_FALSE(noFTP.weightKG);
    EXPECT_EQ(noFTP.averagePowerWatts, 250);
    EXPECT_EQ(noFTP.peakEfforts.size(), 8u);
    // A weight of zero or NaN is treated like a missing one, which also keeps it out of the
    // division for watts per kilo.
    EXPECT_FALSE(RideAnalysis(r, 250, 0.0).weightKG);
    EXPECT_FALSE(RideAnalysis(r, 250, std::numeric_limits<double>::quiet_NaN()).weightKG);
}

TEST(RideAnalysisTest, DecouplingNeedsTwentyMinutes)
{
    const Second steady {.watts = 200, .bpm = 140};
    EXPECT_FALSE(RideAnalysis(ride({{1199, steady}}), 250, {}).decoupling);
    // Constant power at a constant heart rate has no drift, so the value is exactly 0 once it is
    // present.
    EXPECT_EQ(RideAnalysis(ride({{1200, steady}}), 250, {}).decoupling, 0.0);
}

TEST(RideAnalysisTest, EndedInsideAnInterval)
{
    EXPECT_TRUE(RideAnalysis(ride({{300, at(100)}, {40, at(300)}}), 250, {}).endedInInterval);
    // 20 s at 300 W is too short to be an interval, so there is no work step that could reach the
    // end.
    EXPECT_FALSE(RideAnalysis(ride({{300, at(100)}, {20, at(300)}}), 250, {}).endedInInterval);
    // The previous interval reaching the end counts.
    EXPECT_TRUE(RideAnalysis(ride({{300, at(100)}, {60, at(300)}, {20, at(302)}}), 250, {}).endedInInterval);
    EXPECT_FALSE(RideAnalysis(ride({{300, at(100)}}), 250, {}).endedInInterval);
}

TEST(RideAnalysisTest, IntervalsOnTargetAndPlanShare)
{
    const auto a = RideAnalysis(ride({{60, at(100)}, {60, at(300, 314)}, {60, at(100)}, {60, at(300, 316)}, {60, at(100)}}), 250, {});
    ASSERT_EQ(a.intervals().size(), 2u);
    EXPECT_EQ(a.intervalsOnTarget(), 1);
    // Both intervals last 60 s, so the length cancels out: 630 / 600 = 1.05.
    EXPECT_NEAR(*a.planShare(), (314.0 + 316.0) / 600.0, 1e-12);
    EXPECT_FALSE(RideAnalysis(ride({{60, at(100)}}), 250, {}).planShare());
}

TEST(RideAnalysisTest, HeartRateRecoveryNeedsSixtyFiveSecondsAfter)
{
    // The first interval ends at second 120 and the second at 120 + gap + 60. Gap and tail set how
    // long the rider has after each of them.
    const auto recoveriesWith = [](int gap, int tail) {
        std::vector<RideRecord> r = ride({{60, at(100)}, {60, {.watts = 300, .bpm = 170, .target = 300}}});
        hold(r, gap, {.watts = 100, .bpm = 120, .target = 100});
        hold(r, 60, {.watts = 300, .bpm = 175, .target = 300});
        hold(r, tail, {.watts = 100, .bpm = 110, .target = 100});
        return RideHeartRateRecovery::after(RideStep::steps(r, 250), r);
    };
    // Each interval is judged by itself: a gap of 64 s loses the first one, but the second is
    // still reported and keeps its number 2.
    EXPECT_EQ(recoveriesWith(64, 65), (std::vector<RideHeartRateRecovery> {{2, 244, 175, 110}}));
    EXPECT_EQ(recoveriesWith(65, 65), (std::vector<RideHeartRateRecovery> {{1, 120, 170, 120}, {2, 245, 175, 110}}));
    EXPECT_EQ(recoveriesWith(65, 64), (std::vector<RideHeartRateRecovery> {{1, 120, 170, 120}}));
}

TEST(RideAnalysisTest, CourseRideSpeedIsDistanceOverTimeAndAscentSumsClimbs)
{
    std::vector<RideRecord> r = ride({{3600, {.watts = 200}}});
    const double elevations[] = {100, 102, 101, 105};
    for (int i = 0; i < 3600; ++i) {
        r[i].sample.speedKPH = 50; // readings that disagree with the course distance
        // The distance grows by 10 m a second, which is 36 km/h. The index is capped at 3, so the
        // elevation stays at 105 m and only the first four records shape the ascent of 2 + 4 m.
        r[i].route = RouteSample {10.0 * (i + 1), elevations[std::min(i, 3)], 0, 0, 0};
    }
    const RideAnalysis a(r, 250, {});
    ASSERT_TRUE(a.averageSpeedKPH);
    EXPECT_NEAR(*a.averageSpeedKPH, 36.0, 1e-9);
    EXPECT_EQ(a.ascentMeters, 6);

    // Without course positions the readings' mean is the speed.
    auto plain = ride({{10, {.watts = 200}}});
    for (auto& rec : plain)
        rec.sample.speedKPH = 30;
    EXPECT_EQ(RideAnalysis(plain, 250, {}).averageSpeedKPH, 30.0);
}

TEST(RideAnalysisTest, LongRidesAndGapsGiveFiguresNotFaults)
{
    // Longer than a day: every figure finite, the curve up to two hours, decoupling present.
    std::vector<RideRecord> day;
    hold(day, 25 * 3600, {.watts = 180, .bpm = 130, .cadence = 85, .target = 200});
    const RideAnalysis a(day, 250, 70.0);
    EXPECT_EQ(a.averagePowerWatts, 180);
    // 90000 s * 180 W = 16.2 MJ.
    EXPECT_EQ(a.energyKilojoules, 16200);
    EXPECT_EQ(a.powerCurve.back().seconds, 7200);
    EXPECT_EQ(a.peakEfforts.size(), 9u);
    // The rider's 180 W is just 72 % of the FTP; it is the target of 200 W that makes this work.
    EXPECT_EQ(a.steps.size(), 1u); // one interval of 25 hours at 80 % of the FTP
    EXPECT_TRUE(a.endedInInterval);
    ASSERT_TRUE(a.decoupling);
    EXPECT_TRUE(std::isfinite(*a.decoupling));

    // Readings missing for minutes: the means count what is there, the peaks count gaps as 0.
    auto gaps = ride({{600, {.watts = 300, .bpm = 150, .cadence = 90}}, {600, {}}, {600, {.watts = 100, .bpm = 110}}});
    const RideAnalysis g(gaps, 250, {});
    // The average divides by the 1200 s that have readings: (300 + 100) / 2. The 20 minute peak
    // instead spans the gap, so 600 s at 300 W and 600 s at 0 give 150 W.
    EXPECT_EQ(g.averagePowerWatts, 200);
    EXPECT_EQ(g.maxHeartRateBPM, 150);
    EXPECT_EQ(g.averageCadenceRPM, 90);
    EXPECT_EQ(g.peakEfforts.back(), (RidePeakEffort {1200, 150, 0}));
    // Seconds without a cadence reading are not coasting, and the 90 rpm of the first part makes
    // the figure present.
    EXPECT_EQ(g.coastingSeconds, 0);
}

} // namespace
} // namespace tarvik
