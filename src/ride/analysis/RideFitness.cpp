/*
 * Sums training stress per calendar day, then walks day by day from the first ride to the viewed
 * one, moving two running averages that start at zero. Rest days count as zero load, which lets
 * both averages decay. The form is read from their difference on a day.
 */
#include "ride/analysis/RideFitness.h"

#include "foundation/StringTable.h"

#include <cmath>
#include <map>

namespace tarvik {

std::optional<RideFitness> RideFitness::make(const std::vector<RideSummary>& summaries, const RideSummary& ride,
                                             const Calendar& calendar)
{
    if (!ride.tss || !std::isfinite(*ride.tss))
        return std::nullopt;
    const Date rideDay = calendar.startOfDay(ride.startTime);
    std::map<Date, double> loads;
    bool rideListed = false;
    for (const auto& s : summaries) {
        // Noted before the filter below, so a simulated viewed ride counts as listed and its
        // stress is not added afterwards.
        if (s.id == ride.id)
            rideListed = true;
        if (s.isSimulation || s.startTime > ride.startTime)
            continue;
        // A ride without stress adds nothing but still creates its day, so it can begin the
        // history.
        const double tss = s.tss && std::isfinite(*s.tss) ? *s.tss : 0.0;
        loads[calendar.startOfDay(s.startTime)] += tss;
    }
    if (!rideListed)
        loads[rideDay] += *ride.tss;
    if (loads.empty())
        return std::nullopt;
    const Date first = loads.begin()->first;
    const auto count = calendar.days(first, rideDay);
    // Counts day steps: exactly 14 gives 15 entries.
    if (!count || *count < 14)
        return std::nullopt;

    RideFitness out;
    out.rideTSS = *ride.tss;
    double fitness = 0;
    double fatigue = 0;
    std::optional<Date> day = first;
    // At most one step per counted day, whatever the calendar does.
    for (long long steps = 0; day && !(*day > rideDay) && steps <= *count + 1; ++steps) {
        const auto found = loads.find(*day);
        const double load = found == loads.end() ? 0.0 : found->second;
        // From zero, a load of 70 gives fatigue 10 and fitness 1.67; a rest day then leaves 8.57
        // and 1.63.
        fatigue += (load - fatigue) / 7;
        fitness += (load - fitness) / 42;
        out.days.push_back({*day, fitness, fatigue});
        day = calendar.adding(Calendar::Unit::day, 1, *day);
        // Back to midnight, so that the date matches the map's keys.
        if (day)
            day = calendar.startOfDay(*day);
    }
    // Trimmed only after the walk, so older rides still shape the kept values.
    if (out.days.size() > 42)
        out.days.erase(out.days.begin(), out.days.end() - 42);
    return out;
}

RideFitness::Form RideFitness::form(const Day& day)
{
    const double value = day.fitness - day.fatigue;
    if (value > 5)
        return Form::fresh;
    if (value >= -10)
        return Form::neutral;
    if (value >= -30)
        return Form::productive;
    return Form::overreaching;
}

RideFitness::Form RideFitness::form() const
{
    return days.empty() ? Form::neutral : form(days.back());
}

std::string title(RideFitness::Form form)
{
    switch (form) {
    case RideFitness::Form::fresh: return localizedText("Fresh");
    case RideFitness::Form::neutral: return localizedText("Neutral");
    case RideFitness::Form::productive: return localizedText("Productive");
    case RideFitness::Form::overreaching: return localizedText("Overreaching");
    }
    return {};
}

} // namespace tarvik
