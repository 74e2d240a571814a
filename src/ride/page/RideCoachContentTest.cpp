/*
 * Pins the exact texts, point positions and evidence cards that the getting-fitter, FTP suggestion
 * and debrief contents build from hand-made data. The heart rates go in through repeatsOf, which
 * spaces the dates one day apart, and the fixture swaps the process-wide date text for "day N", so
 * an expected string shows which repeat was picked. Expected texts are the English ones, with
 * U+2212 as the minus sign, so a change of wording, sign or rounding in the content classes shows
 * up here.
 */
#include "ride/page/RideDebriefContent.h"
#include "ride/page/RideFTPSuggestionContent.h"
#include "ride/page/RideGettingFitterContent.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Repeats a day apart; each repeat's day reads "day N" so the texts show which repeat they name.
RideRepeats repeatsOf(const std::vector<int>& bpm, int target = 200)
{
    // The target defaults to 200 W, which is where the "200 W reps" in the expected texts comes
    // from.
    RideRepeats r;
    r.targetWatts = target;
    for (std::size_t i = 0; i < bpm.size(); ++i)
        r.repeats.push_back({"ride-" + std::to_string(i), Date(86400.0 * static_cast<double>(i)), bpm[i]});
    return r;
}

class RideCoachContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Undoes the spacing of repeatsOf: a date of 172800 s divided by 86400 reads "day 2". The
        // provider is static state, so it is set before each test and cleared after it; otherwise
        // the texts would carry over into other tests in the same process.
        RideDebrief::setDateTextProvider([](Date d) { return "day " + std::to_string(static_cast<int>(d.secondsSinceReferenceDate() / 86400)); });
    }
    void TearDown() override { RideDebrief::setDateTextProvider({}); }
};

TEST_F(RideCoachContentTest, GettingFitterReadsTheChangeAndThePace)
{
    // An empty pace means that no pace line is expected, as with just two repeats, where there is
    // no earlier change to compare the latest one with.
    struct Case {
        std::vector<int> bpm;
        std::string number;
        std::optional<std::string> pace;
    };
    // The first case falls by 4, 3 and 2 bpm: 9 in total, and the earlier falls average 3.5, which
    // is written as 4 and is above the last fall of 2, so the drop has slowed. In the second both
    // averages are 2, and a tie counts as still dropping. An unchanged heart rate keeps the minus
    // sign, as "−0".
    const Case cases[] = {
        {{150, 146, 143, 141}, "\u22129", "The drop has slowed: \u22122 bpm since day 2, after \u22124 a repeat before."},
        {{150, 148, 146}, "\u22124", "Still dropping: \u22122 bpm since day 1."},
        {{150, 146, 146}, "\u22124", "Held since day 1, after \u22124 a repeat before."},
        {{140, 143}, "+3", std::nullopt},
        {{140, 140}, "\u22120", std::nullopt},
        // A rise into the latest repeat is said as a rise; an earlier rise on average gets the plus sign.
        {{150, 146, 149}, "\u22121", "Up 3 bpm since day 1."},
        {{140, 144, 142}, "+2", "Still dropping: \u22122 bpm since day 1."},
        {{140, 144, 144}, "+4", "Held since day 1, after +4 a repeat before."},
    };
    for (const auto& c : cases) {
        const RideGettingFitterContent content(repeatsOf(c.bpm));
        EXPECT_EQ(content.number, c.number) << c.bpm.front();
        EXPECT_EQ(content.pace, c.pace) << c.bpm.front() << " " << c.bpm.back();
        EXPECT_EQ(content.trailing, "This workout, last " + std::to_string(c.bpm.size()) + " repeats");
        EXPECT_EQ(content.since, "on the same 200 W reps since day 0");
    }
}

