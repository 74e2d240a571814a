#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tarvik {

// Decoder of the bike power profile's standard power page (16).
class BikePowerPage {
public:
    struct Power {
        std::uint8_t eventCount = 0;
        std::uint16_t powerWatts = 0; // instantaneous power
        std::optional<double> cadenceRPM;
        std::optional<int> leftBalanceHalfPercent; // left leg's share, 0 to 200
        bool operator==(const Power&) const = default;
    };

    // Nothing for a page of another length or number.
    static std::optional<Power> power(std::span<const std::uint8_t> page);
};

} // namespace tarvik
