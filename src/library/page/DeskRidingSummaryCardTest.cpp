#include "library/page/DeskRidingSummaryCard.h"

#include "ride/analysis/RidingSummary.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// With the account's rides out of reach the card compares this computer's rides alone, and its
// change says it is partial, on the line and in its tip; with them it reads as always.
TEST(DeskRidingSummaryCard, AChangeFromThisComputersRidesAloneSaysItIsPartial)
{
    RidingSummary riding;
    riding.period = RidingSummary::Period::year;
    riding.totals.rides = 2;
    riding.totals.duration = 3840;
    riding.previous.rides = 0;
    struct Case {
        RidingSummary::Period period;
        bool partial;
        const char* change;
        const char* help;
    };
    const Case cases[] = {
        {RidingSummary::Period::year, false, "+1h 04m vs last year", "Riding time against the same part of last year"},
        {RidingSummary::Period::year, true, "Partial: +1h 04m vs last year",
         "Riding time against the same part of last year, from the rides on this computer only: your tarvik history "
         "couldn't be loaded."},
        {RidingSummary::Period::week, true, "Partial: +1h 04m vs last week",
         "Riding time against the same days of last week, from the rides on this computer only: your tarvik history "
         "couldn't be loaded."},
    };
    for (const Case& c : cases) {
        riding.period = c.period;
        const auto card = DeskRidingSummaryCard::of(riding, c.partial);
        EXPECT_TRUE(card.showsChange);
        EXPECT_EQ(card.change.toStdString(), c.change);
        EXPECT_EQ(card.changeHelp.toStdString(), c.help);
    }
}

} // namespace
} // namespace tarvik
