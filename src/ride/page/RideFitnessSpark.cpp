/*
 * Derives the fitness widget's numbers, form text and line geometry on demand from the fitness
 * value it holds, caching nothing. The drawing path is point(), which scales by top(), and
 * dayIndex() maps a pointer position back to a day on the same even spacing.
 */
#include "ride/page/RideFitnessSpark.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

double RideFitnessSpark::lastFitness() const
{
    return fitness.days.empty() ? 0 : fitness.days.back().fitness;
}

double RideFitnessSpark::lastFatigue() const
{
    return fitness.days.empty() ? 0 : fitness.days.back().fatigue;
}

std::string RideFitnessSpark::formText(double fit, double fatigue)
{
    // The sign comes from the unrounded values, so 50.0 against 50.4 reads "−0", while equal
    // values read "+0".
    const long long d = std::llround(std::fabs(fit - fatigue));
    return (fit < fatigue ? "\u2212" : "+") + std::to_string(d);
}

RideFitness::Form RideFitnessSpark::band() const
{
    return fitness.form();
}

RidePageInk RideFitnessSpark::bandInk(RideFitness::Form form)
{
    switch (form) {
    case RideFitness::Form::fresh:
    case RideFitness::Form::productive: return RidePageInk::of(RidePageInk::Role::ok);
    case RideFitness::Form::neutral: return RidePageInk::of(RidePageInk::Role::ink2);
    case RideFitness::Form::overreaching: return RidePageInk::of(RidePageInk::Role::warning);
    }
    return RidePageInk::of(RidePageInk::Role::ink2);
}

std::string RideFitnessSpark::fitnessDelta() const
{
    // A ride of 84 TSS reads "+2.0" here and "+12.0" for fatigue. sentence() repeats both
    // divisors, so they must change together.
    return "+" + RideStat::decimal(fitness.rideTSS / 42, 1);
}

std::string RideFitnessSpark::fatigueDelta() const
{
    return "+" + RideStat::decimal(fitness.rideTSS / 7, 1);
}

std::string RideFitnessSpark::sentence() const
{
    // std::llround has no defined result for NaN or infinity, so those count as 0.
    const long long tss = std::isfinite(fitness.rideTSS) ? std::llround(fitness.rideTSS) : 0;
    return localizedText("This ride added %@ fitness and %@ fatigue (%lld TSS).",
                         RideStat::decimal(fitness.rideTSS / 42, 1), RideStat::decimal(fitness.rideTSS / 7, 1), tss);
}

double RideFitnessSpark::top() const
{
    if (fitness.days.empty())
        return 1.1;
    double most = 0;
    for (const auto& d : fitness.days)
        most = std::max({most, d.fitness, d.fatigue});
    // Leaves a tenth of headroom: a peak of 50 gives 55. The floor of 1 keeps point() from
    // dividing by zero when all values are 0.
    return std::max(most * 1.1, 1.0);
}

RideFitnessSpark::Point RideFitnessSpark::point(int day, double value, double width, double height) const
{
    const double n = static_cast<double>(fitness.days.size());
    // A single day lands at x = 0, as the divisor is held at 1. Height is subtracted because y
    // grows downwards.
    return {width * day / std::max(n - 1, 1.0), height - height * value / top()};
}

std::optional<int> RideFitnessSpark::dayIndex(double x, double width) const
{
    const int n = static_cast<int>(fitness.days.size());
    if (n == 0)
        return std::nullopt;
    // With 31 days over 300 points, x = 15 gives 1.5 and so day 2. Positions beyond either edge
    // are clamped to the first or last day.
    const double at = std::round(x / std::max(width, 1.0) * (n - 1));
    return std::clamp(static_cast<int>(at), 0, n - 1);
}

} // namespace tarvik
