#pragma once

#include "overlay/OverlayCornerStyle.h"
#include "overlay/OverlayMode.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

class KeyValueStore;

// The overlay's stored settings, each read with its default and range. Flags are stored as
// "true" or "false", numbers in plain decimal.
struct RideOverlaySettings {
    static constexpr std::string_view visibleKey = "overlay.visible";
    static constexpr std::string_view lockedKey = "overlay.locked";
    static constexpr std::string_view opacityKey = "overlay.opacity";
    static constexpr std::string_view scaleKey = "overlay.scale";
    static constexpr std::string_view modeKey = "overlay.mode";
    static constexpr std::string_view styleKey = "overlay.corner.style";
    static constexpr std::string_view screenKey = "overlay.screen";

    // 1 when missing, not a number or not finite; else within 0.65...1.
    static double opacity(KeyValueStore& defaults);
    // 1 when missing, not a number or not finite; else within 0.6...1.4.
    static double scale(KeyValueStore& defaults);
    static OverlayCornerStyle style(KeyValueStore& defaults);
    // `corner` only for "corner"; `top` otherwise.
    static OverlayMode mode(KeyValueStore& defaults);

    // The opacity the card is drawn at: within 0.65...1, 1 for a value that is not finite.
    static double clampedOpacity(double opacity);
    // "0.8", "1.4": the shortest text that reads back as the same number.
    static std::string numberText(double value);
    // The stored number, or none for a missing value or one that is not wholly a number.
    static std::optional<double> storedNumber(KeyValueStore& defaults, std::string_view key);
    // The stored flag, or none for a missing value or one that is not "true" or "false".
    static std::optional<bool> storedFlag(KeyValueStore& defaults, std::string_view key);
};

} // namespace tarvik
