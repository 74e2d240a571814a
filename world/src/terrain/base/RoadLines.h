#pragma once
// The road lines of a course in plan: the route's centre line and the centre circles of the
// roundabout rings, hashed into 24 m cells so that the nearest line within 24 m of a ground point
// is found in one cell. Built once per terrain build and read-only afterwards, so any number of
// build workers may ask it at once.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "route/Route.h"

namespace vw::terrain::road_lines {

// A plan point or direction (x east, z south), metres.
struct Plan {
    float x = 0, z = 0;
    Plan operator+(Plan o) const { return {x + o.x, z + o.z}; }
    Plan operator-(Plan o) const { return {x - o.x, z - o.z}; }
    Plan operator*(float s) const { return {x * s, z * s}; }
    Plan operator-() const { return {-x, -z}; }
    bool operator==(const Plan &) const = default;
};
inline float dot(Plan a, Plan b) { return a.x * b.x + a.z * b.z; }
inline float cross2(Plan a, Plan b) { return a.x * b.z - a.z * b.x; }
inline float length(Plan a) { return std::sqrt(a.x * a.x + a.z * a.z); }
// Unit vector, or `fallback` when `a` has no usable length.
inline Plan unitOr(Plan a, Plan fallback) {
    const float l = length(a);
    if (!(l > 0) || !std::isfinite(l)) return fallback;
    return {a.x / l, a.z / l};
}

enum class Line : uint8_t { Route, Ring };

struct RoadHit {
    Line line = Line::Route;
    Plan ringCentre;
    float ringRadius = 0;
    Plan point;
    Plan dir {1, 0};
    float distance = 0;
    float height = 0;
    float along = 0; // NaN on a ring
};

struct Segment {
    Plan start, end;
};

class RoadLines {
public:
    static constexpr float kCell = 24;
    static constexpr uint32_t kRingParts = 48;

    // Empty without a scenery (`rings` null): no query then answers anything.
    static RoadLines build(const route::Route &route, const std::vector<route::Ring> *rings);
    // The route's points (x, y, z) in order, their route distances, and the rings: always built.
    static RoadLines build(const std::vector<Vec3> &points, const std::vector<float> &distances, bool loop,
                           const std::vector<route::Ring> &rings);

    // The nearest point of segment `index` (below `segmentCount()`) to (x, z).
    RoadHit near(uint32_t index, float x, float z) const;
    // The nearest road line within 24 m of (x, z), route lines only unless `withRings`.
    std::optional<RoadHit> nearestOf(float x, float z, bool withRings) const;
    // The segment indices listed in the cell of (x, z), increasing; null when it has none.
    const std::vector<uint32_t> *cellOf(float x, float z) const;

    size_t segmentCount() const { return segments_.size(); }
    uint32_t routeCount() const { return routeCount_; }
    const std::vector<Segment> &segments() const { return segments_; }
    const std::vector<route::Ring> &rings() const { return rings_; }

private:
    static int64_t key(int64_t cx, int64_t cz) { return (cx << 32) ^ (cz & 0xffffffffll); }

    std::vector<Segment> segments_;
    std::vector<route::Ring> rings_;
    std::vector<std::array<float, 2>> heights_;
    std::vector<float> along_;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
    uint32_t routeCount_ = 0;
};

} // namespace vw::terrain::road_lines
