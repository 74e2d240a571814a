#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarvik {

// What an FTMS trainer supports, as far as the control needs it.
struct FTMSCapabilities {
    struct PowerRange {
        int lower = 0; // watts, inclusive
        int upper = 0; // watts, inclusive
        bool operator==(const PowerRange&) const = default;
    };

    // Whether the trainer takes Set Indoor Bike Simulation Parameters; absent until known.
    std::optional<bool> simulation;
    std::optional<PowerRange> powerRange;

    // Takes the Supported Power Range value (2AD8). A negative minimum is raised to 0; a maximum
    // not above that leaves no range; fewer than 4 bytes change nothing.
    void read(std::span<const std::uint8_t> supportedPowerRange);
    // Takes the Fitness Machine Feature value (2ACC): the Indoor Bike Simulation Parameters
    // target-setting bit. Fewer than 8 bytes change nothing.
    void readFeature(std::span<const std::uint8_t> feature);

    // "simulation=yes|no|unknown power=LOW-HIGH|unknown"
    std::string logLine() const;

    bool operator==(const FTMSCapabilities&) const = default;
};

} // namespace tarvik
