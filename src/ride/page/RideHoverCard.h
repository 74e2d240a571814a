#pragma once

namespace tarvik {

// Where the hover cards of the page's charts sit beside the pointer.
struct RideHoverCard {
    // The card's left edge for an anchor x in an area `areaWidth` wide: 14 pt right of the
    // anchor, or flipped to its left (not past 0) when it would pass the right edge.
    static double left(double anchor, double width, double areaWidth);
    // The profile readout flips the same way but is not held inside the chart on the left.
    static double readoutLeft(double cursor, double width, double chartWidth);
};

} // namespace tarvik