TEST_F(RideCoachContentTest, GettingFitterChartPlacesTheRepeats)
{
    // The 10 bpm between the repeats exceed the 6 bpm minimum span, so the lowest dot reaches the
    // bottom: 22 + (130 - 48) * 10 / 10 = 104. Across, the 14-point insets leave 272 points, so
    // the second dot lies at 272 + 14 = 286.
    const auto two = RideGettingFitterContent::chart(repeatsOf({150, 140}), 300, 130);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].at, (RideGettingFitterContent::Point {14, 22}));
    EXPECT_EQ(two[1].at, (RideGettingFitterContent::Point {286, 104})); // the lowest at the plot's bottom
    EXPECT_EQ(two[0].label, "day 0");
    EXPECT_EQ(two[1].label, "Today");
    EXPECT_FALSE(two[0].latest);
    EXPECT_TRUE(two[1].latest);
    EXPECT_EQ(two[1].bpm, 140);

    // A span under 6 bpm is not stretched: 3 bpm fill half the plot.
    const auto narrow = RideGettingFitterContent::chart(repeatsOf({146, 143}), 300, 90);
    EXPECT_DOUBLE_EQ(narrow[1].at.y, 22 + (90 - 48) * 0.5);
    for (const auto& d : RideGettingFitterContent::chart(repeatsOf({145, 145, 145}), 300, 130))
        EXPECT_EQ(d.at.y, 22);
    // A single repeat sits at the left inset; the step count is held at 1, so there is no division
    // by zero.
    EXPECT_EQ(RideGettingFitterContent::chart(repeatsOf({145}), 300, 130)[0].at.x, 14);

    EXPECT_EQ(RideGettingFitterContent::chartHeight(RideWidgetSize::small), 90);
    for (auto size : {RideWidgetSize::medium, RideWidgetSize::large, RideWidgetSize::side})
        EXPECT_EQ(RideGettingFitterContent::chartHeight(size), 130);
}

TEST_F(RideCoachContentTest, TrendSparkInsetsItsPoints)
{
    // With 4-point insets the drawing area is 64 by 22. The middle repeat is halfway in both
    // directions: 64 / 2 + 4 = 36 and 22 * 4 / 8 + 4 = 15.
    const auto spark = RideGettingFitterContent::trendSpark(repeatsOf({150, 146, 142}), 72, 30);
    ASSERT_EQ(spark.size(), 3u);
    EXPECT_EQ(spark[0], (RideGettingFitterContent::Point {4, 4}));
    EXPECT_EQ(spark[1], (RideGettingFitterContent::Point {36, 15}));
    EXPECT_EQ(spark[2], (RideGettingFitterContent::Point {68, 26}));
    for (const auto& p : RideGettingFitterContent::trendSpark(repeatsOf({150, 150}), 72, 30))
        EXPECT_EQ(p.y, 4); // equal heart rates on the top inset line
    EXPECT_TRUE(RideGettingFitterContent::trendSpark(repeatsOf({}), 72, 30).empty());
}

TEST_F(RideCoachContentTest, FTPSuggestionTexts)
{
    // 3.25 is exact in binary, so the expected 3.3 proves that a half rounds up here and not to
    // the even digit, which would give 3.2.
    RideFTPSuggestion s {250, 257, repeatsOf({152, 147, 141}), 3.25};
    const RideFTPSuggestionContent medium(s, RideWidgetSize::medium);
    EXPECT_EQ(medium.current, "250");
    EXPECT_EQ(medium.suggested, "257");
    EXPECT_EQ(medium.accept, "Accept 257 W");
    EXPECT_EQ(medium.heartRate, "Heart rate on the 200 W reps: 152 \u2192 141 bpm since day 0");
    EXPECT_EQ(medium.decoupling, "Pw:HR decoupling 3.3% today, steady");
    EXPECT_EQ(medium.closing, "From heart rate at steady power, not a max effort. A ramp test confirms it. Your 200 W reps "
                              "would be 206 W.");
    EXPECT_EQ(RideFTPSuggestionContent::scaledWatts(s), 206); // 205.6

    // Without a decoupling value its line must be absent rather than empty, and the small size
    // must drop the closing text. The loop below shows that the closing does not depend on
    // decoupling.
    s.decoupling.reset();
    const RideFTPSuggestionContent small(s, RideWidgetSize::small);
    EXPECT_FALSE(small.decoupling);
    EXPECT_FALSE(small.closing);
    for (auto size : {RideWidgetSize::large, RideWidgetSize::side})
        EXPECT_TRUE(RideFTPSuggestionContent(s, size).closing);
}

RideDebrief::Claim claim(std::string lead, std::string linked, std::string trail, int id = 1)
{
    // The 4.2 merely fills the evidence with a drift value; claimWords doesn't read it, as the
    // seconds to light up are passed in separately.
    return {id, std::move(lead), std::move(linked), std::move(trail), 4.2};
}

