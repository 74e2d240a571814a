#pragma once
// A standing maize crop on one field of the scenery, as world vertices: the plantable area found
// on a 3 m lattice (6 m in a dense scene) and outlined, covered by a top surface at the height of
// the plant tops (material 17, on which the world shader paints rows, leaves and tassels), every
// boundary segment dressed with row cards, row ends, edge plants, a backstop and soil, and near
// the road single plant tops rising out of the top surface. The same inputs give the same vertices.
#include <cstdint>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::maize {

struct Settings {
    const look::Look &look; // `field_maize` and `field_soil`
    uint32_t seed = 7;
    bool dense = false; // the coarser lattice and edges of a dense scene
};

// The cards' colour for a linear maize colour: the Light look's maize gives (0.67, 0.78, 0.72).
Vec3 cardTint(Vec3 maize);

// Appends the field's vertices to `out`: the top surface, the dressing of each boundary segment,
// then the plant tops near the road. A field with no plantable lattice sample adds nothing.
void stand(const scenery::Scenery &placement, const scenery::Field &field, const grid::Grid &grid,
           const Settings &settings, std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::maize
