#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The shared rules of the zone chip, block and strip: text, colour slot and the chip's geometry.
struct DeskZoneMark {
    static constexpr int paletteSize = 7;

    // "Z1" for index 0; "—" without one.
    static std::string text(std::optional<int> index);
    // The palette slot of a zone (wrapping past the seventh); none means the system gray.
    static std::optional<int> colorSlot(std::optional<int> index);
    // "Zone 3" for index 2; empty without an index.
    static std::string accessibilityLabel(std::optional<int> index);

    // The chip at a font size: horizontal padding, height and corner radius, whole points.
    struct ChipGeometry {
        int padding = 0;
        int height = 0;
        int radius = 0;
        friend bool operator==(const ChipGeometry&, const ChipGeometry&) = default;
    };
    static ChipGeometry chip(double size);

    // Opacity of strip segment `i` for the lit zone.
    static double stripOpacity(int i, std::optional<int> current) { return current && *current == i ? 1.0 : 0.3; }
};

} // namespace tarvik
