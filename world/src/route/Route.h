#pragma once
// The prepared route: points about 2 m apart in local metres (x east, y up above `base`, z south),
// read by distance. Built once by Route::prepareRound and read-only afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/Math.h"

namespace vw::route {

struct RoutePoint {
    double lat = 0, lon = 0, ele = 0;
};

struct RouteInput {
    std::vector<RoutePoint> points;
    std::optional<bool> isLoop;
    std::optional<double> length;
};

// A roundabout of the course's scenery, in route metres.
struct Ring {
    float cx = 0, cz = 0, radius = 0;
};

struct Sample {
    float dx = 0, dz = 1; // unit horizontal direction of travel
    Vec3 position;
    float grade = 0;
};

struct Span {
    float start = 0, end = 0;
};

// One of the six texts route preparation refuses with.
struct RouteError {
    const char *message;
};

class Route {
public:
    static std::variant<Route, RouteError> prepareRound(const RouteInput &input, const std::vector<Ring> &rings);

    Sample sample(float d) const;
    Vec3 pointAt(float d) const;
    // Horizontal position on the uniform cubic B-spline through the points; (x, z).
    std::pair<float, float> curve(float d) const;
    float atHost(double h) const;
    double toHost(float d) const;
    // Weight 0..1 of being in a roundabout span widened by `before` ahead and `after` behind.
    float roundabout(float d, float before, float after) const;
    // Distance reduction: modulo the length on a loop, clamped on an open route.
    float reduce(float d) const;
    // World metres per host metre at a host distance (slope of the host table).
    float stretchAt(double h) const;

    std::vector<Vec3> points;
    std::vector<float> distances;
    std::vector<float> grades;
    std::vector<float> host;
    std::vector<Span> rings;
    std::vector<Span> climbs;
    std::vector<float> turns;
    double hostLength = 0;
    float length = 0;
    float base = 0;
    bool isLoop = false;

private:
    struct Seg {
        size_t i, j;
        float t;
    };
    Seg lookup(float r) const;
};

// Low-pass filter of one coordinate (0 x, 1 y, 2 z), three box passes of half-window n.
void smooth(std::vector<Vec3> &points, bool isLoop, int n, int coordinate);
// Distances of the route's turn-arounds, increasing.
std::vector<float> findTurns(const Route &route);
// The table that ties host points to world distances, and the frame length.
std::pair<std::vector<float>, double> hostFrame(float worldLength, std::optional<double> hostLength,
                                                const std::vector<std::pair<float, float>> &kept,
                                                const std::vector<size_t> &index,
                                                const std::vector<float> &distances,
                                                const std::vector<float> &stations, bool isLoop);

} // namespace vw::route
