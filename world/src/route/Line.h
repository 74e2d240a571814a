#pragma once
// The racing line: the lateral offset riders hold from the route's centre line, chosen per route
// point so the path bends as little as it can within ±2.7 m of the centre and close to the resting
// 1.3 m, held at the resting offset near turns; with the road's, the line's and a held form of the
// line's curvature for the cornering logic. Built once per world; read by distance.
#include <vector>

#include "route/Route.h"

namespace vw::line {

struct Curvatures {
    float route = 0, line = 0, corner = 0; // road, racing line, held racing line
};

// One weighted residual w·(a·x[j] + b·x[j+1] + c·x[j+2] + r)², starting at variable j.
struct Row {
    double a = 0, b = 0, c = 0, r = 0, w = 0;
};

// Minimises Σ rows + ε·Σ(x − 1.3)² with every x inside (−2.7, 2.7), by a primal-dual interior-point
// method on the pentadiagonal system; row j covers variables j, j+1, j+2 (j + 2 < n).
std::vector<double> bounded(const std::vector<Row> &rows, size_t n);

class Line {
public:
    static Line build(const route::Route &route);
    // The offset at a route distance, on a uniform cubic B-spline over the point offsets.
    float offset(const route::Route &route, float d) const;
    // The three curvatures at a route distance, linearly between points.
    Curvatures at(const route::Route &route, float d) const;
    static float at(const std::vector<float> &values, const route::Route &route, float d);

    std::vector<float> off; // offsets, m
    std::vector<float> kr;  // road curvature, rad/m
    std::vector<float> kn;  // racing-line curvature
    std::vector<float> kc;  // held racing-line curvature
};

} // namespace vw::line
