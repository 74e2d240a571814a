#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// How large the ride screen is laid out: 1.0, 1.2 or 1.4 times, limited by the window.
enum class DeskRideTextSize { normal, large, extraLarge };

struct DeskRideTextSizes {
    static constexpr std::string_view key = "ride.hud.textSize";

    static std::string_view rawValue(DeskRideTextSize size);
    static std::optional<DeskRideTextSize> parse(std::string_view text);
    // The stored size, `large` when absent or unreadable.
    static DeskRideTextSize stored(const std::optional<std::string>& text);
    static std::string_view title(DeskRideTextSize size);
    static double scale(DeskRideTextSize size);
    // The scale that the space allows of the size's scale: max(1, min(h / 800, w / 1320)).
    static double appliedScale(DeskRideTextSize size, double width, double height);
    // Why the window shows less than the chosen size; none when it fits.
    static std::optional<std::string> limitNote(DeskRideTextSize size, double width, double height, double zoom);
};

} // namespace tarvik
