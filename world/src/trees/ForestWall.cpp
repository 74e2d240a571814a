/*
 * Turns the land cover beside a route into upright vertex strips. For each side, wall first
 * collects a point or a gap for each 6 m sample, then measures how far each point lies from the
 * nearer end of its stretch, and emits quads last, since the taper needs both ends known.
 * wallPoint gives up at the first test that fails. Variation comes from position and seed, with no
 * state kept between calls.
 */
#include "trees/ForestWall.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/RoadLines.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::forest {
namespace {

constexpr uint8_t kForest = 8;

// Whether the land cover under world plan point (x, z) is stored and forest.
bool forestAt(const WallInputs &in, float x, float z) {
    const scenery::SceneryData &d = *in.scenery;
    // Written as a negation so that a cell size that is not a number is refused too.
    if (!(d.cell > 0)) return false;
    const float column = std::floor((x - in.offset[0] - d.origin[0]) / d.cell);
    const float row = std::floor((z - in.offset[1] - d.origin[1]) / d.cell);
    // Also catches values that are not numbers, so the casts to int64_t below stay defined.
    if (!(std::fabs(column) < 1e15f) || !(std::fabs(row) < 1e15f)) return false;
    const std::optional<uint64_t> slot = d.slot(int64_t(column), int64_t(row));
    return slot && *slot < d.cover.size() && d.cover[*slot] == kForest;
}

float randomAt(float x, float z, uint32_t seed) {
    // The bound is the largest float below 2^31; a larger one would not fit int32_t.
    auto trunc32 = [](float v) { return uint32_t(int32_t(std::clamp(v, -2147483520.0f, 2147483520.0f))); };
    uint32_t k = (trunc32(0.5f * x) * 0x8da6b343u) ^ (trunc32(0.5f * z) * 0xd8163841u) ^ ((seed ^ 0x3a11u) * 0xcb1ab31fu);
    k ^= k >> 13;
    k *= 0x5bd1e995u;
    // k >> 15 has at most 17 bits, so the xor stays below 2^24 and the result in [0, 1).
    return float((k & 0xffffffu) ^ (k >> 15)) / 16777216.0f;
}

} // namespace

float baseHeight(float sum, uint32_t count) { return count == 0 ? 18.0f : 0.85f * sum / float(count); }

// Reads route, scenery and grid unchecked; wall tests them before it calls.
std::optional<WallPoint> wallPoint(const WallInputs &in, int side, uint32_t i) {
    const route::Sample h = in.route->sample(6.0f * float(i));
    const Vec3 q = h.position;
    // Heading north, dx = 0 and dz = −1, so side +1 gives (1, 0), which is east.
    const float s = side < 0 ? -1.0f : 1.0f, nx = -s * h.dz, nz = s * h.dx;
    for (float k : {15.0f, 25.0f, 35.0f, 45.0f, 55.0f})
        if (!forestAt(in, q.x + k * nx, q.z + k * nz)) return std::nullopt;
    const float wx = q.x + 62 * nx, wz = q.z + 62 * nz;
    const surface::Sample g = surface::surfaceAt(*in.grid, wx, wz);
    if (!g.found || !(g.margin > 3.0f)) return std::nullopt;
    const auto hit = in.grid->roadLines.nearestOf(wx, wz, true);
    const float r = hit ? hit->distance : std::max(g.routeDistance, 24.0f);
    // Where another stretch of road passes nearer, the strip would stand beside or on it, so the
    // point is dropped.
    if (!(std::fabs(r - 62) < 4)) return std::nullopt;
    if (!forestAt(in, wx, wz)) return std::nullopt;
    if (!(g.y > q.y - 6)) return std::nullopt;
    const float base = in.treeHeight ? in.treeHeight(wx, wz) : baseHeight(0, 0);
    const float v = randomAt(wx, wz, in.seed);
    // The factor runs from 0.75 to 1.15: a base of 18 m gives 13.5 to 20.7 m.
    return WallPoint {{wx, g.y - 0.4f, wz}, (0.75f + 0.4f * v) * base, normalizeOr({-nx, 0.15f, -nz}, {0, 1, 0})};
}

void wall(const WallInputs &in, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    if (!in.route || !in.scenery || !in.grid || !in.look) return;
    const float steps = std::trunc(in.route->length / 6.0f);
    // A length no route preparation gives (not a number, or beyond 24 million km) builds nothing.
    if (!(steps >= 0) || steps > 4.0e9f) return;
    const uint32_t n = uint32_t(steps);
    const look::Look &look = *in.look;
    const Vec3 foot = look.color(look::Key::forest_floor).lin() * 0.45f;
    const Vec3 crown =
        (look.color(look::Key::conifer).lin() * 0.6f + look.color(look::Key::broadleaf).lin() * 0.4f) * 0.55f;
    const Vec4 extra {0, 0.85f, 0.45f, 1};
    for (int side : {-1, 1}) {
        std::vector<std::optional<WallPoint>> points;
        points.reserve(size_t(n) + 1);
        for (uint32_t i = 0; i <= n; ++i) points.push_back(wallPoint(in, side, i));
        // The distance to the nearer end of each stretch, the sample itself counting 6 m.
        std::vector<float> run(points.size(), 0.0f);
        float f = 0;
        // Three points in a row get 6, 12, 18 here, and the backward pass lowers them to 6, 12, 6.
        // A gap resets the count to 0.
        for (size_t i = 0; i < points.size(); ++i) run[i] = f = points[i] ? f + 6 : 0;
        float b = 0;
        for (size_t i = points.size(); i-- > 0;) run[i] = std::min(run[i], b = points[i] ? b + 6 : 0);
        auto top = [&](size_t i) {
            // An end sample has run 6 and so height zero; 21 m gives half the height, 36 m and
            // more all of it.
            const float t = std::clamp((run[i] - 6) / 30, 0.0f, 1.0f);
            return points[i]->position + Vec3 {0, points[i]->height * t * t * (3 - 2 * t), 0};
        };
        size_t start = vertices.size();
        for (size_t i = 0; i < points.size(); ++i) {
            if (i >= 1 && points[i - 1] && points[i]) {
                const Vec3 p = points[i - 1]->position, q = points[i]->position, pt = top(i - 1), qt = top(i);
                const Vec3 normal = points[i - 1]->normal;
                const std::pair<Vec3, Vec3> corners[6] = {{p, foot}, {q, foot}, {qt, crown}, {p, foot}, {qt, crown}, {pt, crown}};
                for (const auto &[at, color] : corners) vertices.push_back({at, normal, color, extra});
            }
            // Tested after the quad ending at sample i is added, so no quad is split between
            // chunks. At sample 0 nothing has been added yet.
            if (i % 40 == 0) {
                if (vertices.size() > start) chunks.push_back(mesh::chunkOf(vertices, start, vertices.size()));
                start = vertices.size();
            }
        }
        if (vertices.size() > start) chunks.push_back(mesh::chunkOf(vertices, start, vertices.size()));
    }
}

} // namespace vw::terrain::forest
