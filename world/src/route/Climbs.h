#pragma once
// The course's climbs, found on the host route's elevation profile: steep stretches of 3 % and
// more with their feet, merged across small dips, kept when long and steep enough.
#include <cstddef>
#include <vector>

namespace vw::route::climbs {

struct Run {
    size_t start = 0, end = 0;
    double grade = 0;
};

struct Climb {
    double start = 0, end = 0; // profile distances
};

// Climbs in ascending order of start; none for fewer than 3 points.
std::vector<Climb> climbs(const std::vector<double> &distances, const std::vector<double> &elevations, double spacing);

} // namespace vw::route::climbs
