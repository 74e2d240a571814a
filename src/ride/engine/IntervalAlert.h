#pragma once

namespace tarvik {

// A countdown before an interval change, or the start of an interval.
struct IntervalAlert {
    enum class Kind { upcoming, started };

    Kind kind = Kind::started;
    double time = 0.0;   // the boundary of `upcoming`, the start of `started`
    int secondsLeft = 0; // `upcoming` only: 3, 2 or 1

    static IntervalAlert upcoming(double boundary, int secondsLeft) { return {Kind::upcoming, boundary, secondsLeft}; }
    static IntervalAlert started(double start) { return {Kind::started, start, 0}; }

    friend bool operator==(const IntervalAlert&, const IntervalAlert&) = default;
};

} // namespace tarvik
