#pragma once
// The small plants of a course with scenery: crossed leaf cards in short rows near the road,
// sized and coloured by the land-cover class under them, along the rows of their field parcel,
// clear of houses, streets and the road itself.
#include <cstdint>
#include <vector>

#include "terrain/AssemblyInputs.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::plants {

// Appends the plants of tile (c0, r0); nothing without scenery.
void plant(const grid::Grid &grid, const assembly::Inputs &inputs, uint64_t c0, uint64_t r0,
           std::vector<mesh::Vertex> &vertices);

} // namespace vw::terrain::plants
