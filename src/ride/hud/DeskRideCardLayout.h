#pragma once

#include "ride/hud/DeskRideMetric.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The metrics of the two stat cards, stored under "ride.hud.cards" as "leading|trailing".
struct DeskRideCardLayout {
    static constexpr std::string_view key = "ride.hud.cards";

    DeskRideMetric leading = DeskRideMetric::heartRate;
    DeskRideMetric trailing = DeskRideMetric::cadence;

    std::string raw() const;
    // None unless the text holds exactly two "|"-separated sides; a side without a metric key
    // takes its default, and a repeated metric is moved off the trailing side.
    static std::optional<DeskRideCardLayout> parse(std::string_view text);
    // The stored layout, or the default.
    static DeskRideCardLayout stored(const std::optional<std::string>& text);

    friend bool operator==(const DeskRideCardLayout& a, const DeskRideCardLayout& b) { return a.raw() == b.raw(); }
};

// How the power card smooths its watts; stored as the integers 1, 3 and 10.
enum class DeskPowerSmoothing { live = 1, three = 3, ten = 10 };

} // namespace tarvik
