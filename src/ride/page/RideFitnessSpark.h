#pragma once

#include "ride/analysis/RideFitness.h"
#include "ride/page/RidePageInk.h"

#include <optional>
#include <string>

namespace tarvik {

// The numbers and the spark of the fitness widget: the last day's fitness, fatigue and form
// with its band, what this ride added, and the scale of the two lines over the days.
struct RideFitnessSpark {
    struct Point {
        double x = 0, y = 0;
    };

    RideFitness fitness;

    double lastFitness() const;
    double lastFatigue() const;
    // "+13" or "−13" (U+2212), halves away from zero.
    static std::string formText(double fitness, double fatigue);
    RideFitness::Form band() const;
    static RidePageInk bandInk(RideFitness::Form form);
    std::string fitnessDelta() const; // "+2.0"
    std::string fatigueDelta() const; // "+12.0"
    std::string sentence() const;

    double top() const;
    Point point(int day, double value, double width, double height) const;
    // The day under an x, the nearer one (the later one half-way); none without days.
    std::optional<int> dayIndex(double x, double width) const;
};

} // namespace tarvik
