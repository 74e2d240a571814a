#pragma once

#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>

namespace tarvik {

// What the power card shows of power against the target, and its mode line.
struct RidePowerReading {
    enum class Tone { neutral, onTarget, under, over };

    std::optional<int> power;
    std::optional<int> target;
    bool ergActive = false;
    double intensityBias = 1.0;
    std::optional<int> powerTargetBaseWatts;
    int gear = 0;
    bool controlsTrainer = true;

    Tone tone() const;
    std::string mode() const;
    std::string modeHelp() const;
    // "±0", "+15" or "−20" (a true minus sign); none unless both power and target are present.
    std::optional<std::string> difference() const;
    // Where the gauge marker sits across the band, 0 to 1: 25 % under to 25 % over the target;
    // none without power or with a target below 1 W.
    std::optional<double> gaugeFraction() const;
    // The zone of a wattage in a set: the first boundary above it, else the top zone.
    static std::optional<int> zone(std::optional<int> watts, const TrainingZoneSet& zones);
};

} // namespace tarvik
