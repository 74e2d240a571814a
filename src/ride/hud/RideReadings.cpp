/*
 * Turns the newest sample and the running totals into card text. Heart rate, cadence and W/kg read
 * the sample and vanish with it, while averages, maxima, normalized power and energy come from the
 * totals and outlive a dropout. A missing main value is returned as nothing, so the caller decides
 * how to show it; detail rows keep their labels and carry a dash instead.
 */
#include "ride/hud/RideReadings.h"

#include "ride/courses/DecimalSymbols.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

const std::string dash = "—";

// Rounds before the cast, which alone would cut the fraction off: 89.5 gives "90". The value must
// be finite, since the cast is undefined otherwise.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::round(v))); }

// The cards show the whole-number statistics the totals give, and derive from those, so a
// W/kg row agrees with the watts shown beside it.
std::optional<double> average(const RideTotals::Sum& s)
{
    if (auto st = s.stats()) return st->average;
    return std::nullopt;
}
std::optional<double> maximum(const RideTotals::Sum& s)
{
    if (auto st = s.stats()) return st->maximum;
    return std::nullopt;
}
// Normalized power in whole watts, as the ride summary keeps it.
std::optional<double> normalized(const RideTotals& totals)
{
    if (auto np = totals.np.wholeWatts()) return *np;
    return std::nullopt;
}
std::string orDash(const std::optional<double>& v) { return v ? whole(*v) : dash; }
std::string oneDecimal(double v) { return DecimalSymbols::display().decimal(v, 1); }

} // namespace

// The finite test comes first because clamp would not replace NaN and would turn infinity into
// 250. The result is at least 35, so value can divide by it.
double RideReadings::clampedWeight(double kilograms)
{
    return std::isfinite(kilograms) ? std::clamp(kilograms, 35.0, 250.0) : 75.0;
}

std::optional<std::string> RideReadings::value(DeskRideMetric metric) const
{
    switch (metric) {
    case DeskRideMetric::heartRate:
        if (sample && sample->heartRateBPM) return std::to_string(*sample->heartRateBPM);
        return std::nullopt;
    case DeskRideMetric::cadence:
        // The test is whether a cadence was sent, not whether it is above zero, so a coasting
        // rider reads "0".
        if (sample && sample->cadenceRPM) return whole(*sample->cadenceRPM);
        return std::nullopt;
    case DeskRideMetric::wattsPerKilo:
        if (sample && sample->powerWatts) return oneDecimal(*sample->powerWatts / clampedWeight(weightKG));
        return std::nullopt;
    case DeskRideMetric::averagePower:
        if (auto v = average(totals.power)) return whole(*v);
        return std::nullopt;
    case DeskRideMetric::averageHeartRate:
        if (auto v = average(totals.heartRate)) return whole(*v);
        return std::nullopt;
    case DeskRideMetric::averageCadence:
        if (auto v = average(totals.cadence)) return whole(*v);
        return std::nullopt;
    case DeskRideMetric::maxPower:
        if (auto v = maximum(totals.power)) return whole(*v);
        return std::nullopt;
    case DeskRideMetric::normalizedPower:
        if (auto v = normalized(totals)) return whole(*v);
        return std::nullopt;
    case DeskRideMetric::energy:
        // Whole-number division drops the part kilojoule: 720500 J shows as 720. Before the first
        // counted second there is no reading, rather than "0".
        if (totals.seconds > 0) return std::to_string(totals.joules / 1000);
        return std::nullopt;
    }
    return std::nullopt;
}

// Only the live cadence card has a second value, its goal; the average cadence card has none.
std::optional<std::string> RideReadings::secondary(DeskRideMetric metric) const
{
    if (metric == DeskRideMetric::cadence && cadenceGoal)
        return std::to_string(*cadenceGoal);
    return std::nullopt;
}

