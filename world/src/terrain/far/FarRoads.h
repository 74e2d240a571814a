#pragma once
// The far field's roads as flat ribbons on the far land, cut by bisection where the near ground
// begins and where the far land fades out; one chunk per road.
#include <functional>
#include <vector>

#include "core/base/Look.h"
#include "course/FarField.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::far {

struct Land;

namespace roads {

// Where a road lies on the drawn far ground: its height at a world point, and which of its pieces
// to lay now (by the piece's middle). Without one, every piece on the land's own heights.
struct Ground {
    std::function<float(float x, float z)> height;
    std::function<bool(float x, float z)> keep;
    // The longest piece in metres (15 without a ground): coarser ground needs fewer.
    float piece = 15;
};

// Appends one road's ribbon (nothing when it lies wholly in the corridor or the faded margin).
void emit(const farfield::FarRoad &road, const Land &land, const farfield::FarField &field, const look::Look &look,
          std::vector<mesh::Vertex> &out, const Ground *ground = nullptr);

} // namespace roads
} // namespace vw::terrain::far
