/*
 * Turns a power value and its target into the card's tone, signed difference, gauge position and
 * mode text. Each reading checks for missing values itself and the limits differ: the tone needs a
 * target above 0 and the gauge one of at least 1, while the difference takes any target.
 */
#include "ride/hud/RidePowerReading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvik {

RidePowerReading::Tone RidePowerReading::tone() const
{
    if (!power || !target || *target <= 0)
        return Tone::neutral;
    const double r = static_cast<double>(*power - *target) / *target;
    // The band is open: against 200 W, 191 is on target but 190, exactly 5 % under, is not.
    if (std::abs(r) < 0.05)
        return Tone::onTarget;
    return r < 0 ? Tone::under : Tone::over;
}

std::string RidePowerReading::mode() const
{
    if (ergActive) {
        const long long percent = std::llround(intensityBias * 100);
        // The percentage is left out when base watts are set or the bias rounds to 100, as 0.996
        // does.
        if (powerTargetBaseWatts || percent == 100)
            return "ERG";
        return "ERG " + std::to_string(percent) + "%";
    }
    return controlsTrainer ? "G" + std::to_string(gear) : std::string();
}

std::string RidePowerReading::modeHelp() const
{
    return ergActive ? "ERG holds the target; + and − change it" : "Virtual gear; + and − shift";
}

std::optional<std::string> RidePowerReading::difference() const
{
    if (!power || !target)
        return std::nullopt;
    const int d = *power - *target;
    if (d == 0)
        return std::string("\u00b10");
    // abs keeps to_string from adding its own hyphen after the sign.
    return (d > 0 ? "+" : "\u2212") + std::to_string(std::abs(d));
}

std::optional<double> RidePowerReading::gaugeFraction() const
{
    if (!power || !target || *target < 1)
        return std::nullopt;
    const double r = static_cast<double>(*power - *target) / *target;
    // The factor 4 stretches 25 % to half the gauge: 210 W against 200 is 5 % over, so the marker
    // sits at 0.6.
    return 4 * r >= -1 ? 0.5 + 0.5 * std::min(4 * r, 1.0) : 0.0;
}

std::optional<int> RidePowerReading::zone(std::optional<int> watts, const TrainingZoneSet& zones)
{
    if (!watts)
        return std::nullopt;
    const auto bounds = zones.boundaries();
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] > *watts)
            return static_cast<int>(i);
    return static_cast<int>(zones.upperBounds.size());
}

} // namespace tarvik
