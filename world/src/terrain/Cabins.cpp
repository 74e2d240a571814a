/*
 * Chooses where cabins stand and turns each choice into triangles and glows. Placement walks the
 * grid in blocks of 6 by 6 cells and draws at most one candidate per block, with its position,
 * chance and colours hashed from the seed and the block's cell rather than from a running
 * generator. A candidate that passes the ground and road tests has its axes, floor, wall height,
 * colours and shade stored in a Cabin. Meshing works from that record and the look alone, without
 * sampling the ground again.
 */
#include "terrain/Cabins.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::cabins {
namespace {

Vec3 up(Vec3 p, float k) { return {p.x, p.y + k, p.z}; }

// A triangle whose face normal points away from `centre`.
void pushAway(std::vector<mesh::Vertex> &list, Vec3 a, Vec3 b, Vec3 c, Vec3 centre, Vec3 colour, Vec4 extra) {
    const Vec3 n = mesh::faceNormal(a, b, c);
    if (dot(n, (a + b + c) / 3 - centre) < 0) std::swap(a, b);
    mesh::pushTriangle(list, a, b, c, colour, extra);
}

} // namespace

std::vector<Cabin> place(const grid::Grid &g, const heightfield::Heightfield &field, const assembly::Inputs &in) {
    std::vector<Cabin> out;
    const uint64_t cols = g.columns(), rows = g.rows();
    // The block counts below subtract 12 from unsigned sizes, which would wrap on a smaller grid.
    if (cols <= 12 || rows <= 12) return out;
    const float e = in.exaggeration;
    const uint32_t seed = in.seed;
    const look::Look &L = in.look;
    const Vec3 sun = field.sunDirection;
    const float horizontal = std::hypot(sun.x, sun.z);
    // Rounded up, yet the last block still fits: 20 columns give 2 blocks, starting at cells 6 and
    // 12, and the second ends at 18, inside the last column, 19.
    const uint64_t rowBlocks = (rows - 12 + 5) / 6, columnBlocks = (cols - 12 + 5) / 6;
    for (uint64_t kr = 1; kr <= rowBlocks; ++kr)
        for (uint64_t kc = 1; kc <= columnBlocks; ++kc) {
            const uint64_t c = 6 * kc, r = 6 * kr;
            // Blocks start on multiples of 6 and tiles on multiples of 24, so a block never
            // straddles two tiles and one lookup settles it.
            const uint64_t tile = (r / 24) * g.tiles.tilesAcross + c / 24;
            if (tile >= g.tiles.tileIndex.size() || g.tiles.tileIndex[tile] == heightfield::kNotStored) continue;
            auto h = [&](uint32_t k) { return mesh::hash01(seed ^ k, int32_t(c), int32_t(r)); };
            const float px = g.origin[0] + 9.0f * (float(c) + 6 * h(0xCAB2)), pz = g.origin[1] + 9.0f * (float(r) + 6 * h(0xCAB3));
            const float n = mesh::fbm(2, seed ^ 0xCAB4u, 0.0021f * px, 0.0021f * pz);
            // Slow noise gathers the cabins: the chance is 0.04 where n is 0.5 or less and climbs
            // to 0.64 at 0.62.
            const float p = 0.6f * smoothstep01(std::clamp((n - 0.5f) / 0.12f, 0.0f, 1.0f)) + 0.04f;
            if (h(0xCAB1) > p) continue;
            const surface::Sample s = surface::surfaceAt(g, px, pz);
            if (!s.found || s.slope > 0.25f || s.routeDistance < 16 || s.routeDistance >= 60 || s.margin < 18) continue;
            const float H = s.y - s.road;
            const float a = std::clamp((H - 3 * e) / (12 * e - 3 * e), 0.0f, 1.0f);
            const float w = mesh::fbm(3, seed ^ 0x5EEDu, 0.0045f * px, 0.0045f * pz) - 0.5f;
            const float q = std::clamp(w / 0.10000002f, 0.0f, 1.0f);
            const float t = std::clamp((H - 58 * e) / (44 * e - 58 * e), 0.0f, 1.0f);
            // The ramps multiply, so a spot is refused only where all three are well up: high
            // enough above the road (3 to 12 m, times e), below the fade from 44 to 58 m, and with
            // w positive. A spot level with the road has H = 0 and passes.
            if (smoothstep01(a) * smoothstep01(q) * smoothstep01(t) > 0.3f) continue;
            const int64_t cc = std::clamp<int64_t>(int64_t(std::round((px - g.origin[0]) / 9)), 1, int64_t(cols) - 2);
            const int64_t rr = std::clamp<int64_t>(int64_t(std::round((pz - g.origin[1]) / 9)), 1, int64_t(rows) - 2);
            const float gx = g.at(cc + 1, rr).y - g.at(cc - 1, rr).y, gz = g.at(cc, rr + 1).y - g.at(cc, rr - 1).y;
            const float len = std::hypot(gx, gz);
            float vx = 1, vz = 0;
            // The width axis points up the slope. Flat ground, or a difference so small that its
            // inverse overflows, keeps +x.
            if (len > 0 && std::isfinite(1 / len) && std::isfinite(gx / len) && std::isfinite(gz / len)) vx = gx / len, vz = gz / len;
            const float ux = vz, uz = -vx;
            const float corners[4][2] = {{px + 4.2f * ux - 2.9f * vx, pz + 4.2f * uz - 2.9f * vz},
                                         {px - 4.2f * ux - 2.9f * vx, pz - 4.2f * uz - 2.9f * vz},
                                         {px - 4.2f * ux + 2.9f * vx, pz - 4.2f * uz + 2.9f * vz},
                                         {px + 4.2f * ux + 2.9f * vx, pz + 4.2f * uz + 2.9f * vz}};
            float lowest = 3.4028235e38f, highest = -3.4028235e38f;
            bool clear = true;
            for (const auto &k : corners) {
                const surface::Sample cs = surface::surfaceAt(g, k[0], k[1]);
                // Written as a negation so that a NaN distance also refuses the site.
                if (!cs.found || !(cs.routeDistance > 9)) {
                    clear = false;
                    break;
                }
                lowest = std::min(lowest, cs.y), highest = std::max(highest, cs.y);
            }
            if (!clear) continue;
            Cabin cabin;
            cabin.column = uint64_t((px - g.origin[0]) / 9);
            cabin.row = uint64_t((pz - g.origin[1]) / 9);
            // Corners at 10.0 and 10.8 m give a floor at 9.7 and walls 4.1 m high, so the wall top
            // stands 3 m above the highest corner.
            const float floorY = lowest - 0.3f;
            cabin.position = {px, floorY, pz};
            cabin.widthAxis = {vx, 0, vz};
            // The reverse of u above; the footprint is symmetric about its centre, so the corners
            // tested are still the ones built.
            cabin.lengthAxis = {-vz, 0, vx};
            cabin.wallHeight = highest - lowest + 3.3f;
            cabin.wallColour = (h(0xCAB5) < L.num(look::Key::cabin_wall_a_share) ? L.color(look::Key::cabin_wall_a) : L.color(look::Key::cabin_wall_b)).lin();
            cabin.roofColour = (h(0xCAB6) < 0.5f ? L.color(look::Key::cabin_roof_a) : L.color(look::Key::cabin_roof_b)).lin();
            float light = 1, seen = 1;
            const float sx = sun.x / horizontal, sz = sun.z / horizontal, sq = sun.y / horizontal;
            // Marches towards the sun in growing steps (14.4 m, then 16.84) and keeps the smallest
            // clearance, measured against 5% of the distance: 2.5 m clear at 100 m gives 0.5, a
            // partial shade.
            for (float d = 14.4f; d < 1500.0f; d = 1.1f * d + 1) {
                const float ray = floorY + 4.2f + sq * d;
                if (ray > field.ceiling) break;
                seen = std::min(seen, (ray - field.sample(px + d * sx, pz + d * sz)) / (0.05f * d));
                if (seen <= 0) break;
            }
            light = seen <= 0 ? 0.0f : smoothstep01(std::min(seen, 1.0f));
            cabin.shade = 1 - light;
            out.push_back(cabin);
        }
    return out;
}

