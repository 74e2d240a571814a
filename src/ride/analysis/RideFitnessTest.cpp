/*
 * Checks the fitness and fatigue walk, the form limits and the calendar arithmetic underneath.
 * Most rides are placed by day number from a fixed start in UTC, where each day has 86400 seconds,
 * so expected dates and averages can be worked out by hand. The calendar tests then cover what UTC
 * hides: local midnights, the first day of the week, and a day of 23 hours.
 */
#include "ride/analysis/RideFitness.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const Calendar utc = Calendar::fixed(0);
const Date day0 = Date::fromUnix(1767225600.0); // 2026-01-01 00:00 UTC

// The default id is made from day and hour, so two rides at the same time need explicit ids to
// stay distinct. The viewed ride is given the id "viewed", by which make finds it in the list.
RideSummary rideOn(int day, std::optional<double> tss, std::string id = {}, double hour = 10, bool simulated = false)
{
    RideSummary s;
    s.id = id.empty() ? "ride-" + std::to_string(day) + "-" + std::to_string(static_cast<int>(hour)) : id;
    s.startTime = day0.addingSeconds(day * 86400.0 + hour * 3600);
    s.tss = tss;
    s.isSimulation = simulated;
    return s;
}

TEST(RideFitnessTest, NeedsStressAndFourteenDays)
{
    const auto ride = rideOn(20, 80, "viewed");
    EXPECT_FALSE(RideFitness::make({rideOn(0, 50)}, rideOn(20, std::nullopt, "viewed"), utc));
    // Day 7 to day 20 is 13 steps, one too few. Starting on day 6 gives 14 steps and, with both
    // ends included, 15 entries.
    EXPECT_FALSE(RideFitness::make({rideOn(7, 50), ride}, ride, utc)); // 13 days
    const auto fourteen = RideFitness::make({rideOn(6, 50), ride}, ride, utc);
    ASSERT_TRUE(fourteen);
    EXPECT_EQ(fourteen->days.size(), 15u);
    EXPECT_EQ(fourteen->rideTSS, 80);
    EXPECT_EQ(fourteen->days.front().date, day0.addingSeconds(6 * 86400.0));
    // The averages start at zero, so the first day holds just its load divided by 42 and by 7.
    EXPECT_DOUBLE_EQ(fourteen->days.front().fitness, 50.0 / 42);
    EXPECT_DOUBLE_EQ(fourteen->days.front().fatigue, 50.0 / 7);
    EXPECT_EQ(fourteen->days.back().date, day0.addingSeconds(20 * 86400.0));
    // Only the ride itself: no history of 14 days.
    EXPECT_FALSE(RideFitness::make({ride}, ride, utc));
    EXPECT_FALSE(RideFitness::make({}, ride, utc));
}

TEST(RideFitnessTest, WalkCarriesTheWholeHistoryButKeepsFortyTwoDays)
{
    const auto ride = rideOn(100, 60, "viewed");
    std::vector<RideSummary> history;
    // Rides on even days only, so that the rest days in between are tested too.
    for (int d = 0; d < 100; d += 2)
        history.push_back(rideOn(d, 100));
    history.push_back(ride);
    const auto fitness = RideFitness::make(history, ride, utc);
    ASSERT_TRUE(fitness);
    ASSERT_EQ(fitness->days.size(), 42u);
    // 42 entries ending on day 100 begin on day 59.
    EXPECT_EQ(fitness->days.front().date, day0.addingSeconds(59 * 86400.0));
    // By hand over all 101 days.
    double fit = 0;
    double fat = 0;
    for (int d = 0; d <= 100; ++d) {
        const double load = d == 100 ? 60 : (d % 2 == 0 ? 100 : 0);
        fat += (load - fat) / 7;
        fit += (load - fit) / 42;
    }
    // Matches only if the days before 59 went into the averages; starting the walk at the first
    // kept day would give lower values.
    EXPECT_DOUBLE_EQ(fitness->days.back().fitness, fit);
    EXPECT_DOUBLE_EQ(fitness->days.back().fatigue, fat);
}

TEST(RideFitnessTest, WhatCountsAsLoad)
{
    const auto ride = rideOn(20, 50, "viewed");
    // On the first day fatigue is load / 7, so multiplying by 7 gives back the load that was
    // counted.
    const auto loadOfFirstDay = [&](std::vector<RideSummary> summaries, const RideSummary& viewed) {
        return RideFitness::make(summaries, viewed, utc)->days.front().fatigue * 7;
    };
    // Two rides on one day add up; rides after the viewed one and simulations add nothing.
    EXPECT_DOUBLE_EQ(loadOfFirstDay({rideOn(0, 30, "a", 8), rideOn(0, 40, "b", 18), ride}, ride), 70);
    auto later = rideOn(0, 30, "a");
    const auto fit = RideFitness::make({later, rideOn(21, 500, "after"), rideOn(0, 99, "sim", 12, true), ride}, ride, utc);
    EXPECT_EQ(fit->days.size(), 21u);
    EXPECT_DOUBLE_EQ(fit->days.front().fatigue * 7, 30);
    // A ride at the same moment counts; an old ride without stress can be the first day.
    auto same = rideOn(20, 10, "same");
    same.startTime = ride.startTime;
    // The extra 10 falls on the last day, so it raises the final fatigue by exactly one step's
    // share, 10 / 7.
    EXPECT_DOUBLE_EQ(RideFitness::make({rideOn(0, std::nullopt), same, ride}, ride, utc)->days.back().fatigue,
                     RideFitness::make({rideOn(0, std::nullopt), ride}, ride, utc)->days.back().fatigue + 10.0 / 7);
    // A simulated viewed ride in the list adds nothing, while rideTSS keeps its stress.
    auto simulated = rideOn(20, 50, "viewed", 10, true);
    const auto own = RideFitness::make({rideOn(0, 30), simulated}, simulated, utc);
    EXPECT_EQ(own->rideTSS, 50);
    // The comparison lists the viewed ride with stress 0 but passes it with 50. As its id is in
    // the list, the listed stress is the one that counts, so both sides carry no load on the last
    // day.
    EXPECT_DOUBLE_EQ(own->days.back().fatigue, RideFitness::make({rideOn(0, 30), rideOn(20, 0, "viewed")}, rideOn(20, 50, "viewed"), utc)->days.back().fatigue);
}

