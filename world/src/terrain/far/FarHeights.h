#pragma once
// The far field's heights come from another datum than the route's profile. A smooth 150 m field
// carries the route's heights, and the far ground's heights under the route, out into the land,
// so far heights can be corrected to meet the route while keeping their relief far away.
#include <array>
#include <cstddef>
#include <vector>

#include "core/base/Math.h"
#include "course/FarField.h"

namespace vw::terrain::far {

struct Heights {
    std::vector<float> routeHeights;  // blend of the route's heights at every node, row-major
    std::vector<float> groundHeights; // blend of the far ground's heights under the route
    farfield::FarField field;
    std::array<float, 2> origin {0, 0}; // world x, z of node (0, 0); nodes are 150 m apart
    size_t cols = 0, rows = 0;
    float relief = 1; // far relief relative to the route is scaled by it

    // Bilinear in `values` (one of the two lists) at world (x, z), clamped to the grid.
    float blended(const std::vector<float> &values, float x, float z) const;
    // The far land's height at (x, z): its relief over the route's blend, lifted 0.2 m.
    float corrected(float x, float z) const;
    // The same, from a far-ground height g already known at (x, z).
    float corrected(float g, float x, float z) const;

    // The blend field of every tenth route point over the far field's extent; rows of nodes on
    // `processors` workers.
    static Heights blend(const std::vector<Vec3> &routePoints, const farfield::FarField &field, float relief,
                         unsigned processors = 1);
};

} // namespace vw::terrain::far
