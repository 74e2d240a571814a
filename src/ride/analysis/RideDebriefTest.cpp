/*
 * Checks the two texts drawn from an analysed ride: the debrief's claims and the verdict's
 * sentence and facts. Inputs are built by hand through small helpers, so the numbers that decide a
 * rule sit next to the wording expected from it. The debrief tests share a fixture that replaces
 * the date text for the whole process and resets it afterwards; the verdict tests do without it.
 */
#include "ride/analysis/RideDebrief.h"

#include "ride/analysis/testing/RideTestRides.h"
#include "ride/analysis/RideVerdict.h"
#include "ride/courses/DecimalSymbols.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using namespace test_rides;

RideRepeats repeatsOf(const std::vector<int>& bpm, int target = 250)
{
    RideRepeats r;
    r.targetWatts = target;
    // The repeats are one day apart, oldest first, the order the trend claim relies on.
    for (std::size_t i = 0; i < bpm.size(); ++i)
        r.repeats.push_back({"ride-" + std::to_string(i), Date(86400.0 * static_cast<double>(i)), bpm[i]});
    return r;
}

RideStep faded(int number, int start, int end, double fraction)
{
    RideStep s;
    s.kind = RideStep::Kind::work;
    s.number = number;
    s.start = start;
    s.end = end;
    s.targetFromWatts = 300;
    s.fadeFraction = fraction;
    return s;
}

class RideDebriefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed text keeps the expected sentences independent of the machine's time zone.
        RideDebrief::setDateTextProvider([](Date) { return std::string("3 Mar"); });
    }
    // The provider outlives the test, so an empty one is put back; otherwise later tests would
    // read 3 Mar for every date.
    void TearDown() override { RideDebrief::setDateTextProvider({}); }
};

TEST_F(RideDebriefTest, TrendClaim)
{
    const auto d = RideDebrief::make({}, {}, repeatsOf({152, 150, 146}));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->claims.size(), 1u);
    EXPECT_EQ(d->claims[0].id, 1);
    EXPECT_EQ(d->claims[0].lead, "Same 250 W reps at 146 bpm, ");
    EXPECT_EQ(d->claims[0].linked, "6 bpm lower than on 3 Mar");
    EXPECT_EQ(d->claims[0].trail, ".");
    EXPECT_EQ(d->claims[0].evidence, RideDebrief::Claim::Evidence(repeatsOf({152, 150, 146})));
    EXPECT_EQ(d->basis, "From 3 repeats of this workout");
    EXPECT_EQ(RideDebrief::make({}, {}, repeatsOf({140, 143}))->claims[0].linked, "3 bpm higher than on 3 Mar");
    EXPECT_FALSE(RideDebrief::make({}, {}, repeatsOf({140, 140})));
    EXPECT_FALSE(RideDebrief::make({}, {}, std::nullopt));
}

// Records to 700 s: 91 rpm and 300 W, then in [645, 660) 88 rpm (or `late`) and 270 W.
CompletedRide fadingRide(std::optional<double> late)
{
    CompletedRide ride;
    // For a step from 600 to 660 the last quarter starts at 645, exactly where the weaker 15 s
    // begin.
    ride.records = test_rides::ride({{645, {.watts = 300, .cadence = 91}}, {15, {.watts = 270, .cadence = late}}, {40, {.watts = 100}}});
    return ride;
}

TEST_F(RideDebriefTest, FadeClaimOfTheFirstFadedInterval)
{
    RideAnalysis a;
    // Step 4 faded far more, but only the first faded interval gets a claim. In step 3 cadence
    // falls from 91 to 88 rpm, just the 3 rpm needed for the cadence wording.
    a.steps = {faded(3, 600, 660, 0.915), faded(4, 700, 760, 0.5)};
    const auto cadence = RideDebrief::make(fadingRide(88), a, std::nullopt);
    ASSERT_TRUE(cadence);
    ASSERT_EQ(cadence->claims.size(), 1u);
    EXPECT_EQ(cadence->claims[0].lead, "Rep 3 faded when ");
    EXPECT_EQ(cadence->claims[0].linked, "cadence fell to 88 rpm");
    EXPECT_EQ(cadence->claims[0].trail, "; keep 91 rpm there and ERG asks less of each pedal stroke.");
    EXPECT_EQ(cadence->claims[0].evidence, RideDebrief::Claim::Evidence(RideDebrief::Fade {a.steps[0], 270, 88}));
    EXPECT_FALSE(cadence->basis);

    const auto fade = RideDebrief::make(fadingRide(89), a, std::nullopt); // a fall of 2 rpm
    // The percent wording takes over, with 0.915 shown as 92%. Its lead of one space is stripped
    // because the claim stands first.
    EXPECT_EQ(fade->claims[0].lead, "");
    EXPECT_EQ(fade->claims[0].linked, "Rep 3 faded to 92% at the end");
    EXPECT_EQ(fade->claims[0].trail, "; start it a little easier and hold it.");
    const auto noCadence = RideDebrief::make(fadingRide(std::nullopt), a, std::nullopt);
    EXPECT_EQ(noCadence->claims[0].linked, "Rep 3 faded to 92% at the end");
    EXPECT_EQ(noCadence->claims[0].evidence, RideDebrief::Claim::Evidence(RideDebrief::Fade {a.steps[0], 270, std::nullopt}));

    // A step without a number, and a ride too short for the step's records, never crash.
    a.steps = {faded(0, 600, 660, 0.9)};
    a.steps[0].number.reset();
    // With no records at all the fade still counts, since it rests on the step's own fraction; the
    // evidence then holds 0 W and no cadence, and the absent number reads as 0.
    const auto unnumbered = RideDebrief::make(CompletedRide {}, a, std::nullopt);
    EXPECT_EQ(unnumbered->claims[0].linked, "Rep 0 faded to 90% at the end");
    EXPECT_EQ(unnumbered->claims[0].evidence, RideDebrief::Claim::Evidence(RideDebrief::Fade {a.steps[0], 0, std::nullopt}));
}

