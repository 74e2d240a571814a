#include "terrain/GroundTile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "terrain/Cabins.h"
#include "terrain/GroundCoverMap.h"
#include "terrain/GroundPlants.h"
#include "terrain/ProceduralTrees.h"
#include "terrain/RealColors.h"
#include "terrain/TerrainColor.h"
#include "terrain/base/Clearance.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain {
namespace {

Vec3 positionOf(const grid::GridVertex &v) { return {v.x, v.y, v.z}; }

grid::GridVertex lerp(const grid::GridVertex &a, const grid::GridVertex &b, float t) {
    static_assert(sizeof(grid::GridVertex) == 11 * sizeof(float));
    grid::GridVertex out;
    const float *pa = &a.x, *pb = &b.x;
    float *po = &out.x;
    for (int i = 0; i < 11; ++i) po[i] = pa[i] * (1 - t) + pb[i] * t;
    return out;
}

Vec3 upward(Vec3 n) { return n.y < 0 ? -n : n; }

} // namespace

namespace ground {

Clipped clip(const grid::GridVertex &p, const grid::GridVertex &q, const grid::GridVertex &r) {
    Clipped out;
    const grid::GridVertex *corners[3] = {&p, &q, &r};
    for (int i = 0; i < 3; ++i) {
        const grid::GridVertex &a = *corners[i], &b = *corners[(i + 1) % 3];
        if (a.margin >= 0) out.polygon.push_back(a);
        if ((a.margin >= 0) != (b.margin >= 0)) {
            const grid::GridVertex x = lerp(a, b, a.margin / (a.margin - b.margin));
            out.polygon.push_back(x);
            out.cut.push_back(x);
        }
    }
    return out;
}

} // namespace ground

