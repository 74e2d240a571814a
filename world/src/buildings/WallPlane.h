#pragma once
// A wall's own frame: points given as (distance along the wall, height, distance out of it) from
// a point on the wall line, and rectangles parallel to the wall that face out of it.
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain {

struct WallPlane {
    float x = 0, z = 0;   // the origin on the wall line
    float ux = 1, uz = 0; // unit direction along the wall
    float nx = 0, nz = 1; // unit outward normal

    Vec3 at(float along, float y, float out) const {
        return {x + ux * along + nx * out, y, z + uz * along + nz * out};
    }
    // The rectangle from `a0` to `a1` along the wall and `y0` to `y1` high, `out` in front of the
    // wall plane, facing away from a point 1 m behind its centre.
    void plate(std::vector<mesh::Vertex> &list, float a0, float a1, float y0, float y1, float out, Vec3 color,
               Vec4 extra) const {
        const Vec3 ref = at((a0 + a1) * 0.5f, (y0 + y1) * 0.5f, out - 1);
        mesh::pushQuad(list, at(a0, y0, out), at(a1, y0, out), at(a1, y1, out), at(a0, y1, out), ref, color, extra);
    }
};

} // namespace vw::terrain
