/*
 * Builds the widget's texts once, in the constructor, from a suggestion and the widget size.
 * Evidence that is missing leaves its line empty or unset instead of showing a placeholder.
 */
#include "ride/page/RideFTPSuggestionContent.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"
#include "ride/page/DeskRideContext.h"

#include <cmath>

namespace tarvik {

RideFTPSuggestionContent::RideFTPSuggestionContent(const RideFTPSuggestion& s, RideWidgetSize size)
    : current(std::to_string(s.current)), suggested(std::to_string(s.suggested))
{
    const auto& r = s.repeats.repeats;
    const long long target = s.repeats.targetWatts;
    // front() is taken as the oldest repeat and back() as the latest, so the list must be in date
    // order.
    if (!r.empty())
        heartRate = localizedText("Heart rate on the %1$lld W reps: %2$lld \u2192 %3$lld bpm since %4$@", target,
                                  static_cast<long long>(r.front().heartRateBPM), static_cast<long long>(r.back().heartRateBPM),
                                  DeskRideFormat::day(r.front().date));
    if (s.decoupling)
        decoupling = localizedText("Pw:HR decoupling %@%% today, steady", RideStat::decimal(*s.decoupling, 1));
    accept = localizedText("Accept %lld W", static_cast<long long>(s.suggested));
    if (size != RideWidgetSize::small)
        closing = localizedText("From heart rate at steady power, not a max effort. A ramp test confirms it. Your %1$lld W "
                                "reps would be %2$lld W.",
                                target, scaledWatts(s));
}

long long RideFTPSuggestionContent::scaledWatts(const RideFTPSuggestion& s)
{
    // Guards the division below. The cast to double matters too: 200 / 250 in integers would be 0,
    // while 200.0 / 250 * 257 = 205.6 gives 206.
    if (s.current <= 0)
        return 0;
    // std::llround rounds halves away from zero.
    return std::llround(static_cast<double>(s.repeats.targetWatts) / s.current * s.suggested);
}

} // namespace tarvik