TEST_F(RideDebriefTest, DriftClaimAndOrder)
{
    RideAnalysis a;
    a.decoupling = 5.0;
    const auto drift = RideDebrief::make({}, a, std::nullopt);
    ASSERT_TRUE(drift);
    EXPECT_EQ(drift->claims[0].lead, "");
    EXPECT_EQ(drift->claims[0].linked, "Heart rate drifted 5.0% against power");
    EXPECT_EQ(drift->claims[0].trail, "; drink earlier and keep the room cool.");
    // The figure follows the display's decimal sign, and 6.25 rounds up to 6,3. The provider is
    // reset below so that later checks get the default signs again.
    DecimalSymbols::setDisplayProvider([] { return DecimalSymbols {",", "-", "+"}; });
    a.decoupling = 6.25;
    EXPECT_EQ(RideDebrief::make({}, a, std::nullopt)->claims[0].linked, "Heart rate drifted 6,3% against power");
    DecimalSymbols::setDisplayProvider({});
    // The limit is tested on the raw value: 4.99 would read 5.0 but makes no claim, and neither
    // does a negative drift, however large.
    a.decoupling = 4.99;
    EXPECT_FALSE(RideDebrief::make({}, a, std::nullopt));
    a.decoupling = -8;
    EXPECT_FALSE(RideDebrief::make({}, a, std::nullopt));

    // All three: the trend first, then the fade with its space, then the drift.
    a.decoupling = 7;
    a.steps = {faded(2, 600, 660, 0.9)};
    const auto all = RideDebrief::make(fadingRide(std::nullopt), a, repeatsOf({150, 140}));
    ASSERT_EQ(all->claims.size(), 3u);
    EXPECT_EQ(all->claims[1].id, 2);
    EXPECT_EQ(all->claims[1].lead, " ");
    EXPECT_EQ(all->claims[2].id, 3);
    EXPECT_EQ(all->claims[2].lead, " ");
    // Equal first and last heart rates with a fade: the basis still names the repeats.
    const auto basis = RideDebrief::make(fadingRide(std::nullopt), a, repeatsOf({150, 150}));
    EXPECT_EQ(basis->claims.size(), 2u);
    EXPECT_EQ(basis->basis, "From 2 repeats of this workout");
}

// Each interval is planned at a flat 300 W, so its average power alone sets its share of the plan;
// heart rate is left out unless a test needs it.
RideStep interval(int number, int start, int end, std::optional<int> watts, std::optional<int> bpm = std::nullopt)
{
    RideStep s;
    s.kind = RideStep::Kind::work;
    s.number = number;
    s.start = start;
    s.end = end;
    s.targetFromWatts = 300;
    s.targetToWatts = 300;
    s.averagePowerWatts = watts;
    s.averageHeartRateBPM = bpm;
    return s;
}

RideAnalysis withIntervals(std::vector<RideStep> steps, bool ended)
{
    RideAnalysis a;
    a.steps = std::move(steps);
    a.endedInInterval = ended;
    return a;
}

