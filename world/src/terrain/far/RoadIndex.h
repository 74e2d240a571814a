#pragma once
// How deep a ground point lies inside the corridor that the near ground covers along the route:
// an 80 m grid of the route's segments answers it with a bounded search. The corridor's
// half-width wanders with a slow noise so that the far land's edge never runs parallel to the road.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Math.h"

namespace vw::terrain::far {

class RoadIndex {
public:
    // From the route's points in route order; a loop also joins the last point to the first.
    RoadIndex(const std::vector<Vec3> &routePoints, bool isLoop);

    // w − D: D the distance to the nearest segment within four cells (320 m when none), w the
    // local half-width (75 to 222 m); positive inside the corridor.
    float inside(uint32_t seed, float x, float z) const;

    // The segments listed in cell (column, row), ascending.
    std::vector<uint32_t> cell(size_t column, size_t row) const;
    size_t columns() const { return cols_; }
    size_t rows() const { return rows_; }
    std::array<float, 2> origin() const { return origin_; }

private:
    std::vector<std::array<float, 2>> points_;
    // The cells' lists back to back: cell k holds entries_[start_[k] .. start_[k + 1]).
    std::vector<uint64_t> start_;
    std::vector<uint32_t> entries_;
    std::array<float, 2> origin_ {0, 0};
    size_t cols_ = 0, rows_ = 0;
    bool loop_ = false;
};

} // namespace vw::terrain::far
