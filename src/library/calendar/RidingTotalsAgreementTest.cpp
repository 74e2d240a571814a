// Every card that totals a period counts the same rides: the calendar's week, the library's
// riding summary and the rider's tile. A simulated ride is shown in the calendar's day but counts
// in no total, on any card, until the rider marks it real.

#include "account/sync/RideCalendar.h"
#include "app/RiderTileStat.h"
#include "library/calendar/DeskCalendarWeekText.h"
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
    std::string weekTSS;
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
    cards.weekTSS = DeskCalendarWeekText(weekStart, cards.week, now, calendar).tss;
    cards.tileTime = RiderTileStat {RidingSummary::Period::week, RiderTileStat::Metric::time}.value(cards.summary);
    return cards;
}

TEST(RidingTotalsAgreementTest, TheCalendarWeekTheRidingSummaryAndTheTileCountTheSameRides)
{
    const Calendar calendar = Calendar::fixed(0, 2);
    const Date wednesday = *CalendarDay::at(2026, 11, 11, 12, calendar);
    std::vector<RideSummary> rides {ride("real", wednesday.addingSeconds(-7200), 1800, 30, false),
                                    ride("demo", wednesday.addingSeconds(-3600), 70, 4, true)};

    Cards cards = cardsOf(rides, wednesday, calendar);
    // The simulated ride is in the calendar's day but in no card's total.
    ASSERT_EQ(RideCalendar::entries(rides, {}, {}, wednesday, calendar).at(calendar.startOfDay(wednesday)).size(), 2u);
    EXPECT_DOUBLE_EQ(cards.week.doneTSS, 30);
    EXPECT_DOUBLE_EQ(cards.week.doneDuration, 1800);
    EXPECT_DOUBLE_EQ(cards.summary.tss, cards.week.doneTSS);
    EXPECT_DOUBLE_EQ(cards.summary.duration, cards.week.doneDuration);
    EXPECT_EQ(cards.summary.rides, 1);
    EXPECT_EQ(cards.tileTime, "30 min");

    // Marked real, it counts on every card at once.
    rides[1].isSimulation = false;
    cards = cardsOf(rides, wednesday, calendar);
    EXPECT_DOUBLE_EQ(cards.week.doneTSS, 34);
    EXPECT_DOUBLE_EQ(cards.summary.tss, cards.week.doneTSS);
    EXPECT_DOUBLE_EQ(cards.summary.duration, cards.week.doneDuration);
    EXPECT_EQ(cards.summary.rides, 2);
    EXPECT_EQ(cards.tileTime, "31 min");
}

} // namespace
} // namespace tarvik
