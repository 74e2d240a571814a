#pragma once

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
};

} // namespace tarvik
