#pragma once

#include "overlay/RideNotchItem.h"

namespace tarvik {

// The top bar's fixed numbers: the gap in its middle and the height of the strip it hangs in.
struct OverlayTopGeometry {
    double gap = 0;
    double barHeight = 24;

    static constexpr double leftWidth = RideNotchItems::width(RideNotchItems::left[0]) + RideNotchItems::width(RideNotchItems::left[1]) + 4 + 16;
    static constexpr double rightWidth = RideNotchItems::width(RideNotchItems::right[0]) + RideNotchItems::width(RideNotchItems::right[1]) + 4 + 16;

    // From the bar's left edge to the middle of its gap.
    constexpr double centerOffset() const { return gap * 0.5 + leftWidth + 8; }
    // The bar's panel: both sides, the gap and the two shoulders.
    constexpr double panelWidth() const { return gap + leftWidth + rightWidth + 16; }

    friend bool operator==(const OverlayTopGeometry&, const OverlayTopGeometry&) = default;
};

} // namespace tarvik
