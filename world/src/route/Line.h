#pragma once
// The racing line: four per-route-point lists read by distance. The lateral solve toward the
// inside of bends joins with the course-data route geometry; until then the line keeps the
// default 1.3 m lane and its curvatures are the route's own.
#include <vector>

#include "route/Route.h"

namespace vw::line {

struct Curvatures {
    float route = 0, line = 0, corner = 0;
};

class Line {
public:
    static Line build(const route::Route &route);
    float offset(const route::Route &route, float d) const;
    Curvatures at(const route::Route &route, float d) const;

    std::vector<float> off, kr, kn, kc;
};

} // namespace vw::line
