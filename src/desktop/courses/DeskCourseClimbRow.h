#pragma once

#include "ride/courses/Climb.h"

#include <string>

namespace tarvik {

// The texts of one climb in a course's climbs list: where it starts, its length, mean grade and
// gain, in the display locale.
struct DeskCourseClimbRow {
    Climb climb;
    std::string start;  // "From km 5.9"
    std::string length; // "850 m", "2.4 km"
    std::string grade;  // "6.2 %"
    std::string gain;   // "148 m"

    explicit DeskCourseClimbRow(const Climb& climb);
};

} // namespace tarvik
