#pragma once

#include "ride/courses/ClimbCategory.h"

#include <optional>
#include <string>

namespace tarvik {

struct DecimalSymbols;

// One categorized climb of a course, as the climb detector finds it.
struct Climb {
    int index = 0;             // place in the detector's result, from 0 in course order
    double startMeters = 0;    // the foot, metres from the course start
    double endMeters = 0;      // the top
    double startElevation = 0; // metres
    double topElevation = 0;
    double maxGrade = 0; // steepest smoothed grade, fraction
    ClimbCategory category = ClimbCategory::four;
    std::optional<std::string> name; // the catalogue's name for it

    bool operator==(const Climb&) const = default;

    // The name, else "Climb at km 5.9" (the foot in kilometres, one decimal, display locale).
    std::string title() const;
    std::string title(const DecimalSymbols& symbols) const;
};

} // namespace tarvik
