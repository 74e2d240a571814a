#pragma once

#include "ride/courses/Climb.h"

#include <cstddef>
#include <vector>

namespace tarvik {

struct Route;

// Finds the climbs of a course from its elevation profile: stretches whose grade, smoothed over
// about 100 m, stays at 3 % or more, joined across small dips, rated by length × grade. Pure; no
// state; callable from any thread.
class ClimbDetector {
public:
    ClimbDetector() = delete;

    // A climbing stretch: the indices of its lowest and highest point and the grade between them.
    struct Run {
        std::size_t start = 0;
        std::size_t end = 0;
        double coreGrade = 0;

        bool operator==(const Run&) const = default;
    };

    // The categorized climbs in course order, named from the catalogue. A loop is scanned once,
    // so a climb across the start line is found as two stretches.
    static std::vector<Climb> climbs(const Route& route);
};

} // namespace tarvik
