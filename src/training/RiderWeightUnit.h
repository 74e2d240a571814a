#pragma once

#include <atomic>

namespace tarvik {

// The unit riders see weights in: pounds where the locale measures the US way, else kilograms.
struct RiderWeightUnit {
    static constexpr double poundsPerKG = 2.20462;

    // Worked out once per process from the locale (LC_MEASUREMENT through Qt).
    static bool imperial();

    struct Range {
        int lower = 35;
        int upper = 250;
        bool operator==(const Range&) const = default;
    };
    // Whole weights in the display unit: 35...250 kg or 78...551 lb.
    static Range range();
    static Range range(bool imperial);

    // A weight in the display unit as kilograms, and back (not rounded).
    static double toKG(double displayWeight, bool imperial);
    static double fromKG(double kg, bool imperial);

private:
    friend struct RiderWeightUnitInternals;
    // The answer of imperial(); -1 until it is worked out.
    static inline std::atomic<int> answer {-1};
};

} // namespace tarvik
