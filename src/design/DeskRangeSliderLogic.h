#pragma once

#include <optional>

namespace tarvik {

struct ClosedRange {
    double lower = 0;
    double upper = 0;

    friend bool operator==(const ClosedRange&, const ClosedRange&) = default;
};

// Geometry and dragging of the two-thumb range slider. Values snap to multiples of `step`
// counted from zero, then are held to the scale. A drag picks the end it moves on its first
// change and keeps it until it ends.
class DeskRangeSliderLogic {
public:
    static constexpr double thumbDiameter = 16;
    static constexpr double thumbRadius = 8;
    static constexpr double trackThickness = 4;
    static constexpr double height = 16;

    DeskRangeSliderLogic(ClosedRange bounds, double step) : bounds(bounds), step(step) {}

    // A scale with two distinct finite ends and a positive finite step. Anything else draws both
    // thumbs at the leading end and ignores drags.
    bool isValid() const;

    // The width a thumb centre can travel: at least 1.
    static double usableLength(double width);
    // Thumb centre of `value`, from the leading edge.
    double position(double value, double width) const;
    // The value under a pointer at x, before snapping.
    double rawValue(double x, double width) const;
    // Nearest multiple of step, halves away from zero.
    double snap(double raw) const;
    // Snapped, then held to the scale.
    double valueAt(double x, double width) const;

    // Whether a drag to `value` moves the upper end: only when the value is strictly closer to it.
    static bool choosesUpper(ClosedRange range, double value);
    // The range with one end moved to `value`, stopping at the other end.
    static ClosedRange withLower(ClosedRange range, double value);
    static ClosedRange withUpper(ClosedRange range, double value);

    // One change of a drag (the first one included): the range to write.
    ClosedRange dragChanged(double x, double width, ClosedRange range);
    void dragEnded() { draggingUpper.reset(); }
    std::optional<bool> dragging() const { return draggingUpper; }

private:
    ClosedRange bounds;
    double step;
    std::optional<bool> draggingUpper;
};

} // namespace tarvik
