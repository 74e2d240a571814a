#pragma once
// The flamme rouge: a red triangular pennant under the span of the last-kilometre arch, a soft
// pillow of two faces that bulge to either side along the road.
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::flamme_rouge {

// One flag vertex at plane point (a across, b up) of the triangle (-1.3, 0), (1.3, 0), (0, -2.2)
// hanging from `hanging`: bulged along `face` × `heading` by up to 0.16 m at the centroid, flat on
// the edges, its normal from the bulge's slope rippled by noise.
mesh::Vertex flagPoint(float a, float b, Vec3 hanging, Vec3 across, Vec3 heading, float face);
// The bulge at a plane point: 0.16 at the centroid, 0 on and outside the edges.
float bulge(float a, float b);
// Both faces (-1, then +1), each the triangle split 18 to an edge: 324 triangles a face.
void flag(std::vector<mesh::Vertex> &out, Vec3 hanging, Vec3 across, Vec3 heading);

} // namespace vw::terrain::flamme_rouge
