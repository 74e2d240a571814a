#pragma once
// Places the painted ground triangles in the ground atlas: each takes the rectangle it overhangs
// least, and its vertices' colours become their atlas coordinates (blue -1 marks them).
#include <cstdint>
#include <string>

#include "core/base/PageVector.h"
#include "render/CoverAtlas.h"
#include "terrain/base/Mesh.h"

namespace vw::cover_faces {

struct Placed {
    uint64_t faces = 0;    // ground triangles handled
    uint64_t unplaced = 0; // over no painted cell, or outside the grid
    uint64_t beyond = 0;   // reaching further out of their rectangle than its border allows
    float reach = 0;       // largest overhang, in texels
    float excess = 0;      // largest overhang beyond the usable border, in texels
    std::string debug() const;
};

// Whole triangles only (the list's length taken down to a multiple of 3), all three vertices
// ground (material 0) marked painted (extra.w within 0.1 of 0.25).
Placed place(PageVector<mesh::Vertex> &vertices, const cover::CoverMap &map, const cover::Packing &packing);

} // namespace vw::cover_faces