namespace {

// A coarse cell along the tile's edges, with the colour of its faces, for the skirts.
struct Border {
    uint64_t c, r, c1, r1;
    Vec3 colour;
};

// A coarse tile meets its neighbours along its edges, where a neighbour may show its full
// level: that level's corners between the coarse ones lie off the coarse tile's straight edge,
// and a line of sight grazing the land far off slips through the slot between them and under
// the ground, where nothing lies (the land hidden behind the rise and the sky below it are left
// out), a thin black dash over the fields. A skirt hangs from each coarse edge down past the
// lowest full corner along it, facing out of the tile, in the colour and light of the face above
// it. Its lower edge met the full level's edge only at that corner, and there the slot between the
// two drew a black dash beside the village's road at a reduced render scale: it reaches the 2.5 m
// the band's own curtain does past it (the tile's two levels share one box, which takes it in).
constexpr float kSkirtOverlap = 2.5f;
template <typename Corner>
void borderSkirts(const grid::Grid &g, const std::vector<Border> &border, const Corner &corner, uint64_t c0, uint64_t r0,
                  uint64_t columnEnd, uint64_t rowEnd, float textured, std::vector<mesh::Vertex> &vertices) {
    for (const Border &b : border) {
        auto skirt = [&](uint64_t ca, uint64_t ra, uint64_t cb, uint64_t rb, int64_t dc, int64_t dr) {
            const grid::GridVertex a = corner(ca, ra), bb = corner(cb, rb);
            if (a.margin < 0 || bb.margin < 0) return; // the band's cut hangs its own curtain
            float low = std::min(a.y, bb.y);
            for (uint64_t k = 0, n = std::max(cb - ca, rb - ra); k <= n; ++k)
                low = std::min(low, g.at(ca + (cb > ca ? k : 0), ra + (rb > ra ? k : 0)).y);
            low -= kSkirtOverlap;
            // Out of the tile: the side the neighbour across the edge lies on.
            const grid::GridVertex &in = g.at(uint64_t(int64_t(ca) - dc), uint64_t(int64_t(ra) - dr));
            const float ox = a.x - in.x, oz = a.z - in.z;
            const grid::GridVertex *p = &a, *q = &bb;
            // The ground's faces wind so that their right-hand normal points away from the eye that
            // sees them: here into the tile.
            if ((q->z - p->z) * ox - (q->x - p->x) * oz > 0) std::swap(p, q);
            auto vertex = [&](const grid::GridVertex &v, float down) {
                const Vec3 own {v.normal[0], v.normal[1], v.normal[2]};
                const float len = std::sqrt(dot(own, own));
                const Vec3 normal = len > 0 && std::isfinite(1 / len) ? own / len : Vec3 {0, 1, 0};
                return mesh::Vertex {positionOf(v) - Vec3 {0, down, 0}, normal, b.colour, {0, 1 - v.light, v.occlusion, textured}};
            };
            const mesh::Vertex pt = vertex(*p, 0), qt = vertex(*q, 0), qb = vertex(*q, q->y - low), pb = vertex(*p, p->y - low);
            vertices.insert(vertices.end(), {pt, qt, qb, pt, qb, pb});
        };
        // Each edge of the tile the cell lies on, with the step into the tile across it.
        if (b.r == r0 && b.r > 0) skirt(b.c, b.r, b.c1, b.r, 0, -1);
        if (b.r1 == rowEnd && b.r1 + 1 < g.rows()) skirt(b.c, b.r1, b.c1, b.r1, 0, 1);
        if (b.c == c0 && b.c > 0) skirt(b.c, b.r, b.c, b.r1, -1, 0);
        if (b.c1 == columnEnd && b.c1 + 1 < g.columns()) skirt(b.c1, b.r, b.c1, b.r1, 1, 0);
    }
}

// How far the curtain at the band's cut hangs below a cut point at height `y` of the cell
// (c, r)-(c1, r1) on cells of `stride`. The far land meets the full level's edge within 2.5 m. A
// coarse face's edge cuts the band's curve in straight lines up to a coarse cell long, and the far
// land where it begins under the band lay lower than that edge by several metres on Drovna's
// fields: a line of sight grazing the fields from afar slipped under the 2.5 m curtain to the
// nothing below the ground, a black dash at dusk. A coarse cut's curtain hangs down past the
// lowest full corner of its cell by a further 4.5 m for each grid cell across it (13.5 m at a
// stride of 3): 5 m left dashes there and 10 m one, 13.5 m none in any frame of a lap at render
// scales 0.35 to 0.66.
constexpr float kFullLevel = 2.5f;
float cutCurtainDepth(const grid::Grid &g, uint64_t c, uint64_t r, uint64_t c1, uint64_t r1, uint64_t stride, float y) {
    if (stride <= 1) return kFullLevel;
    float low = y;
    for (uint64_t rr = r; rr <= r1; ++rr)
        for (uint64_t cc = c; cc <= c1; ++cc) low = std::min(low, g.at(cc, rr).y);
    return kFullLevel + (y - low) + 4.5f * float(stride);
}

// The tile's ground surface on cells of `stride` grid cells, clipped to the band, with its curtain
// or skirt: stride 1 is the ground itself, a larger one its coarse stand-in for the distance. A
// coarse curtain's part below the full level's goes to `deep`.
void groundSurface(const TileJob &job, uint64_t c0, uint64_t r0, uint64_t stride, std::vector<mesh::Vertex> &vertices,
                   std::vector<mesh::Vertex> &deep) {
    const grid::Grid &g = job.grid;
    const assembly::Inputs &in = job.inputs;
    const float e = in.exaggeration;
    // Faces of a course with a cover atlas are painted from it.
    const float textured = ground_map::painted(in.scenery) ? 0.25f : 0.0f;
    const uint64_t rowEnd = std::min(r0 + 24, g.rows() - 1), columnEnd = std::min(c0 + 24, g.columns() - 1);
    // A coarse corner near the route sinks to the lowest ground of the cells around it: the road
    // bed is pressed into the ground between the corners, and a coarse face would bury it. Its
    // height above the road and its face's slope, which choose the colour, stay those of the ground.
    auto corner = [&](uint64_t c, uint64_t r) {
        grid::GridVertex v = g.at(c, r);
        if (stride == 1 || v.routeDistance > 9.0f * float(stride) * 2) return v;
        const uint64_t ca = c >= stride - 1 ? c - (stride - 1) : 0, ra = r >= stride - 1 ? r - (stride - 1) : 0;
        const uint64_t cb = std::min(c + stride - 1, g.columns() - 1), rb = std::min(r + stride - 1, g.rows() - 1);
        float low = v.y;
        for (uint64_t rr = ra; rr <= rb; ++rr)
            for (uint64_t cc = ca; cc <= cb; ++cc) low = std::min(low, g.at(cc, rr).y);
        v.road -= v.y - low;
        v.y = low;
        return v;
    };
    // The colour the full level gives the face (f0, f1, f2), whose ground normal is `face`.
    auto faceColour = [&](const grid::GridVertex &f0, const grid::GridVertex &f1, const grid::GridVertex &f2, Vec3 face) {
        float H = 0, d = 0, mx = 0, mz = 0;
        for (const auto *v : {&f0, &f1, &f2}) H += v->y - v->road, d += v->routeDistance, mx += v->x, mz += v->z;
        H /= 3, d /= 3, mx /= 3, mz /= 3;
        if (in.farField) H = std::min(H, 40 * e);
        const std::array<Vec3, 3> corners {positionOf(f0), positionOf(f1), positionOf(f2)};
        if (const std::optional<Vec3> real = real::coverColor(&corners, in, face.y, d, mx, mz)) return *real;
        return surface::terrainColor(in, H, face.y, d, mx, mz);
    };
    // A coarse face stands for the full level's faces whose middles it covers: it takes their
    // mean colour. Its own colour would be one class or one verge for all of its cells, and the
    // narrow verge beside the road and the edges of fields would show from afar as pale stars.
    auto coarseColour = [&](uint64_t c, uint64_t r, uint64_t c1, uint64_t r1, const grid::GridVertex *const t[3])
        -> std::optional<Vec3> {
        auto side = [](const grid::GridVertex &a, const grid::GridVertex &b, float x, float z) {
            return (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
        };
        const float area = side(*t[0], *t[1], t[2]->x, t[2]->z);
        Vec3 sum {0, 0, 0};
        int n = 0;
        for (uint64_t rr = r; rr < r1; ++rr)
            for (uint64_t cc = c; cc < c1; ++cc) {
                const grid::GridVertex a = g.at(cc, rr), b = g.at(cc + 1, rr), k = g.at(cc, rr + 1), d = g.at(cc + 1, rr + 1);
                const bool fineAD = mesh::hash01(in.seed ^ 0xABCu, int32_t(cc), int32_t(rr)) < 0.5f;
                const grid::GridVertex *fine[2][3] = {{&a, &b, fineAD ? &d : &k}, {fineAD ? &a : &b, &d, &k}};
                for (const auto &f : fine) {
                    if (f[0]->margin < 0 && f[1]->margin < 0 && f[2]->margin < 0) continue;
                    const float x = (f[0]->x + f[1]->x + f[2]->x) / 3, z = (f[0]->z + f[1]->z + f[2]->z) / 3;
                    bool inside = true;
                    for (int i = 0; i < 3 && inside; ++i) inside = side(*t[i], *t[(i + 1) % 3], x, z) * area >= 0;
                    if (!inside) continue;
                    sum += faceColour(*f[0], *f[1], *f[2], upward(mesh::faceNormal(positionOf(*f[0]), positionOf(*f[1]), positionOf(*f[2]))));
                    ++n;
                }
            }
        if (n == 0) return std::nullopt;
        return sum / float(n);
    };
    std::vector<Border> border;
    for (uint64_t r = r0; r < rowEnd; r += stride)
        for (uint64_t c = c0; c < columnEnd; c += stride) {
            const uint64_t c1 = std::min(c + stride, columnEnd), r1 = std::min(r + stride, rowEnd);
            if (stride > 1 && (r == r0 || c == c0 || r1 == rowEnd || c1 == columnEnd)) border.push_back({c, r, c1, r1, {0, 0, 0}});
            const grid::GridVertex A = corner(c, r), B = corner(c1, r), C = corner(c, r1), D = corner(c1, r1);
            const grid::GridVertex A0 = g.at(c, r), B0 = g.at(c1, r), C0 = g.at(c, r1), D0 = g.at(c1, r1);
            const bool alongAD = mesh::hash01(in.seed ^ 0xABCu, int32_t(c), int32_t(r)) < 0.5f;
            const grid::GridVertex *tris[2][3] = {{&A, &B, alongAD ? &D : &C}, {alongAD ? &A : &B, &D, &C}};
            const grid::GridVertex *unsunk[2][3] = {{&A0, &B0, alongAD ? &D0 : &C0}, {alongAD ? &A0 : &B0, &D0, &C0}};
            for (int ti = 0; ti < 2; ++ti) {
                const auto &t = tris[ti];
                const grid::GridVertex &P = *t[0], &Q = *t[1], &R = *t[2];
                const Vec3 groundFace = upward(mesh::faceNormal(positionOf(*unsunk[ti][0]), positionOf(*unsunk[ti][1]),
                                                                positionOf(*unsunk[ti][2])));
                if (P.margin < 0 && Q.margin < 0 && R.margin < 0) continue;
                const ground::Clipped cl = ground::clip(P, Q, R);
                const std::optional<Vec3> averaged = stride == 1 ? std::nullopt : coarseColour(c, r, c1, r1, unsunk[ti]);
                Vec3 lastColour {0, 0, 0};
                for (size_t k = 1; k + 1 < cl.polygon.size(); ++k) {
                    const grid::GridVertex *f[3] = {&cl.polygon[0], &cl.polygon[k], &cl.polygon[k + 1]};
                    const Vec3 face = stride == 1 ? upward(mesh::faceNormal(positionOf(*f[0]), positionOf(*f[1]), positionOf(*f[2])))
                                                  : groundFace;
                    const Vec3 colour = averaged ? *averaged : faceColour(*f[0], *f[1], *f[2], face);
                    lastColour = colour;
                    if (!border.empty() && border.back().c == c && border.back().r == r) border.back().colour = colour;
                    for (const auto *v : f) {
                        const Vec3 own {v->normal[0], v->normal[1], v->normal[2]};
                        const float len = std::sqrt(dot(own, own));
                        const Vec3 normal = len > 0 && std::isfinite(1 / len) ? own / len : face;
                        vertices.push_back({positionOf(*v), normal, colour, {0, 1 - v->light, v->occlusion, textured}});
                    }
                }
                if (cl.cut.size() != 2) continue;
                const grid::GridVertex &k0 = cl.cut[0], &k1 = cl.cut[1];
                if (in.farField) {
                    const Vec3 n = upward(mesh::faceNormal(positionOf(P), positionOf(Q), positionOf(R)));
                    const float da = cutCurtainDepth(g, c, r, c1, r1, stride, k0.y), db = cutCurtainDepth(g, c, r, c1, r1, stride, k1.y);
                    const Vec4 ea {0, 1 - k0.light, 0, textured}, eb {0, 1 - k1.light, 0, textured};
                    // The full level's depth, then on a coarse level the rest below it.
                    auto hang = [&](float from, float ta, float tb, std::vector<mesh::Vertex> &list) {
                        const Vec3 at = positionOf(k0) - Vec3 {0, from, 0}, bt = positionOf(k1) - Vec3 {0, from, 0};
                        const Vec3 bl = positionOf(k1) - Vec3 {0, tb, 0}, al = positionOf(k0) - Vec3 {0, ta, 0};
                        for (const auto &[p, e] : {std::pair {at, ea}, {bt, eb}, {bl, eb}, {at, ea}, {bl, eb}, {al, ea}})
                            list.push_back({p, n, lastColour, e});
                    };
                    if (stride <= 1) hang(0, da, db, vertices);
                    else {
                        hang(0, kFullLevel, kFullLevel, vertices);
                        hang(kFullLevel, da, db, deep);
                    }
                } else {
                    // Outwards: towards the first corner beyond the band.
                    const grid::GridVertex *outside = P.margin < 0 ? &P : Q.margin < 0 ? &Q
                                                                                       : &R;
                    float nx = -(k1.z - k0.z), nz = k1.x - k0.x;
                    const float len = std::hypot(nx, nz);
                    if (len > 0 && std::isfinite(1 / len)) nx /= len, nz /= len;
                    else nx = nz = 0;
                    if (nx * (outside->x - k0.x) + nz * (outside->z - k0.z) < 0) nx = -nx, nz = -nz;
                    auto depth = [&](const grid::GridVertex &v) {
                        return 52 + 22 * (mesh::fbm(2, in.seed ^ 0xD1u, 0.012f * v.x, 0.012f * v.z) - 0.5f);
                    };
                    const float d0 = depth(k0), d1 = depth(k1);
                    const Vec3 n {nx, 0, nz};
                    const Vec3 a = positionOf(k0), b = positionOf(k1), bl = b - Vec3 {0, d1, 0}, al = a - Vec3 {0, d0, 0};
                    const Vec4 ea {1, k0.y, d0, 0}, eb {1, k1.y, d1, 0};
                    vertices.push_back({a, n, lastColour, ea});
                    vertices.push_back({b, n, lastColour, eb});
                    vertices.push_back({bl, n, lastColour, eb});
                    vertices.push_back({a, n, lastColour, ea});
                    vertices.push_back({bl, n, lastColour, eb});
                    vertices.push_back({al, n, lastColour, ea});
                }
            }
        }
    borderSkirts(g, border, corner, c0, r0, columnEnd, rowEnd, textured, vertices);
}

// The scenery's houses of the tile, each behind its source entry even when it is not built.
void houses(const TileJob &job, uint64_t c0, uint64_t r0, TileResult &out) {
    const scenery::Scenery &sc = *job.inputs.scenery;
    const scenery::SceneryData &data = sc.data();
    const scenery::Point off = sc.offset();
    const SceneryBuilders *b = job.builders;
    for (uint32_t i : job.placed->buildingsOf(c0, r0)) {
        out.sources.push_back({uint32_t(out.vertices.size()), 1});
        const scenery::Building &h = data.buildings[i];
        const std::array<uint8_t, 2> flags = job.placed->budget.buildings[i];
        bool footing = true;
        for (const scenery::Point &p : h.footprint) {
            const surface::Sample s = surface::surfaceAt(job.grid, p[0] + off[0], p[1] + off[1]);
            if (!s.found || !(s.margin > 1.0f) || !(s.routeDistance > 4.6f)) {
                footing = false;
                break;
            }
        }
        if (!footing || !b || !b->standing) continue;
        std::optional<std::array<float, 2>> shift = std::array<float, 2> {0, 0};
        if (b->clearOfRoad) shift = b->clearOfRoad(h, off, job.grid);
        if (!shift) continue;
        const auto [dx, dz] = *shift;
        scenery::Building moved;
        if (dx != 0 || dz != 0) {
            moved = h;
            for (scenery::Point &p : moved.footprint) p[0] += dx, p[1] += dz;
            for (scenery::Wing &w : moved.wings) w.shape[0] += dx, w.shape[1] += dz;
            moved.centre[0] += dx, moved.centre[1] += dz;
        }
        const scenery::Building &placed = dx != 0 || dz != 0 ? moved : h;
        b->standing(placed, sc, job.grid, job.heightField, job.inputs.look, flags[0], flags[1], out.vertices, dx, dz, out.glows);
        if (job.farHouses && b->standingFar)
            b->standingFar(placed, sc, job.grid, job.heightField, job.inputs.look, flags[0], flags[1], out.farHouses,
                           dx, dz);
    }
}

// Whether the furniture's keep-out grid claims the foot or the crown of a tree.
bool keptOut(const TileJob &job, const real::Crown &c) {
    if (!job.keepOut || job.keepOut->empty()) return false;
    const float rh = 1 / c.shade.inverseAxes.x, rv = 1 / c.shade.inverseAxes.y;
    return job.keepOut->hits(c.centre.x, c.centre.z, 0.5f, -3.4028235e38f, 3.4028235e38f) ||
           job.keepOut->hits(c.centre.x, c.centre.z, 0.75f * rh / 0.8f, c.centre.y - rv / 0.8f, c.centre.y + rv / 0.8f);
}

// The scenery's trees of the tile, then the forest fill's.
void trees(const TileJob &job, uint64_t c0, uint64_t r0, TileResult &out) {
    const scenery::Scenery &sc = *job.inputs.scenery;
    const scenery::SceneryData &data = sc.data();
    const real::Placed &placed = *job.placed;
    const SceneryBuilders *b = job.builders;
    std::vector<tree_light::Shade> shades;
    for (uint32_t i : placed.treesOf(c0, r0)) {
        const real::Crown &crown = placed.crowns[i];
        if (crown.present && keptOut(job, crown)) continue;
        out.sources.push_back({uint32_t(out.vertices.size()), uint8_t(data.trees[i].kind == 2 ? 3 : 2)});
        shades.clear();
        if (crown.present) {
            const int32_t cx = real::Placed::cellOf(crown.centre.x), cz = real::Placed::cellOf(crown.centre.z);
            for (int64_t r = int64_t(cz) - 1; r <= int64_t(cz) + 1; ++r)
                for (int64_t c = int64_t(cx) - 1; c <= int64_t(cx) + 1; ++c)
                    for (uint32_t k : placed.crownCell(int32_t(c), int32_t(r))) {
                        if (k == i) continue;
                        const real::Crown &o = placed.crowns.at(k);
                        if (o.present && length(o.centre - crown.centre) < 24) shades.push_back(o.shade);
                    }
        }
        const size_t first = out.vertices.size();
        if (b && b->tree)
            b->tree(data.trees[i], sc, job.grid, job.heightField, job.inputs.look, shades, placed.budget.trees[i],
                    out.vertices, out.trees);
        clearance::trim(out.vertices, first, job.grid.roadLines);
    }
    const scenery::Point off = sc.offset();
    for (uint32_t m : placed.fillTreesOf(c0, r0)) {
        const scenery::Tree &t = placed.fillTrees[m];
        if (b && b->crownShade)
            if (auto crown = b->crownShade(t, sc, job.grid, job.inputs.seed, job.inputs.dense); crown && crown->present && keptOut(job, *crown))
                continue;
        shades.clear();
        placed.crownsNear(t.position[0] + off[0], t.position[1] + off[1],
                          [&](uint32_t, const real::Crown &c) { shades.push_back(c.shade); });
        out.sources.push_back({uint32_t(out.vertices.size()), 4});
        const size_t first = out.vertices.size();
        if (b && b->tree) b->tree(t, sc, job.grid, job.heightField, job.inputs.look, shades, 5, out.vertices, out.trees);
        clearance::trim(out.vertices, first, job.grid.roadLines);
    }
}

} // namespace

TileResult groundTile(const TileJob &job, uint64_t c0, uint64_t r0) {
    TileResult out;
    out.sources.push_back({0, 0});
    const grid::Grid &g = job.grid;
    const assembly::Inputs &in = job.inputs;
    std::vector<mesh::Vertex> none;
    groundSurface(job, c0, r0, 1, out.vertices, none);
    if (in.scenery && job.placed) {
        houses(job, c0, r0, out);
        if (job.vegetation) trees(job, c0, r0, out);
        out.sources.push_back({uint32_t(out.vertices.size()), 5});
        if (in.look.num(look::Key::plant_density) > 0) plants::plant(g, in, c0, r0, out.vertices);
    }
    // Without scenery the procedural woods stand here.
    out.sources.push_back({uint32_t(out.vertices.size()), 2});
    if (job.vegetation && !in.scenery) woods::plant(g, job.heightField, in, c0, r0, out.vertices);
    for (const cabins::Cabin &cabin : in.cabins) {
        if (cabin.column < c0 || cabin.column >= c0 + 24 || cabin.row < r0 || cabin.row >= r0 + 24) continue;
        out.sources.push_back({uint32_t(out.vertices.size()), 16});
        cabins::build(cabin, in.look, out.vertices, out.glows);
    }
    return out;
}

CoarseTile coarseGroundTile(const TileJob &job, uint64_t c0, uint64_t r0, uint64_t stride) {
    CoarseTile out;
    groundSurface(job, c0, r0, std::max<uint64_t>(stride, 1), out.vertices, out.deepCurtain);
    if (job.vegetation && !job.inputs.scenery) woods::plant(job.grid, job.heightField, job.inputs, c0, r0, out.vertices, true);
    return out;
}

} // namespace vw::terrain
