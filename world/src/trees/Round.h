#pragma once
// Round things of the world: the side of a truncated cone between two points (roadside posts),
// the refinement of a limb's centre line into short steps, and the bark relief that makes a
// tube's rings uneven, from seamless value noise around the ring.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::round {

// A centre-line point: position and one value carried along (a radius).
using PathPoint = Vec4;
using Path = std::vector<PathPoint>;

// The lattice value V(i, j) of the relief noise under `seed`, in [0, 1).
float latticeValue(uint32_t seed, int32_t i, int32_t j);
// Value noise in [0, 1) that repeats every `period` (at least 1) units of x.
float wrappedNoise(int32_t period, uint32_t seed, float x, float y);
// (radius factor, shade factor) of one ring vertex at angle `angle` and `v` metres along a tube of
// `radius`, with `cells` furrows around the ring (at least 1) and furrows deepened by `collar`.
std::pair<float, float> relief(uint64_t cells, uint32_t seed, float angle, float v, float radius, float collar);
// The path with every segment cut into ceil(length / step) (at least 1) equal pieces, w
// interpolated; every given point reappears.
Path finer(const Path &path, float step);
// Appends the side of the truncated cone from p0 (radius r0) to p1 (radius r1) in `segments`
// facets of two triangles, smooth normals tilted by the taper, no caps.
void cylinder(std::vector<mesh::Vertex> &out, Vec3 p0, Vec3 p1, uint64_t segments, Vec3 colour, Vec4 extra, float r0,
              float r1);

} // namespace vw::terrain::round
