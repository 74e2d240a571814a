/*
 * Lays a low garden boundary 3.2 m in front of a house edge, split by a 2 m gap: a stone plinth
 * carrying a hedge or a timber fence, chosen by the house's random fraction. The line is first
 * probed point by point for free ground, and one failure drops the garden before a vertex is
 * written. The probes also yield the lowest and highest ground, from which the later heights are
 * taken, so probing has to come first.
 */
#include "buildings/HouseGarden.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "buildings/HouseDetail.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"
#include "trees/TreeLight.h"
#include "trees/Twigs.h"

namespace vw::terrain::houses {
namespace {

bool fieldForestOrWater(uint8_t c) { return (c >= 3 && c <= 5) || c == 8 || c == 12 || (c >= 13 && c <= 17); }

float segmentDistance(float px, float pz, scenery::Point a, scenery::Point b) {
    const float ex = b[0] - a[0], ez = b[1] - a[1];
    // The lower bound on the divisor covers a segment whose ends coincide: t becomes 0 and the
    // result is the distance to `a`.
    const float t = std::clamp(((px - a[0]) * ex + (pz - a[1]) * ez) / std::max(ex * ex + ez * ez, 1e-6f), 0.0f, 1.0f);
    return std::hypot(px - a[0] - ex * t, pz - a[1] - ez * t);
}

// Whether a world point may carry the garden's line.
bool freeGround(const GardenEdge &edge, const Site &site, float x, float z, float *height) {
    const surface::Sample s = surface::surfaceAt(*site.grid, x, z);
    // The negated form also turns away a NaN, here and in the road test. With no road found, the
    // distance there counts as at least 24, well past the limit.
    if (!s.found || !(s.margin >= 2.0f)) return false;
    const std::optional<RoadPoint> road = site.roads->nearest(x, z);
    if (!((road ? road->distance : std::max(s.routeDistance, 24.0f)) >= 5.3f)) return false;
    const scenery::SceneryData &d = *site.scenery;
    const float sx = x - site.offset[0], sz = z - site.offset[1];
    if (d.cell > 0) {
        const float column = std::floor((sx - d.origin[0]) / d.cell), row = std::floor((sz - d.origin[1]) / d.cell);
        // A float outside the range of int64_t has no defined conversion, so the cell indices are
        // bounded before the casts. A point off the cover grid is not rejected here.
        if (std::fabs(column) < 1e9f && std::fabs(row) < 1e9f)
            if (const std::optional<uint64_t> slot = d.slot(int64_t(column), int64_t(row));
                slot && *slot < d.cover.size() && fieldForestOrWater(d.cover[*slot]))
                return false;
    }
    for (const scenery::Building &o : d.buildings) {
        // The house itself is recognised by exactly equal centre and half sizes, so the edge must
        // carry the scenery's values unrounded.
        if (o.centre == edge.centre && o.halfLength == edge.halfLength && o.halfWidth == edge.halfWidth) continue;
        const float ax = std::cos(o.heading), az = std::sin(o.heading);
        // The point is turned into the building's own axes: a house 10 m long blocks it up to 5.6
        // m from the centre along its heading.
        const float qx = sx - o.centre[0], qz = sz - o.centre[1];
        if (std::fabs(qx * ax + qz * az) <= o.halfLength + 0.6f && std::fabs(-qx * az + qz * ax) <= o.halfWidth + 0.6f)
            return false;
    }
    for (const scenery::Street &st : d.streets)
        for (size_t i = 0; i + 1 < st.points.size(); ++i)
            if (segmentDistance(sx, sz, st.points[i], st.points[i + 1]) < st.width / 2 + 0.65f) return false;
    *height = s.y;
    return true;
}

// A clipped hedge on the plinth of the run from `start` to `end`: one row of leaf masses 0.6 m
// above the highest ground, lit among themselves under a fixed high sun.
void hedge(std::vector<mesh::Vertex> &vertices, std::array<float, 2> start, std::array<float, 2> end,
           std::array<float, 2> middle, float hi) {
    const float run = std::hypot(end[0] - start[0], end[1] - start[1]);
    const uint32_t count = std::max(uint32_t(std::ceil(run / 0.9f)), 1u);
    std::vector<tree_light::Shade> masses;
    masses.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
        const float t = (float(k) + 0.5f) / float(count);
        masses.push_back({{start[0] + (end[0] - start[0]) * t, hi + 0.6f, start[1] + (end[1] - start[1]) * t},
                          {2.0f, 2.380952f, 2.0f},
                          1.0f,
                          0.5f});
    }
    // `masses` is given away here, hence the loop below runs on `count`; `light` has to outlive
    // that loop because the context holds its address.
    const tree_light::Light light =
        tree_light::Light::make(std::move(masses), {}, false, {0.3015113f, 0.904534f, 0.3015113f}, 1.0f);
    static constexpr uint32_t kLeaves[] = {6, 7};
    twigs::TwigContext context;
    context.palette = kLeaves;
    context.light = &light;
    // The bounds are the largest floats that still fit an int32_t, as 2147483647 would round up to
    // 2^31 and make the cast undefined.
    context.seedX = int32_t(std::clamp(7 * start[0], -2147483520.0f, 2147483520.0f));
    context.seedZ = int32_t(std::clamp(7 * start[1], -2147483520.0f, 2147483520.0f));
    context.tint = {0.95f, 0.95f, 0.95f};
    context.centre = {middle[0], hi + 0.3f, middle[1]};
    for (uint32_t k = 0; k < count; ++k) twigs::mass(vertices, context, k, 0.6f, 6.1728396f);
}

} // namespace