// The live and average cards of heart rate share the same rows, and so do those of cadence.
std::vector<RideCardDetail> RideReadings::details(DeskRideMetric metric) const
{
    switch (metric) {
    case DeskRideMetric::heartRate:
    case DeskRideMetric::averageHeartRate:
        return {{"AVG", orDash(average(totals.heartRate))}, {"MAX", orDash(maximum(totals.heartRate))}};
    case DeskRideMetric::cadence:
    case DeskRideMetric::averageCadence:
        return {{"AVG", orDash(average(totals.cadence))}, {"MAX", orDash(maximum(totals.cadence))}};
    case DeskRideMetric::wattsPerKilo: {
        auto perKilo = [&](std::optional<double> w) { return w ? oneDecimal(*w / weightKG) : dash; };
        return {{"AVG", perKilo(average(totals.power))}, {"MAX", perKilo(maximum(totals.power))}};
    }
    case DeskRideMetric::averagePower: {
        // An FTP below 1 counts as 1 to avoid dividing by zero, so the row still shows a number:
        // 212 W at FTP 0 reads 21200%.
        const double f = std::max(ftp, 1);
        auto avg = average(totals.power);
        return {{"OF FTP", avg ? whole(*avg / f * 100) + "%" : dash}};
    }
    case DeskRideMetric::normalizedPower: {
        auto np = normalized(totals);
        // Unlike the share of FTP above, intensity and stress show dashes when the FTP is below 1.
        if (!np || ftp < 1)
            return {{"IF", dash}, {"TSS", dash}};
        const double intensity = *np / ftp;
        // Stress is intensity squared times hours times 100, and 100 / 3600 leaves the 36. For 230
        // W at FTP 250 over 3600 s that is 0.92 * 0.92 * 100 = 84.64, shown as 85.
        const double tss = intensity * (intensity * totals.seconds) / 36;
        return {{"IF", DecimalSymbols::display().decimal(intensity, 2)},
                {"TSS", std::isfinite(tss) ? whole(tss) : "0"}};
    }
    case DeskRideMetric::maxPower: {
        auto max = maximum(totals.power);
        return {{"W/kg", max ? oneDecimal(*max / weightKG) : dash}};
    }
    case DeskRideMetric::energy: {
        if (totals.seconds <= 0)
            return {{"kJ/h", dash}};
        // The rate starts from the whole kilojoules the energy card shows. 720500 J in an hour
        // gives 720 kJ/h; the unrounded 720.5 would read 721 beside an energy of 720.
        const double kj = static_cast<double>(totals.joules / 1000);
        return {{"kJ/h", whole(kj / (totals.seconds / 3600.0))}};
    }
    }
    return {};
}

std::optional<int> RideReadings::zone(DeskRideMetric metric) const
{
    // Only the live heart rate has a zone, and it needs both a reading and a zone set.
    if (metric != DeskRideMetric::heartRate || !sample || !sample->heartRateBPM || !heartRateZones)
        return std::nullopt;
    const auto bounds = heartRateZones->boundaries();
    // The first boundary strictly above the reading decides; a heart rate above them all falls
    // through to the top zone.
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] > *sample->heartRateBPM)
            return static_cast<int>(i);
    return static_cast<int>(heartRateZones->upperBounds.size());
}

std::vector<RideCardDetail> RideReadings::powerDetails(const std::vector<DeskRideMetric>& excluding) const
{
    std::vector<RideCardDetail> out;
    // The rows keep this order whatever the order of `excluding`, and a metric without a value
    // keeps its row with a dash.
    const std::pair<const char*, DeskRideMetric> order[] = {{"AVG", DeskRideMetric::averagePower},
                                                            {"NP", DeskRideMetric::normalizedPower},
                                                            {"MAX", DeskRideMetric::maxPower},
                                                            {"kJ", DeskRideMetric::energy}};
    for (const auto& [label, metric] : order)
        if (std::ranges::find(excluding, metric) == excluding.end())
            out.push_back({label, value(metric).value_or(dash)});
    return out;
}

} // namespace tarvik