TEST(RideVerdictTest, Sentences)
{
    EXPECT_FALSE(RideVerdict::make(RideAnalysis {}));
    const auto one = RideVerdict::make(withIntervals({interval(1, 0, 100, 300, 150)}, true));
    EXPECT_EQ(one->sentence, "Stopped during the first interval.");
    EXPECT_FALSE(one->allOnTarget);
    // One interval gives no heart-rate fact, even with 150 bpm present, as there is no second one
    // to compare with.
    EXPECT_TRUE(std::none_of(one->facts.begin(), one->facts.end(), [](const auto& f) { return f.id == "hr"; }));

    // The interval in which the ride stopped is left out of the count: number 4 at 200 W does not
    // spoil the three before it. With the second at 250 W, two of those three remain.
    std::vector<RideStep> four {interval(1, 0, 60, 300), interval(2, 100, 160, 300), interval(3, 200, 260, 300), interval(4, 300, 330, 200)};
    EXPECT_EQ(RideVerdict::make(withIntervals(four, true))->sentence, "Stopped during interval 4; the ones before were on target.");
    four[1].averagePowerWatts = 250;
    EXPECT_EQ(RideVerdict::make(withIntervals(four, true))->sentence, "Stopped during interval 4; 2 of 3 before were on target.");

    std::vector<RideStep> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(interval(i + 1, i * 100, i * 100 + 60, 305));
    const auto all = RideVerdict::make(withIntervals(five, false));
    EXPECT_EQ(all->sentence, "All 5 intervals on target.");
    EXPECT_TRUE(all->allOnTarget);
    // Stopping within an interval rules out the flag, even with all five averages on target.
    EXPECT_FALSE(RideVerdict::make(withIntervals(five, true))->allOnTarget);
    for (auto& s : five)
        s.averagePowerWatts = 200;
    EXPECT_EQ(RideVerdict::make(withIntervals(five, false))->sentence, "0 of 5 intervals on target.");
    EXPECT_EQ(RideVerdict::make(withIntervals({interval(1, 0, 60, 300)}, false))->sentence, "The interval was on target.");
    EXPECT_EQ(RideVerdict::make(withIntervals({interval(1, 0, 60, 100)}, false))->sentence, "The interval missed its target.");
}

TEST(RideVerdictTest, Facts)
{
    // Plan share 0.96 and 0.94: the tone is decided on the real share.
    const auto planFact = [](int watts) {
        // 288 of 300 W is 0.96 and 282 of 300 W is 0.94, so the limit for the warning lies between
        // them.
        return RideVerdict::make(withIntervals({interval(1, 0, 100, watts)}, false))->facts.at(0);
    };
    const auto ok = planFact(288);
    EXPECT_EQ(ok.id, "plan");
    EXPECT_EQ(ok.figure, "96%");
    EXPECT_EQ(ok.tone, RideVerdict::Tone::ok);
    EXPECT_EQ(ok.trail, "of planned power");
    EXPECT_EQ(ok.evidence, (std::vector<RideSecondRange> {{0, 100}}));
    EXPECT_EQ(planFact(282).tone, RideVerdict::Tone::warning);

    // The interval lasts 240 s, so its last quarter is the 60 s from 1180 to 1240; the focus is
    // the middle of that stretch, 1210.
    auto fading = interval(1, 1000, 1240, 290);
    fading.fadeFraction = 0.92;
    const auto lone = RideVerdict::make(withIntervals({fading}, false));
    const auto& fade = lone->facts.at(1);
    EXPECT_EQ(fade.id, "fade");
    EXPECT_EQ(fade.lead, "Faded to");
    EXPECT_EQ(fade.figure, "92%");
    EXPECT_EQ(fade.trail, "in its last 1 min");
    EXPECT_EQ(fade.evidence, (std::vector<RideSecondRange> {{1180, 1240}}));
    EXPECT_EQ(fade.focus, 1210);

    const auto hrFigure = [&](int first, int last) {
        // The middle interval has no heart rate, so the trend runs from the first to the third.
        // With several intervals the fade fact names its rep, hence the number is set to 2.
        auto a = withIntervals({interval(1, 0, 60, 300, first), fading, interval(3, 2000, 2060, 300, last)}, false);
        a.steps[1].number = 2;
        const auto v = RideVerdict::make(a);
        EXPECT_EQ(v->facts.at(1).lead, "Rep 2 faded to");
        return v->facts.back();
    };
    EXPECT_EQ(hrFigure(150, 162).figure, "+12 bpm");
    // A fall is written with the minus sign U+2212, not a hyphen, and no change still carries a
    // plus.
    EXPECT_EQ(hrFigure(162, 150).figure, "\u221212 bpm");
    EXPECT_EQ(hrFigure(150, 150).figure, "+0 bpm");
    EXPECT_EQ(hrFigure(150, 150).trail, "by rep 3");
    EXPECT_EQ(hrFigure(150, 150).lead, "Heart rate");
    EXPECT_EQ(hrFigure(150, 150).tone, RideVerdict::Tone::heartRate);
}

} // namespace
} // namespace tarvik
