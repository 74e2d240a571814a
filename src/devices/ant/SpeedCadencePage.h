#pragma once

#include "devices/CrankData.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tarvik {

// Decoders of the speed and cadence profiles' pages (any page number: every page of these
// profiles carries the measurement).
class SpeedCadencePage {
public:
    struct Combined {
        CrankData crank;
        CrankData wheel;
        bool operator==(const Combined&) const = default;
    };

    // A combined speed and cadence sensor's page.
    static std::optional<Combined> combined(std::span<const std::uint8_t> page);
    // A cadence-only or speed-only sensor's page.
    static std::optional<CrankData> single(std::span<const std::uint8_t> page);
};

} // namespace tarvik
