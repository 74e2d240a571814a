/*
 * Decides what a ride page shows from data already gathered, without changing any of it. The shown
 * method passes each widget of a preset through isBeta and then hasContent, while series and
 * rodeToTargets answer the like question for the profile's curves. The free functions turn spans,
 * steps and watts into sizes, labels and zone numbers.
 */
#include "ride/page/DeskRideContext.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideDebrief.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

// hasContent does not ask about the Beta flag, so a caller that skips shown must test this as
// well.
bool DeskRideContext::isBeta(RideWidgetKind kind)
{
    using K = RideWidgetKind;
    return kind == K::verdict || kind == K::debrief || kind == K::gettingFitter || kind == K::fitness || kind == K::ftpSuggestion || kind == K::powerHeartRate;
}

std::vector<RideWidget> DeskRideContext::shown(const RidePagePreset& preset, bool editing, bool appsEmpty,
                                               bool ftpDismissed) const
{
    std::vector<RideWidget> out;
    for (const auto& w : preset.widgets) {
        // This comes before the editing test, so editing brings back empty widgets but not Beta
        // ones while the flag is off.
        if (isBeta(w.kind) && !beta)
            continue;
        if (editing || hasContent(w.kind, appsEmpty, ftpDismissed))
            out.push_back(w);
    }
    return out;
}

bool DeskRideContext::hasContent(RideWidgetKind kind, bool appsEmpty, bool ftpDismissed) const
{
    using K = RideWidgetKind;
    const RideAnalysis& a = analysis;
    // There is no default: a kind added without a case here ends at the final false and appears
    // only while editing.
    switch (kind) {
    case K::hero:
    case K::profile:
    case K::timeInZone:
    case K::details: return true;
    case K::verdict: return verdict.has_value();
    case K::steps: return !a.steps.empty();
    case K::peakPower: return !a.peakEfforts.empty();
    case K::climbs: return !climbs.empty();
    case K::apps: return !appsEmpty;
    case K::debrief: return insights.debrief.has_value();
    case K::gettingFitter: return insights.repeats.has_value();
    case K::powerCurve: return !a.powerCurve.empty();
    case K::fitness: return insights.fitness.has_value();
    case K::ftpSuggestion: return insights.ftp.has_value() && !ftpDismissed;
    case K::decoupling: return a.decoupling.has_value();
    case K::variability: return a.variabilityIndex.has_value();
    case K::efficiency:
    case K::powerHeartRate: return a.efficiencyFactor.has_value();
    case K::powerDistribution:
    case K::powerZones: return a.averagePowerWatts.has_value();
    case K::heartRateDistribution: return a.maxHeartRateBPM.has_value();
    // Only work steps with a heart rate count. Two work steps of which one lacks a reading make 1,
    // and the widget stays out.
    case K::heartRateByInterval: {
        int withHeartRate = 0;
        for (const auto& s : a.steps)
            if (s.kind == RideStep::Kind::work && s.averageHeartRateBPM)
                ++withHeartRate;
        return withHeartRate >= 2;
    }
    case K::heartRateRecovery: return !a.recoveries.empty();
    case K::cadenceDistribution: return a.averageCadenceRPM.has_value();
    case K::heartRateZones: return a.maxHeartRateBPM.has_value() && heartRateZones.has_value();
    }
    return false;
}

RideWidgetSize shownSize(const RideWidget& widget, std::optional<int> columns)
{
    // Without a span the widget keeps its own size, and a side widget keeps it at any span.
    if (!columns || widget.size == RideWidgetSize::side)
        return widget.size;
    // The limits are lower bounds, so stretched spans fall into them too: 8 columns is medium, 4
    // is small.
    if (*columns >= 12)
        return RideWidgetSize::large;
    if (*columns >= 6)
        return RideWidgetSize::medium;
    return RideWidgetSize::small;
}

std::optional<std::string> stepTargetLabel(const RideStep& step)
{
    if (!step.targetFromWatts || !step.targetToWatts)
        return std::nullopt;
    if (*step.targetFromWatts == *step.targetToWatts)
        return std::to_string(*step.targetFromWatts);
    return std::to_string(*step.targetFromWatts) + " \u2192 " + std::to_string(*step.targetToWatts);
}

// The test is strict, so a value equal to a boundary belongs to the zone above it.
int zoneIndex(double value, const TrainingZoneSet& zones)
{
    const auto bounds = zones.boundaries();
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] > value)
            return static_cast<int>(i);
    return static_cast<int>(zones.upperBounds.size());
}

int stepZone(const RideStep& step, const TrainingZoneSet& zones)
{
    double power = 0;
    // Both targets are needed; a step with one falls through to its average power. Dividing by 2.0
    // keeps the half watt, so 150 and 251 give 200.5.
    if (step.targetFromWatts && step.targetToWatts)
        power = (*step.targetFromWatts + *step.targetToWatts) / 2.0;
    else if (step.averagePowerWatts)
        power = *step.averagePowerWatts;
    return zoneIndex(power, zones);
}

std::string DeskRideFormat::day(Date date)
{
    return RideDebrief::dateText(date);
}

std::string DeskRideFormat::effort(int seconds)
{
    // Hours are used for whole hours only, so 3660 becomes 61 min. Minutes drop the rest: 90
    // seconds read as 1 min.
    if (seconds >= 3600 && seconds % 3600 == 0)
        return localizedText("%lld h", static_cast<long long>(seconds / 3600));
    if (seconds >= 60)
        return localizedText("%lld min", static_cast<long long>(seconds / 60));
    return localizedText("%lld sec", static_cast<long long>(seconds));
}

std::string DeskRideFormat::whole(std::optional<double> value)
{
    if (!value)
        return "\u2014";
    // Converting infinity or NaN to an integer is undefined, so both stop here.
    if (!std::isfinite(*value))
        return "0";
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A value of -0.4 loses its sign
    // in the integer conversion and reads 0.
    const double r = std::round(*value);
    // The limit lies just under 2^53, up to which a double holds every whole number, and well
    // within long long.
    if (std::fabs(r) > 9.0e15)
        return "0";
    return std::to_string(static_cast<long long>(r));
}

DeskRideContext::Series DeskRideContext::series() const
{
    // The order must match the fields of Series. Heart rate is judged by its maximum, the other
    // two by their averages.
    return {analysis.averagePowerWatts.has_value(), analysis.maxHeartRateBPM.has_value(), analysis.averageCadenceRPM.has_value(),
            rodeToTargets() || planned.has_value()};
}

bool DeskRideContext::rodeToTargets() const
{
    // Steps settle the answer without a scan of the records; otherwise a single record with a
    // target is enough.
    if (!analysis.steps.empty())
        return true;
    return std::any_of(ride.records.begin(), ride.records.end(), [](const RideRecord& r) { return r.targetWatts.has_value(); });
}

} // namespace tarvik
