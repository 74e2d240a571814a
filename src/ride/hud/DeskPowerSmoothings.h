#pragma once

#include "ride/engine/RideRecord.h"
#include "ride/hud/DeskRideCardLayout.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// The stored form and the averaging of the power card's smoothing.
struct DeskPowerSmoothings {
    static constexpr std::string_view key = "ride.hud.powerSmoothing";

    // Any stored text but "1", "3" or "10" is no value, so the default `live` holds.
    static DeskPowerSmoothing stored(const std::optional<std::string>& text);
    static std::string raw(DeskPowerSmoothing smoothing);
    static std::string_view title(DeskPowerSmoothing smoothing);
    // The watts the power card shows: none without live watts; the mean power of the records
    // less than the window before the last one for three and ten, else the live watts.
    static std::optional<int> power(DeskPowerSmoothing smoothing, std::optional<int> live,
                                    std::span<const RideRecord> records);
};

} // namespace tarvik
