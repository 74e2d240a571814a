/*
 * Converts between slider values and thumb positions and applies drags to a two-ended range. A
 * drag maps x to a raw value, snaps it, limits it to the bounds, then moves one thumb, which stops
 * at the other.
 */
#include "design/DeskRangeSliderLogic.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

bool DeskRangeSliderLogic::isValid() const
{
    return std::isfinite(bounds.lower) && std::isfinite(bounds.upper) && bounds.lower < bounds.upper &&
           std::isfinite(step) && step > 0;
}

double DeskRangeSliderLogic::usableLength(double width)
{
    // The floor of 1 keeps the division in `rawValue` away from zero on narrow sliders.
    return std::max(width - thumbDiameter, 1.0);
}

double DeskRangeSliderLogic::position(double value, double width) const
{
    if (!isValid())
        return thumbRadius;
    return thumbRadius + usableLength(width) * (value - bounds.lower) / (bounds.upper - bounds.lower);
}

double DeskRangeSliderLogic::rawValue(double x, double width) const
{
    return bounds.lower + (bounds.upper - bounds.lower) * (x - thumbRadius) / usableLength(width);
}

double DeskRangeSliderLogic::snap(double raw) const
{
    // Steps count from zero, not from the lower bound: with step 5, 7 becomes 5 and 8 becomes 10.
    return step * std::round(raw / step);
}

double DeskRangeSliderLogic::valueAt(double x, double width) const
{
    double v = snap(rawValue(x, width));
    // Limiting follows snapping, which can overshoot: with step 5 and upper bound 88, 88 snaps to
    // 90 and returns to 88.
    v = std::max(bounds.lower, v);
    v = std::min(bounds.upper, v);
    return v;
}

bool DeskRangeSliderLogic::choosesUpper(ClosedRange range, double value)
{
    // A tie picks the lower thumb. When both sit at 40, a value of 50 picks the upper (−10 < 10)
    // and 30 the lower.
    return (range.upper - value) < (value - range.lower);
}

ClosedRange DeskRangeSliderLogic::withLower(ClosedRange range, double value)
{
    return {std::min(value, range.upper), range.upper};
}

ClosedRange DeskRangeSliderLogic::withUpper(ClosedRange range, double value)
{
    return {range.lower, std::max(value, range.lower)};
}

ClosedRange DeskRangeSliderLogic::dragChanged(double x, double width, ClosedRange range)
{
    if (!isValid() || !std::isfinite(x))
        return range;
    const double v = valueAt(x, width);
    // Tests whether a thumb has been chosen, not which one; the choice then holds for later calls,
    // so the drag doesn't switch thumbs midway.
    if (!draggingUpper)
        draggingUpper = choosesUpper(range, v);
    return *draggingUpper ? withUpper(range, v) : withLower(range, v);
}

} // namespace tarvik
