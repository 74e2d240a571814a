#pragma once
// What every far emitter reads of one far-field node: corrected height, corridor depth, edge
// fade, normal, colour, sun visibility and forest canopy. Built once per far mesh, row-major
// over the far field's nodes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "terrain/far/FarHeights.h"
#include "terrain/far/RoadIndex.h"

namespace vw::terrain::far {

struct Land {
    std::vector<float> heights;
    std::vector<float> inside; // corridor depth; positive inside the near ground's corridor
    std::vector<float> fade;   // 0..1 towards the far field's edges
    std::vector<Vec3> normals;
    std::vector<float> sun;    // 0..1, 1 lit
    std::vector<float> canopy; // forest lid height above the ground, 0 for none
    std::vector<Vec3> colors;  // linear
    size_t cols = 0, rows = 0;
    float cell = 1;
    float origin[2] = {0, 0}; // world x, z of node (0, 0)

    float nodeX(size_t c) const { return origin[0] + cell * float(c); }
    float nodeZ(size_t r) const { return origin[1] + cell * float(r); }
    // Grid coordinates of a world point.
    float u(float x) const { return (x - origin[0]) / cell; }
    float v(float z) const { return (z - origin[1]) / cell; }

    // Bilinear in a cols × rows list at fractional (column, row), clamped to the grid.
    static float grid(size_t cols, size_t rows, const std::vector<float> &values, float u, float v);
    float at(const std::vector<float> &values, float x, float z) const { return grid(cols, rows, values, u(x), v(z)); }

    static Land build(const Heights &heights, const RoadIndex &index, const look::Look &look, uint32_t seed);
};

// The land-cover class of the far field at a world point; -1 outside its cover grid (a point on
// the far border included).
int coverAt(const farfield::FarField &field, float x, float z);

} // namespace vw::terrain::far
