/*
 * Checks the work figures, the repeat rule and the pace of RideRepeats, then two users of such
 * data: the FTP suggestion and the power curve comparison. The helpers build steps and repeat
 * series from bare numbers, so each case shows only the values that decide it. Many cases come in
 * pairs just inside and just outside a limit.
 */
#include "ride/analysis/RideRepeats.h"

#include "ride/analysis/RideFTPSuggestion.h"
#include "ride/analysis/RidePowerCurveComparison.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The target is the same at both ends of the step; an absent target or heart rate can be passed to
// test the skipping of such steps.
RideStep work(int start, int end, std::optional<int> target, std::optional<int> bpm)
{
    RideStep s;
    s.kind = RideStep::Kind::work;
    s.start = start;
    s.end = end;
    s.targetFromWatts = target;
    s.targetToWatts = target;
    s.averageHeartRateBPM = bpm;
    return s;
}

// One repeat per heart rate, a day apart and oldest first, which is the order pace() reads them
// in.
RideRepeats repeatsOf(const std::vector<int>& bpm, int target = 250)
{
    RideRepeats r;
    r.targetWatts = target;
    for (std::size_t i = 0; i < bpm.size(); ++i)
        r.repeats.push_back({"ride-" + std::to_string(i), Date(86400.0 * i), bpm[i]});
    return r;
}

TEST(RideRepeatsTest, WorkHeartRateOfTheMostFrequentTarget)
{
    RideAnalysis a;
    // 200 W occurs twice and wins. The 202 W step is within 2 W and joins, 203 W and 250 W do not:
    // 140, 150 and 160 bpm over 100 s each average to 150 over 300 s.
    a.steps = {work(0, 100, 200, 140), work(200, 300, 200, 150), work(400, 500, 250, 170), work(600, 700, 202, 160),
               work(800, 900, 203, 190)};
    EXPECT_EQ(RideRepeats::workHeartRate(a), (RideWorkFigures {200, 150, 300}));
    // At 5000 s and 100 bpm this step would pull the mean far down if its kind were ignored.
    RideStep recovery = work(0, 5000, 200, 100);
    recovery.kind = RideStep::Kind::recovery;
    a.steps.push_back(recovery);
    EXPECT_EQ(RideRepeats::workHeartRate(a), (RideWorkFigures {200, 150, 300}));

    RideAnalysis noHeart;
    noHeart.steps = {work(0, 100, 200, std::nullopt)};
    EXPECT_FALSE(RideRepeats::workHeartRate(noHeart));
    EXPECT_FALSE(RideRepeats::workHeartRate(RideAnalysis {}));
}

TEST(RideRepeatsTest, RepeatRule)
{
    const RideWorkFigures viewed {200, 150, 600};
    // The heart rates differ widely on purpose, since only target and duration decide. 198 W and
    // 660 s both sit exactly on their limits.
    EXPECT_TRUE((RideWorkFigures {198, 170, 660}).repeats(viewed));
    EXPECT_TRUE((RideWorkFigures {202, 130, 600}).repeats(viewed));
    EXPECT_FALSE((RideWorkFigures {197, 150, 600}).repeats(viewed));
    EXPECT_FALSE((RideWorkFigures {200, 150, 667}).repeats(viewed));
}

TEST(RideRepeatsTest, Pace)
{
    EXPECT_EQ(repeatsOf({150, 146, 144}).pace(), (RideRepeats::Pace {2, 4.0}));
    EXPECT_FALSE(repeatsOf({150, 146}).pace());
    // The last fall is 146 - 140 = 6; before it, 150 to 146 over two steps averages 2.
    EXPECT_EQ(repeatsOf({150, 148, 146, 140}).pace(), (RideRepeats::Pace {6, 2.0}));
}

TEST(RideRepeatsTest, FTPSuggestion)
{
    // The heart rate falls 6 bpm from first to last repeat, and the base case expects a raise of 5
    // W.
    const auto suggestion = RideFTPSuggestion::make(250, repeatsOf({150, 148, 144}), std::nullopt);
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(suggestion->current, 250);
    EXPECT_EQ(suggestion->suggested, 255);
    EXPECT_EQ(suggestion->repeats, repeatsOf({150, 148, 144}));
    EXPECT_EQ(RideFTPSuggestion::make(200, repeatsOf({160, 150, 140}), 2.0)->suggested, 210); // capped at 5 %
    EXPECT_FALSE(RideFTPSuggestion::make(250, repeatsOf({150, 148, 146}), std::nullopt));     // 4 bpm
    // The limit itself is excluded in both directions: 5.0 and -5.0 give no suggestion, while 4.99
    // still does.
    EXPECT_FALSE(RideFTPSuggestion::make(250, repeatsOf({150, 148, 144}), 5.0));
    EXPECT_FALSE(RideFTPSuggestion::make(250, repeatsOf({150, 148, 144}), -5.0));
    EXPECT_TRUE(RideFTPSuggestion::make(250, repeatsOf({150, 148, 144}), 4.99));
    EXPECT_FALSE(RideFTPSuggestion::make(40, repeatsOf({150, 148, 144}), std::nullopt)); // raise under 3 W
    EXPECT_FALSE(RideFTPSuggestion::make(250, repeatsOf({150, 144}), std::nullopt));
    EXPECT_FALSE(RideFTPSuggestion::make(std::nullopt, repeatsOf({150, 148, 144}), std::nullopt));
    EXPECT_FALSE(RideFTPSuggestion::make(0, repeatsOf({150, 148, 144}), std::nullopt));
    EXPECT_FALSE(RideFTPSuggestion::make(250, std::nullopt, std::nullopt));
    // A last heart rate of 0 would look like a huge fall, yet must not produce a suggestion.
    EXPECT_FALSE(RideFTPSuggestion::make(250, repeatsOf({150, 148, 0}), std::nullopt));
}

TEST(RidePowerCurveComparisonTest, EnvelopeAndNewBest)
{
    // Only at 60 s does the first curve beat the second, 400 W against 380 W. A tie or a duration
    // missing from the other curve is no new best.
    const RidePowerCurveComparison c {{{5, 800}, {60, 400}, {300, 300}}, {{5, 900}, {60, 380}, {300, 310}}};
    EXPECT_EQ(c.newBest(), (RideCurvePoint {60, 400}));
    const RidePowerCurveComparison equal {{{60, 380}}, {{60, 380}}};
    EXPECT_FALSE(equal.newBest());
    const RidePowerCurveComparison missing {{{60, 380}}, {{5, 100}}};
    EXPECT_FALSE(missing.newBest());
    // The envelope covers the durations of both curves in ascending order and takes the higher
    // value where they share one, as at 1 s.
    EXPECT_EQ(RidePowerCurveComparison::envelope({{{1, 500}, {5, 300}, {60, 200}}, {{1, 600}, {20, 250}}}),
              (std::vector<RideCurvePoint> {{1, 600}, {5, 300}, {20, 250}, {60, 200}}));
    // A negative value is raised to 0.
    EXPECT_EQ(RidePowerCurveComparison::envelope({{{1, -5}}}), (std::vector<RideCurvePoint> {{1, 0}}));
    EXPECT_TRUE(RidePowerCurveComparison::envelope({}).empty());
}

} // namespace
} // namespace tarvik
