/*
 * Sorts rides into buckets by day start, lets each plan in turn take a same-named ride out of its
 * day's bucket, and appends the rides left over. Both inputs are copied and sorted first, so the
 * caller's order matters only between items that tie on every sort key. The week rows come from
 * calendar steps, and the totals are summed from finished entries. Nothing is kept between calls.
 */
#include "account/sync/RideCalendar.h"

#include "foundation/CaseFoldedText.h"

#include <algorithm>

namespace tarvik::RideCalendar {

std::map<Date, std::vector<RideCalendarEntry>> entries(const std::vector<RideSummary>& rides,
                                                       const std::vector<PlannedWorkout>& planned,
                                                       const std::set<std::string>& hiding, Date today,
                                                       const Calendar& calendar)
{
    const Date todayStart = calendar.startOfDay(today);
    std::vector<RideSummary> sortedRides = rides;
    // Start order decides which of two same-named rides a plan claims: the earlier one, or the
    // lower id when they start together.
    std::stable_sort(sortedRides.begin(), sortedRides.end(), [](const RideSummary& a, const RideSummary& b) {
        return a.startTime != b.startTime ? a.startTime < b.startTime : a.id < b.id;
    });
    std::map<Date, std::vector<RideSummary>> remaining;
    for (auto& ride : sortedRides)
        remaining[calendar.startOfDay(ride.startTime)].push_back(std::move(ride));

    std::vector<PlannedWorkout> plans = planned;
    std::stable_sort(plans.begin(), plans.end(), [](const PlannedWorkout& a, const PlannedWorkout& b) {
        if (a.date != b.date)
            return a.date < b.date;
        // Case ignored in every script, not by locale: "šprint" is the plan "Šprint".
        const std::string an = caseFolded(a.name);
        const std::string bn = caseFolded(b.name);
        if (an != bn)
            return an < bn;
        return a.id < b.id;
    });

    std::map<Date, std::vector<RideCalendarEntry>> days;
    for (const auto& plan : plans) {
        const Date day = calendar.startOfDay(plan.date);
        // This may create an empty bucket for a day without rides. It adds no day to the result,
        // since the last loop then has nothing to append.
        auto& dayRides = remaining[day];
        const std::string name = caseFolded(plan.name);
        const auto ride = std::find_if(dayRides.begin(), dayRides.end(),
                                       [&](const RideSummary& r) { return caseFolded(r.name) == name; });
        if (ride != dayRides.end()) {
            days[day].push_back(RideCalendarEntry::ridden(*ride, plan));
            // A claimed ride leaves the bucket, so a second plan of the same name needs a second
            // ride.
            dayRides.erase(ride);
            continue;
        }
        // Checked only after the search for a ride, so a hidden plan can still claim one.
        if (hiding.contains(plan.id))
            continue;
        // Compares day starts, so a plan from this morning is still ahead all day and becomes
        // missed tomorrow.
        days[day].push_back(day < todayStart ? RideCalendarEntry::missed(plan) : RideCalendarEntry::planned(plan));
    }
    for (auto& [day, dayRides] : remaining)
        for (auto& ride : dayRides)
            days[day].push_back(RideCalendarEntry::ridden(std::move(ride), std::nullopt));
    return days;
}

std::vector<std::vector<Date>> weeks(Date of, const Calendar& calendar)
{
    const auto month = calendar.interval(Calendar::Unit::month, of);
    if (!month)
        return {};
    const auto firstWeek = calendar.interval(Calendar::Unit::weekOfYear, month->start);
    if (!firstWeek)
        return {};
    std::vector<std::vector<Date>> rows;
    Date rowStart = firstWeek->start;
    // The month's end is exclusive: in a Monday-first February 2021 the fourth row starts on the
    // 22nd, the next start is 1 March, and the loop stops at four rows.
    while (rowStart < month->end) {
        std::vector<Date> row;
        for (int day = 0; day < 7; ++day)
            if (const auto date = calendar.adding(Calendar::Unit::day, day, rowStart))
                row.push_back(*date);
        if (row.size() != 7)
            break;
        const auto next = calendar.adding(Calendar::Unit::weekOfYear, 1, rowStart);
        // A step that does not move forward would loop forever.
        if (!next || !(*next > rowStart))
            break;
        rows.push_back(std::move(row));
        rowStart = *next;
    }
    return rows;
}

RideCalendarWeekTotals totals(const std::vector<RideCalendarEntry>& entries)
{
    RideCalendarWeekTotals sum;
    for (const auto& entry : entries) {
        // Every ride of the week, a simulated one too: its figures stand beside the days that
        // show it. The riding summary and the rider's tile count real rides only.
        if (entry.kind == RideCalendarEntry::Kind::ridden) {
            sum.doneTSS += entry.ride->tss.value_or(0);
            sum.doneDuration += entry.ride->duration;
        }
        // Not an else: a ride that fulfilled a plan counts on both sides. Missing figures add 0.
        if (entry.plan) {
            sum.plannedTSS += entry.plan->tss.value_or(0);
            sum.plannedDuration += entry.plan->duration.value_or(0);
        }
    }
    return sum;
}

} // namespace tarvik::RideCalendar
