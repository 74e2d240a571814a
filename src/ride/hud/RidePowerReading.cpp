#include "ride/hud/RidePowerReading.h"

#include <cmath>

namespace tarvik {

RidePowerReading::Tone RidePowerReading::tone() const
{
    if (!power || !target || *target <= 0)
        return Tone::neutral;
    const double r = static_cast<double>(*power - *target) / *target;
    if (std::abs(r) < 0.05)
        return Tone::onTarget;
    return r < 0 ? Tone::under : Tone::over;
}

std::string RidePowerReading::mode() const
{
    if (ergActive) {
        const long long percent = std::llround(intensityBias * 100);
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

} // namespace tarvik
