#pragma once
// The course's road lines in plan: the route's centre line as straight segments with heights and
// distances along the route, then the 48-sided circles of its roundabout rings, in a 24 m hash so
// the nearest line within 24 m of a point is found in one cell.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/base/Math.h"

namespace vw::road_lines {

struct RoadHit {
    enum class Line : uint8_t { Route, Ring } line = Line::Route;
    std::array<float, 2> ringCentre {0, 0};
    float ringRadius = 0;
    std::array<float, 2> point {0, 0}; // nearest point of the segment
    std::array<float, 2> dir {1, 0};   // unit, start to end
    float distance = 0;
    float height = 0;
    float along = 0; // route metres at `point`; NaN on a ring
};

struct RingCircle {
    float x = 0, z = 0, radius = 0;
};

class RoadLines {
public:
    // Route segments from `points` (x, y, z) in order (and back to the first on a loop), then 48
    // segments per ring, heights from the route's heights around them.
    static RoadLines build(const std::vector<Vec3> &points, const std::vector<float> &distances, bool loop,
                           const std::vector<RingCircle> &rings);

    // The nearest point of segment `index` (below segments().size()) to (x, z).
    RoadHit near(uint32_t index, float x, float z) const;
    // The nearest road line within 24 m of (x, z): route segments only, or rings too.
    std::optional<RoadHit> nearestOf(float x, float z, bool withRings) const;

    const std::vector<std::array<float, 4>> &segments() const { return segments_; }
    const std::vector<std::array<float, 2>> &heights() const { return heights_; }
    const std::vector<RingCircle> &rings() const { return rings_; }
    const std::vector<float> &distances() const { return distances_; }
    uint32_t routeCount() const { return routeCount_; }
    // The segment indices listed in 24 m cell (column, row), ascending; empty when none.
    const std::vector<uint32_t> &cell(int32_t column, int32_t row) const;

private:
    static uint64_t key(int32_t column, int32_t row) { return (uint64_t(uint32_t(column)) << 32) | uint32_t(row); }

    std::vector<std::array<float, 4>> segments_;
    std::vector<std::array<float, 2>> heights_;
    std::vector<RingCircle> rings_;
    std::vector<float> distances_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    uint32_t routeCount_ = 0;
};

} // namespace vw::road_lines
