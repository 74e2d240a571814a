// What each card that totals a period counts: the calendar's week sums every ride its days show,
// a simulated one too; the library's riding summary (its month card) and the rider's tile count
// real rides only, until the rider marks a simulated one real.

#include "account/sync/RideCalendar.h"
#include "app/RiderTileStat.h"
#include "library/calendar/DeskCalendarWeekText.h"
#include "ride/analysis/RideFormat.h"
#include "ride/analysis/RidingSummary.h"
#include "training/CalendarDay.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RideSummary ride(const std::string& id, Date start, double seconds, double tss, bool simulation)
{
    RideSummary summary;
    summary.id = id;
    summary.name = "Ride " + id;
    summary.startTime = start;
    summary.duration = seconds;
    summary.distanceKM = seconds / 120;
    summary.tss = tss;
    summary.isSimulation = simulation;
    return summary;
}

struct Cards {
    RideCalendarWeekTotals week;
    RidingSummary::Totals summary;
    RidingSummary::Totals month;
    std::string weekTSS;
    std::string weekTime;
    std::string tileTime;
};

Cards cardsOf(const std::vector<RideSummary>& rides, Date now, const Calendar& calendar)
{
    const Date weekStart = calendar.interval(Calendar::Unit::weekOfYear, now)->start;
    std::vector<RideCalendarEntry> all;
    for (const auto& [day, entries] : RideCalendar::entries(rides, {}, {}, now, calendar))
        if (!(day < weekStart))
            all.insert(all.end(), entries.begin(), entries.end());
    Cards cards;
    cards.week = RideCalendar::totals(all);
    cards.summary = RidingSummary(RidingSummary::Period::week, rides, now, calendar).totals;
    cards.month = RidingSummary(RidingSummary::Period::month, rides, now, calendar).totals;
    const DeskCalendarWeekText weekText(weekStart, cards.week, now, calendar);
    cards.weekTSS = weekText.tss;
    cards.weekTime = weekText.duration;
    cards.tileTime = RiderTileStat {RidingSummary::Period::week, RiderTileStat::Metric::time}.value(cards.summary);
    return cards;
}

TEST(RidingTotalsAgreementTest, TheCalendarWeekSumsEveryRideTheSummaryAndTheTileTheRealOnes)
{
    const Calendar calendar = Calendar::fixed(0, 2);
    const Date wednesday = *CalendarDay::at(2026, 11, 11, 12, calendar);
    std::vector<RideSummary> rides {ride("real", wednesday.addingSeconds(-7200), 1800, 30, false),
                                    ride("demo", wednesday.addingSeconds(-3600), 420, 4, true)};

    Cards cards = cardsOf(rides, wednesday, calendar);
    ASSERT_EQ(RideCalendar::entries(rides, {}, {}, wednesday, calendar).at(calendar.startOfDay(wednesday)).size(), 2u);
    // The week reads what its days show: both rides.
    EXPECT_DOUBLE_EQ(cards.week.doneTSS, 34);
    EXPECT_DOUBLE_EQ(cards.week.doneDuration, 2220);
    EXPECT_EQ(cards.weekTSS, "34");
    EXPECT_EQ(cards.weekTime, rideTimeLabel(2220));
    // The month card and the tile count the real ride alone.
    EXPECT_EQ(cards.month.rides, 1);
    EXPECT_DOUBLE_EQ(cards.month.tss, 30);
    EXPECT_DOUBLE_EQ(cards.month.duration, 1800);
    EXPECT_EQ(cards.summary.rides, 1);
    EXPECT_EQ(cards.tileTime, "30 min");

    // Marked real, it counts on the summary's cards too; the week is unchanged.
    rides[1].isSimulation = false;
    cards = cardsOf(rides, wednesday, calendar);
    EXPECT_DOUBLE_EQ(cards.week.doneTSS, 34);
    EXPECT_DOUBLE_EQ(cards.summary.tss, cards.week.doneTSS);
    EXPECT_DOUBLE_EQ(cards.summary.duration, cards.week.doneDuration);
    EXPECT_EQ(cards.month.rides, 2);
    EXPECT_EQ(cards.summary.rides, 2);
    EXPECT_EQ(cards.tileTime, "37 min");
}

} // namespace
} // namespace tarvik
