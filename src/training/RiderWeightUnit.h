#pragma once

namespace tarvik {

// The unit riders see weights in: pounds where the locale measures the US way, else kilograms.
namespace RiderWeightUnit {

inline constexpr double poundsPerKG = 2.20462;

// Worked out once per process from the locale (LC_MEASUREMENT through Qt).
bool imperial();
// For tests and previews: fixes the answer of imperial() from now on.
void setImperialForTesting(bool value);

struct Range {
    int lower = 35;
    int upper = 250;
    bool operator==(const Range&) const = default;
};
// Whole weights in the display unit: 35...250 kg or 78...551 lb.
Range range();
Range range(bool imperial);

// A weight in the display unit as kilograms, and back (not rounded).
double toKG(double displayWeight, bool imperial);
double fromKG(double kg, bool imperial);

} // namespace RiderWeightUnit
} // namespace tarvik
