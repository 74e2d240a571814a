#pragma once
// The far field's roads as flat ribbons on the far land, cut by bisection where the near ground
// begins and where the far land fades out; one chunk per road.
#include <vector>

#include "core/base/Look.h"
#include "course/FarField.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::far {

struct Land;

namespace roads {

// Appends one road's ribbon (nothing when it lies wholly in the corridor or the faded margin).
void emit(const farfield::FarRoad &road, const Land &land, const farfield::FarField &field, const look::Look &look,
          std::vector<mesh::Vertex> &out);

} // namespace roads
} // namespace vw::terrain::far
