#pragma once
// How far the world lifted the far land over its own ground, on the far land's 150 m grid: what
// the skyline eye's height loses so that it stands on the skyline's land and not above it.
#include <array>
#include <cstddef>
#include <vector>

namespace vw::skyline {

struct GroundCorrection {
    std::vector<float> values;          // metres, row after row
    std::array<float, 2> origin {0, 0}; // world x, z of the first node
    size_t cols = 0, rows = 0;

    static constexpr float kCell = 150; // metres

    // Bilinear at world (x, z), held 0.1 % of a cell inside the grid; 0 for a grid too small to
    // interpolate (under 2 × 2 nodes, or fewer values than nodes).
    float at(float x, float z) const;
};

} // namespace vw::skyline
