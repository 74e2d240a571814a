// The texts of an event's sheet that follow from the event alone: the cancel question and who it
// reaches, the distance label, and the roster with the rider first.

#include "events/DeskEventSheetTexts.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A fixed instant; the events below start one hour after it.
const Date now = Date::fromUnix(1'781'000'000);

// A count of std::nullopt stands for an event that reports no number, which is different from a
// count of 0.
DeskEvent event(bool going, std::optional<int> count)
{
    DeskEvent e;
    e.id = "e";
    e.title = "Harbour Loop";
    e.startsAt = now.addingSeconds(3600);
    e.minutes = 45;
    e.isGoing = going;
    e.going = count;
    return e;
}

TEST(DeskEventSheetTexts, TheCancelQuestionSaysWhoItReachesAndThatASeriesGoesOn)
{
    // The one who is going is the rider, so 1 - 1 leaves nobody else to tell.
    DeskEvent ride = event(true, 1);
    EXPECT_EQ(DeskEventSheetTexts::cancelMessage(ride), "Nobody else has signed up yet.") << "the host alone";
    // The card says "N going" with the rider among them; the question counts the others.
    const struct {
        bool going;
        int count;
        const char* text;
    } cases[] = {
        {true, 2, "1 other rider signed up will see it's cancelled."},
        {true, 4, "3 other riders signed up will see it's cancelled."},
        {false, 1, "1 rider signed up will see it's cancelled."},
        {false, 3, "3 riders signed up will see it's cancelled."},
        {false, 0, "Nobody else has signed up yet."},
    };
    // The rider is subtracted only when going: 4 with the rider reads as 3 others, while 3 without
    // the rider stays 3 and drops the word "other".
    for (const auto& c : cases)
        EXPECT_EQ(DeskEventSheetTexts::cancelMessage(event(c.going, c.count)), c.text) << c.count << " going";
    // 4 - 1 gives the three others, and the repeat adds the sentence about the series after them.
    ride.going = 4;
    ride.repeats = DeskRepeat {1, DeskRepeat::Unit::week};
    EXPECT_EQ(DeskEventSheetTexts::cancelMessage(ride),
              "3 other riders signed up will see it's cancelled. Only this one: the next rides in the series stay.");
    // rfind with position 0 tests for a prefix. The date that follows is left open because its
    // form depends on the locale.
    EXPECT_EQ(DeskEventSheetTexts::cancelTitle(ride, now).rfind("Cancel Harbour Loop on ", 0), 0u);
    EXPECT_EQ(DeskEventSheetTexts::distanceLabel(ride), "Distance");
    ride.laps = 3;
    EXPECT_EQ(DeskEventSheetTexts::distanceLabel(ride), "Lap");
}

TEST(DeskEventSheetTexts, TheRosterPutsTheRiderFirstAndCountsThoseNotListed)
{
    DeskEvent ride = event(false, std::nullopt);
    EXPECT_TRUE(DeskEventSheetTexts::of(ride).riders.empty());
    EXPECT_EQ(DeskEventSheetTexts::of(ride).nobody, "Nobody yet. Be the first.");

    ride.isGoing = true;
    ride.going = 5;
    // Lena comes first in the input and the rider second; the expected rows are the other way
    // round, with the rider's own name replaced by "You".
    ride.riders = {{"lena", "Lena Voss", "LV", "EE", 3.4}, {"me", "Ana Berg", "AB", std::nullopt, std::nullopt}};
    const DeskEventSheetTexts texts = DeskEventSheetTexts::of(ride);
    ASSERT_EQ(texts.riders.size(), 2u);
    EXPECT_EQ(texts.riders[0].name, "You") << "the rider first";
    EXPECT_EQ(texts.riders[0].power, "\u2013");
    EXPECT_EQ(texts.riders[0].powerHelp, "Doesn't share their power");
    EXPECT_EQ(texts.riders[1].name, "Lena Voss");
    EXPECT_EQ(texts.riders[1].country, "EE");
    EXPECT_FALSE(texts.riders[1].flag.empty());
    EXPECT_EQ(texts.total, 5);
    // 5 going less the 2 listed leaves 3.
    EXPECT_EQ(texts.more, "+ 3 more");
    EXPECT_EQ(texts.nobody, "Only riders who are going see who else is.");
}

} // namespace
} // namespace tarvik
