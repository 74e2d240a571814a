#pragma once

namespace tarvik {

// A rectangle of the overlay's placement rules. In the rules' own coordinates y grows upwards
// (origin at the bottom left), so `maxY` is the top edge.
struct OverlayRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double maxX() const { return x + width; }
    constexpr double maxY() const { return y + height; }
    constexpr double midX() const { return x + width / 2; }
    constexpr double midY() const { return y + height / 2; }
    constexpr bool contains(double px, double py) const { return px >= x && px <= maxX() && py >= y && py <= maxY(); }
    constexpr OverlayRect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }

    friend bool operator==(const OverlayRect&, const OverlayRect&) = default;
};

} // namespace tarvik