TEST(RideFitnessTest, FormBands)
{
    using Form = RideFitness::Form;
    // With fatigue at 0 the fitness is itself the difference, so each limit can be tested directly
    // and 0.01 beyond it.
    const auto formOf = [](double value) { return RideFitness::form({Date(), value, 0}); };
    EXPECT_EQ(formOf(5.01), Form::fresh);
    EXPECT_EQ(formOf(5), Form::neutral);
    EXPECT_EQ(formOf(-10), Form::neutral);
    EXPECT_EQ(formOf(-10.01), Form::productive);
    EXPECT_EQ(formOf(-30), Form::productive);
    EXPECT_EQ(formOf(-30.01), Form::overreaching);
    EXPECT_EQ(RideFitness {}.form(), Form::neutral);
    EXPECT_EQ(title(Form::overreaching), "Overreaching");
}

TEST(CalendarTest, DaysWeeksMonthsInAZone)
{
    // The second argument is the first weekday, counted from Sunday as 1, so 2 means Monday.
    // Thursday is therefore 5 in the civil date below.
    const Calendar berlinWinter = Calendar::fixed(3600, 2);
    // 2026-01-01 00:30 local is 2025-12-31 23:30 UTC.
    const Date date = Date::fromUnix(1767223800.0);
    EXPECT_EQ(berlinWinter.startOfDay(date), Date::fromUnix(1767222000.0));
    const auto week = berlinWinter.interval(Calendar::Unit::weekOfYear, date);
    ASSERT_TRUE(week);
    // 1 Jan 2026 is a Thursday: the Monday week starts on 29 Dec.
    EXPECT_EQ(week->start, Date::fromUnix(1767222000.0 - 3 * 86400.0));
    EXPECT_EQ(week->end.secondsSince(week->start), 7 * 86400.0);
    const auto sundayWeek = Calendar::fixed(3600, 1).interval(Calendar::Unit::weekOfYear, date);
    // With weeks starting on Sunday the same Thursday lies four days into its week instead of
    // three.
    EXPECT_EQ(sundayWeek->start, Date::fromUnix(1767222000.0 - 4 * 86400.0));
    const auto month = berlinWinter.interval(Calendar::Unit::month, date);
    EXPECT_EQ(month->end.secondsSince(month->start), 31 * 86400.0);
    EXPECT_EQ(berlinWinter.civil(date), (Calendar::Civil {2026, 1, 1, 5}));
    // 31 January plus one month is 28 February.
    const Date jan31 = Date::fromUnix(1769817600.0); // 2026-01-31 00:00 UTC
    EXPECT_EQ(Calendar::fixed(0).adding(Calendar::Unit::month, 1, jan31), Date::fromUnix(1772236800.0));
    // The clamped month step is 28 days long, and counting the days between the two dates must
    // agree.
    EXPECT_EQ(Calendar::fixed(0).days(jan31, Date::fromUnix(1772236800.0)), 28);
    // A date that is not finite has no day, so the result is absent.
    EXPECT_FALSE(Calendar::fixed(0).interval(Calendar::Unit::day, Date(std::numeric_limits<double>::infinity())));
}

TEST(CalendarTest, ClockChangesKeepCivilDays)
{
    // A zone one hour ahead of UTC that moves to two hours at 2026-03-29 01:00 UTC.
    const std::int64_t change = 1774746000;
    const Calendar summer([change](std::int64_t unix) { return unix < change ? 3600 : 7200; }, 2);
    const Date march29 = Date::fromUnix(1774738800.0); // 2026-03-29 00:00 local (23:00 UTC the day before)
    // Twenty hours later the offset has already changed, yet the start of the day must still use
    // the offset that held at midnight.
    EXPECT_EQ(summer.startOfDay(march29.addingSeconds(20 * 3600.0)), march29);
    const auto day = summer.interval(Calendar::Unit::day, march29);
    EXPECT_EQ(day->end.secondsSince(day->start), 23 * 3600.0);
    // Adding a day must land on the next local midnight. Adding 86400 seconds would give 01:00 on
    // 30 March, as this day is an hour short.
    EXPECT_EQ(summer.adding(Calendar::Unit::day, 1, march29), day->end);
}

} // namespace
} // namespace tarvik
