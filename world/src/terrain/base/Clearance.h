#pragma once
// The road's clearance: no triangle of a built object may reach within 4.05 m of a road line,
// between 0.05 m below and 6 m above its surface. Trimming removes those triangles, and the other
// half of their quads, from the object just built.
#include <cstddef>
#include <vector>

#include "terrain/base/Mesh.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::clearance {

// Removes from vertices[start..] every triangle (with its quad partner) that reaches into the
// clearance of `lines`, keeping the others in order.
void trim(std::vector<mesh::Vertex> &vertices, size_t start, const road_lines::RoadLines &lines);

} // namespace vw::terrain::clearance
