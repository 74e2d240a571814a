#pragma once
// Far forests are a lid, not trees: a second surface 15 to 26 m over the far ground wherever
// the cover says forest, kept clear of the corridor so it never needs clipping to the near ground.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "course/FarField.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::far {

struct Land;

namespace canopy {

// One lid corner at a far node.
struct Corner {
    Vec3 position; // y = ground + canopy − 0.8
    float canopy = 0, sun = 1, fade = 0, inside = 0;
    Vec3 normal;
    Vec3 color; // linear
};

// The lid's height over every node (land heights, corridor depth and sun already made).
std::vector<float> heights(const Land &land, const farfield::FarField &field, uint32_t seed);

// The two forest colours of the look, linear.
struct Colors {
    Vec3 conifer, broadleaf;
    explicit Colors(const look::Look &look);
};

Corner emit(const Land &land, const Colors &colors, uint32_t seed, size_t column, size_t row);

// The lid over cells [c0, c1) × [r0, r1), rows outer, appended as triangles; with a step above 1
// over blocks of that many cells a side (the last ones cut at c1 and r1).
void emitCells(const Land &land, const Colors &colors, uint32_t seed, size_t c0, size_t c1, size_t r0, size_t r1,
               std::vector<mesh::Vertex> &out, size_t step = 1);

} // namespace canopy
} // namespace vw::terrain::far
