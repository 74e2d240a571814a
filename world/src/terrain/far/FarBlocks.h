#pragma once
// Far building blocks as plain boxes with flat or gabled roofs, kept well outside the corridor
// and the faded margin, bucketed by the chunk of far cells that emits them.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/base/Look.h"
#include "course/FarField.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::far {

struct Land;

namespace blocks {

struct Placed {
    float x = 0, z = 0; // world centre
    float base = 0;     // lowest ground under the footprint's corners, less 0.3 m
    float sun = 1, fade = 0;
    farfield::Block block;
};

// Keyed by the chunk's first cell (column, row); lists in file order.
using Buckets = std::map<std::pair<uint64_t, uint64_t>, std::vector<Placed>>;

// Bucketed by chunks of `chunk` cells a side.
Buckets place(const Land &land, const farfield::FarField &field, uint64_t chunk = 16);

// The footprint's corners (x, z), counter-clockwise from the (−a, −b) one.
std::array<std::array<float, 2>, 4> corners(float x, float z, const farfield::Block &k);

// The walls and roof of one placed block.
void emit(const Placed &p, const look::Look &look, uint32_t seed, std::vector<mesh::Vertex> &out);

} // namespace blocks
} // namespace vw::terrain::far