void garden(const GardenEdge &edge, const Site &site, std::vector<mesh::Vertex> &vertices) {
    const float ex = edge.b[0] - edge.a[0], ez = edge.b[1] - edge.a[1], len = std::hypot(ex, ez);
    if (!(len > 0.3f) || !site.scenery) return;
    const float ux = ex / len, uz = ez / len;
    const float sx = edge.a[0] + 3.2f * edge.nx + 0.15f * ux, sz = edge.a[1] + 3.2f * edge.nz + 0.15f * uz;
    const float fx = edge.b[0] + 3.2f * edge.nx - 0.15f * ux, fz = edge.b[1] + 3.2f * edge.nz - 0.15f * uz;
    const int m = int(std::ceil(len / 0.65f));
    float lo = 3.4028235e38f, hi = -3.4028235e38f;
    for (int k = 0; k <= m; ++k) {
        const float t = float(k) / float(m);
        float y;
        if (!freeGround(edge, site, sx + (fx - sx) * t, sz + (fz - sz) * t, &y)) return;
        lo = std::min(lo, y), hi = std::max(hi, y);
    }
    // The plinth's top is level, so a greater difference would leave more than 0.9 m of it showing
    // at the low end.
    if (hi - lo > 0.65f) return;

    const float r = edge.random, line = len - 0.3f;
    const int slots = std::clamp(int(std::floor((len - 1) / (r < 0.35f ? 3.25f : 2.85f))), 1, 14);
    // Centre of the gap, opposite the facade's middle bay: with len 10 and r 0.5, floor(9 / 2.85)
    // = 3 slots put it 5 m along the edge, which is 4.85 on the line because that starts 0.15
    // later.
    const float g = (float(slots / 2) + 0.5f) * len / float(slots) - 0.15f;
    const look::Look &look = *site.look;
    const Vec3 stone = look.color(look::Key::window_frame).lin() * 0.6f, timber = look.color(look::Key::timber).lin();
    const Vec4 stoneExtra {0, 0, 0.2f, 1}, timberExtra {9, 0, 0.13f, 1};
    for (auto [a, b] : {std::pair {0.0f, g - 1}, std::pair {g + 1, line}}) {
        // Short and negative pieces are dropped: a 3 m edge leaves 0.35 m on either side of the
        // gap and so gets no boundary.
        if (b - a < 0.5f) continue;
        const float run = b - a, mid = (a + b) / 2;
        auto at = [&](float t) { return std::array<float, 2> {sx + ux * t, sz + uz * t}; };
        const auto c = at(mid);
        house_detail::block(vertices, stone, stoneExtra, c[0], c[1], ux, uz, run / 2, 0.16f, lo - 0.12f, hi + 0.25f);
        if (r < 0.35f) {
            hedge(vertices, at(a), at(b), c, hi);
            continue;
        }
        for (float t : {a, b}) {
            const auto p = at(t);
            house_detail::block(vertices, stone, stoneExtra, p[0], p[1], ux, uz, 0.19f, 0.19f, (lo + hi) / 2, hi + 1.05f);
            house_detail::block(vertices, stone * 1.12f, stoneExtra, p[0], p[1], ux, uz, 0.23f, 0.23f, hi + 1.05f,
                                hi + 1.14f);
        }
        house_detail::block(vertices, timber, timberExtra, c[0], c[1], ux, uz, run / 2, 0.055f, hi + 0.48f, hi + 0.57f);
        house_detail::block(vertices, timber, timberExtra, c[0], c[1], ux, uz, run / 2, 0.055f, hi + 0.88f, hi + 0.97f);
        const int p = int(std::ceil(run / 0.45f));
        // Posts already stand at both ends, so pickets mark only the inner divisions: a run of
        // 3.85 m has 9 divisions and 8 pickets.
        for (int k = 1; k < p; ++k) {
            const auto q = at(a + run * float(k) / float(p));
            const float y0 = hi + 0.25f, y1 = hi + 0.98f;
            mesh::pushQuad(vertices, {q[0] - ux * 0.045f, y0, q[1] - uz * 0.045f}, {q[0] + ux * 0.045f, y0, q[1] + uz * 0.045f},
                           {q[0] + ux * 0.045f, y1, q[1] + uz * 0.045f}, {q[0] - ux * 0.045f, y1, q[1] - uz * 0.045f},
                           {q[0] - edge.nx, (y0 + y1) / 2, q[1] - edge.nz}, timber, timberExtra);
            // The second quad crosses the first at the picket's centre, 7 cm across the line
            // against 9 cm along it, so the picket keeps some width when seen along the fence.
            mesh::pushQuad(vertices, {q[0] - edge.nx * 0.035f, y0, q[1] - edge.nz * 0.035f},
                           {q[0] + edge.nx * 0.035f, y0, q[1] + edge.nz * 0.035f},
                           {q[0] + edge.nx * 0.035f, y1, q[1] + edge.nz * 0.035f},
                           {q[0] - edge.nx * 0.035f, y1, q[1] - edge.nz * 0.035f}, {q[0] - ux, (y0 + y1) / 2, q[1] - uz},
                           timber * 0.85f, timberExtra);
        }
    }
}

} // namespace vw::terrain::houses
