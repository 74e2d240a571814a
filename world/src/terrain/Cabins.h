#pragma once
// Lit cabins over the generated countryside at night: placed once per build on gentle, open
// ground 16 to 60 m from the road, in hamlets, and built by the ground tile that holds each one.
#include <vector>

#include "core/base/Look.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/base/Cabin.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::cabins {

// The cabins of a course, in the order of the candidate walk (rows, then columns).
std::vector<Cabin> place(const grid::Grid &grid, const heightfield::Heightfield &field, const assembly::Inputs &inputs);

// Appends one cabin's 78 vertices (walls, gables, roof, six lit windows) and its two glows.
void build(const Cabin &cabin, const look::Look &look, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Glow> &glows);

} // namespace vw::terrain::cabins
