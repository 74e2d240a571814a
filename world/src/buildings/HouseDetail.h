#pragma once
// The small upright building parts: boxes standing on the ground or a wall, slabs standing out of
// a wall face, and the per-house window look.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::house_detail {

// An upright box over the plan rectangle of `halfLength` along the unit axis and `halfWidth`
// across it: four sides, then the top 5 % brighter; no bottom. Every face looks outward.
void block(std::vector<mesh::Vertex> &out, Vec3 color, Vec4 extra, float centreX, float centreZ, float axisX,
           float axisZ, float halfLength, float halfWidth, float bottom, float top);

// A slab of `depth` standing out of a wall face from the base point along the unit outward normal:
// front, the two sides 8 % darker, then the top; no back and no bottom.
void relief(std::vector<mesh::Vertex> &out, Vec3 color, Vec4 extra, float baseX, float baseZ, float alongX,
            float alongZ, float normalX, float normalZ, float halfWidth, float bottom, float top, float depth);

// One house's window look, shared by all its windows.
struct WindowStyle {
    std::optional<Vec3> shutters; // board colour; none: no shutters and no surround
    Vec3 frame;
    float halfWidth = 0.5f;
    bool recessed = false; // set in a 0.22 m hole with a reveal
    bool detailed = true;  // standing sill slab, surround, battened shutters

    // From the building kind byte, the look and the house's random fraction r in [0, 1).
    static WindowStyle of(uint8_t kind, const look::Look &look, float r);
};

} // namespace vw::terrain::house_detail
