#pragma once

#include "overlay/OverlayTopGeometry.h"

namespace tarvik {

// Where the top bar hangs on a display: its gap centred at `centerX` under the display's top edge.
// Displays here have no camera housing, so the gap is the 24-point middle of the top edge and the
// bar is as high as the desktop's top panel.
struct RideNotchGeometry {
    OverlayTopGeometry shape;
    double centerX = 0;
    double top = 0;

    // A display's geometry from its horizontal middle, its top edge and the height of its top strip.
    static constexpr RideNotchGeometry of(double displayMidX, double displayTop, double barHeight)
    {
        return {{24, barHeight}, displayMidX, displayTop};
    }
    // Without any display.
    static constexpr RideNotchGeometry placeholder() { return {{0, 24}, 0, 0}; }

    // The left edge of the top bar's panel.
    constexpr double minX() const { return centerX - shape.centerOffset(); }

    friend bool operator==(const RideNotchGeometry&, const RideNotchGeometry&) = default;
};

} // namespace tarvik
