#pragma once
// The inflatable arches over the road: a soft tube rising from two feet beside the road, bending
// through two rounded corners into a straight top span printed with the wide mark. The large
// form stands at the start line with lit collars, chequered bands, leg marks and guy ropes; the
// slim form stands at every climb top and carries the flamme rouge.
#include <array>
#include <cstdint>
#include <vector>

#include "core/base/Math.h"
#include "route/Route.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::finish_arch {

struct Axis {
    std::vector<Vec3> points; // the tube's centre line from the first foot over the span to the second
    Vec3 spanStart, spanEnd;  // where the corners meet the straight top span
};

// Up the first leg to top - radius in steps of at most 0.3 m, a quarter circle of 36 points,
// the span in steps of at most 0.3 m, then the second corner and leg down to the second foot.
Axis axis(Vec3 foot1, Vec3 foot2, Vec3 across, float top, float radius);

struct RingPoint {
    Vec3 position, normal;
};
// The 29 ring points of the tube around one axis point (the last closing on the first): the
// tube swells by 1.5 % every 0.9 m and is pinched by creases 0.22 m apart inside its bends.
// `road` is the road direction, `normal` the tube frame's second axis, `bend` the unit
// direction into the bend (zero on straight parts), `s` the arc length.
std::array<RingPoint, 29> skin(Vec3 road, Vec3 normal, Vec3 bend, Vec3 tangent, float s, Vec3 point, float radius,
                               uint32_t seed);

// The wide mark wrapped round the top span: `height` tall, centred on `centre` (an axis point),
// `distance` out from the axis on the `facing` side, reading along `across`; lit when dark.
void print(std::vector<mesh::Vertex> &out, Vec3 centre, Vec3 across, Vec3 facing, bool dark, Vec3 sun, float height,
           float distance);
// A band round the vertical cylinder of radius 0.62 + `offset` about (cx, cz), from `lower` to
// `upper` and angle `from` to `to`, in steps of at most 0.12 rad; extra.x is `material`.
void band(std::vector<mesh::Vertex> &out, float cx, float cz, float lower, float upper, float from, float to, float offset,
          Vec3 color, float material);
// An oriented box of six faces over three half-axes.
void boxy(std::vector<mesh::Vertex> &out, Vec3 centre, Vec3 e0, Vec3 e1, Vec3 e2, Vec3 color);

struct Form {
    float top = 5.6f;        // axis top above the base height
    float corner = 1.4f;     // radius of the top corners
    float tube = 0.62f;      // tube radius
    float darkBelow = 0.75f; // the tube's dark foot, above the ground
    float printHeight = 0.78f;
    float printDistance = 0.632f;
    float sway = 6.22f;
    float ballastOut = 0.97f;
    Vec3 ballast {0.25f, 0.22f, 0.2f}; // half-axes across, up, along
    bool decorated = true;             // collars, chequered bands, leg marks and guy ropes
    bool flag = false;                 // the flamme rouge under the span
};
Form startArch();
Form climbArch();
Form flammeRouge();

// One arch across the road at route distance `d`, built into a list of its own and appended to
// `vertices` with one chunk.
void arch(const route::Route &route, float d, const Form &form, const grid::Grid &grid, Vec3 sun, bool dark,
          std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks);

} // namespace vw::terrain::finish_arch