TEST_F(RideCoachContentTest, DebriefWordsLinkThePhraseAndCarryPunctuation)
{
    using Word = RideDebriefContent::Word;
    // One fixed range stands for the evidence, so a linked word can be told from a plain one by
    // its hover as well as its flag.
    const RideDebriefContent::Ranges lit = std::vector<RideSecondRange> {{10, 20}};
    struct Case {
        RideDebrief::Claim claim;
        std::vector<Word> words;
    };
    // The cases cover how words join up. The mark goes on the last linked word, and leading
    // punctuation of the trail sticks to the word before it, linked or not. Splitting is by spaces
    // alone, so ".Then" is carried over as one suffix. With no word before it, "." stays a word of
    // its own, and runs of spaces yield no empty words.
    const Case cases[] = {
        {claim("A B", "C D", ". E"),
         {{"A"}, {"B"}, {"C", true, lit}, {"D", true, lit, "1", "."}, {"E"}}},
        {claim("A", "B", "; and more", 2), {{"A"}, {"B", true, lit, "2", ";"}, {"and"}, {"more"}}},
        {claim("A", "B", ".Then more"), {{"A"}, {"B", true, lit, "1", ".Then"}, {"more"}}},
        {claim("A  B ", "", ", then"), {{"A"}, {"B", false, std::nullopt, std::nullopt, ","}, {"then"}}},
        {claim("", "", ". E"), {{"."}, {"E"}}},
        {claim("  ", "  X   Y ", ""), {{"X", true, lit}, {"Y", true, lit, "1"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RideDebriefContent::claimWords(c.claim, lit), c.words) << c.claim.lead << "|" << c.claim.linked;
}

TEST_F(RideCoachContentTest, DebriefEvidenceCardsAndTheirSeconds)
{
    // Work steps alternate with a warm-up and a recovery, so the trend card's ranges prove that
    // just the two work steps are lit. The first lasts 301 s on purpose, to make the quarter point
    // fall between whole seconds.
    RideAnalysis analysis;
    RideStep warm {RideStep::Kind::warmUp};
    warm.start = 0;
    warm.end = 300;
    RideStep one;
    one.number = 1;
    one.start = 300;
    one.end = 601;
    RideStep rest {RideStep::Kind::recovery};
    rest.start = 601;
    rest.end = 700;
    RideStep two = one;
    two.number = 2;
    two.start = 700;
    two.end = 1000;
    analysis.steps = {warm, one, rest, two};

    RideDebrief debrief;
    debrief.basis = "From 3 repeats of this workout";
    // One claim for each kind of evidence: repeats, a fade and a plain number for drift. The third
    // has no linked phrase, so its word gets no mark, yet its card still exists.
    debrief.claims.push_back({1, "Same", "6 bpm lower", ".", repeatsOf({152, 150, 146})});
    debrief.claims.push_back({2, "", "Interval 1 faded", ".", RideDebrief::Fade {one, 270, 88}});
    debrief.claims.push_back({3, "Drift", "", ".", 4.25});
    const RideDebriefContent content(debrief, analysis);

    ASSERT_EQ(content.cards.size(), 3u);
    using Card = RideDebriefContent::Card;
    using Spark = RideDebriefContent::Spark;
    EXPECT_EQ(content.cards[0], (Card {1, "152 \u2192 146 bpm", "Same 200 W reps, day 0 to today", Spark::trend,
                                       std::vector<RideSecondRange> {{300, 601}, {700, 1000}}}));
    // The last quarter of a 301 s step starts 225 s in (integer division).
    EXPECT_EQ(content.cards[1], (Card {2, "270 W at 88 rpm", "Interval 1, 8:45 to 10:01", Spark::fade,
                                       std::vector<RideSecondRange> {{525, 601}}}));
    EXPECT_EQ(content.cards[2], (Card {3, "Pw:HR 4.3%", "First half of the ride to the second", Spark::none, std::nullopt}));
    // Dropping the cadence must shorten the figure to the watts. The content built earlier holds
    // its own cards, so a new one is made from the changed debrief.
    debrief.claims[1].evidence = RideDebrief::Fade {one, 270, std::nullopt};
    EXPECT_EQ(RideDebriefContent(debrief, analysis).cards[1].figure, "270 W");

    EXPECT_EQ(content.basis, debrief.basis);
    // Joins each word with its mark and suffix in display order, so "lower1." shows that the mark
    // comes before the punctuation.
    std::vector<std::string> texts;
    for (const auto& w : content.words)
        texts.push_back(w.text + w.mark.value_or("") + w.suffix.value_or(""));
    EXPECT_EQ(texts, (std::vector<std::string> {"Same", "6", "bpm", "lower1.", "Interval", "1", "faded2.", "Drift."}));

    // A debrief without claims is valid input and gives no words.
    EXPECT_TRUE(RideDebriefContent(RideDebrief {}, analysis).words.empty());
}

} // namespace
} // namespace tarvik