void build(const Cabin &k, const look::Look &look, std::vector<mesh::Vertex> &V, std::vector<mesh::Glow> &glows) {
    const Vec3 p = k.position, u = k.lengthAxis, v = k.widthAxis;
    const float h = k.wallHeight;
    const Vec3 a = p - u * 4.2f - v * 2.9f, b = p + u * 4.2f - v * 2.9f, c = p + u * 4.2f + v * 2.9f, d = p - u * 4.2f + v * 2.9f;
    const Vec3 a2 = up(a, h), b2 = up(b, h), c2 = up(c, h), d2 = up(d, h);
    const Vec3 middle = up(p, h / 2);
    const Vec4 wall {0, k.shade, 0.15f, 1.0f};
    mesh::pushQuad(V, a, b, b2, a2, middle, k.wallColour, wall);
    mesh::pushQuad(V, b, c, c2, b2, middle, k.wallColour, wall);
    mesh::pushQuad(V, c, d, d2, c2, middle, k.wallColour, wall);
    mesh::pushQuad(V, d, a, a2, d2, middle, k.wallColour, wall);
    // Gables, each facing out along its own end of the length axis.
    const Vec3 gMinus = up(p - u * 4.2f, h + 2.4f), gPlus = up(p + u * 4.2f, h + 2.4f);
    auto gable = [&](Vec3 x, Vec3 y, Vec3 apex, float along) {
        if (dot(mesh::faceNormal(x, y, apex), u) * along < 0) std::swap(x, y);
        mesh::pushTriangle(V, x, y, apex, k.wallColour * 0.92f, wall);
    };
    gable(a2, d2, gMinus, -1);
    gable(b2, c2, gPlus, 1);
    const Vec3 rMinus = up(p - u * 4.7f, h + 2.5f), rPlus = up(p + u * 4.7f, h + 2.5f);
    for (float side : {-1.0f, 1.0f}) {
        // The slope falls 2.85 m from ridge to eave over 3.5 m, so above the wall at 2.9 m it is
        // still about 0.14 m over the wall top. Changing one of these numbers alone can push the
        // walls through the roof.
        const Vec3 eMinus = up(p + v * (3.5f * side) - u * 4.7f, h - 0.35f), ePlus = up(p + v * (3.5f * side) + u * 4.7f, h - 0.35f);
        mesh::pushQuad(V, eMinus, ePlus, rPlus, rMinus, p, k.roofColour, {0, k.shade, 0.05f, 1.0f});
    }
    const Vec3 L = look.color(look::Key::window_light).lin() * look.num(look::Key::window_light_intensity);
    const Vec4 lit {5, 0, 0, 1};
    auto pane = [&](Vec3 bl, Vec3 br, Vec3 tr, Vec3 tl) {
        pushAway(V, bl, br, tr, p, L, lit);
        pushAway(V, bl, tr, tl, p, L, lit);
    };
    for (float s : {-1.0f, 1.0f}) {
        // About 3.5 cm outside the wall plane at 2.9, so that pane and wall do not fight for the
        // same depth.
        const Vec3 W = p + v * (2.9348f * s);
        for (float t : {-0.45f, 0.45f}) {
            const Vec3 C = up(W + u * (4.2f * t), h - 2.0f);
            pane(C - u * 0.55f, C + u * 0.55f, up(C + u * 0.55f, 1.0f), up(C - u * 0.55f, 1.0f));
        }
        mesh::Glow glow;
        glow.position = up(W + v * (0.6f * s), h - 1.5f);
        glow.size = 2.4f;
        glow.color = {0.22f, 0.1276f, 0.055f};
        glow.value = 1;
        glows.push_back(glow);
        const Vec3 G = up(p + u * (4.2504f * s), h - 2.0f);
        pane(G - v * 0.5f, G + v * 0.5f, up(G + v * 0.5f, 1.0f), up(G - v * 0.5f, 1.0f));
    }
}

} // namespace vw::terrain::cabins
