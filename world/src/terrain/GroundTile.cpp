#include "terrain/GroundTile.h"

#include <algorithm>
#include <cmath>

#include "buildings/HouseRecord.h"
#include "buildings/StandingHouses.h"
#include "terrain/Cabins.h"
#include "terrain/ProceduralTrees.h"
#include "terrain/TerrainColor.h"
#include "terrain/base/MeshPrimitives.h"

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

// The tile's ground surface on cells of `stride` grid cells, clipped to the band, with its curtain
// or skirt: stride 1 is the ground itself, a larger one its coarse stand-in for the distance.
void groundSurface(const TileJob &job, uint64_t c0, uint64_t r0, uint64_t stride, std::vector<mesh::Vertex> &vertices) {
    const grid::Grid &g = job.grid;
    const assembly::Inputs &in = job.inputs;
    const float e = in.exaggeration;
    // The scenery format carries no stored ground image, street mode or shadow flag, so no course
    // has a painted cover atlas yet and no face is marked as textured.
    const float textured = 0;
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
    for (uint64_t r = r0; r < rowEnd; r += stride)
        for (uint64_t c = c0; c < columnEnd; c += stride) {
            const uint64_t c1 = std::min(c + stride, columnEnd), r1 = std::min(r + stride, rowEnd);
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
                Vec3 lastColour {0, 0, 0};
                for (size_t k = 1; k + 1 < cl.polygon.size(); ++k) {
                    const grid::GridVertex *f[3] = {&cl.polygon[0], &cl.polygon[k], &cl.polygon[k + 1]};
                    const Vec3 face = stride == 1 ? upward(mesh::faceNormal(positionOf(*f[0]), positionOf(*f[1]), positionOf(*f[2])))
                                                  : groundFace;
                    float H = 0, d = 0, mx = 0, mz = 0;
                    for (const auto *v : f) H += v->y - v->road, d += v->routeDistance, mx += v->x, mz += v->z;
                    H /= 3, d /= 3, mx /= 3, mz /= 3;
                    if (in.farField) H = std::min(H, 40 * e);
                    const Vec3 colour = surface::terrainColor(in, H, face.y, d, mx, mz);
                    lastColour = colour;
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
                    const Vec3 a = positionOf(k0), b = positionOf(k1), bl = b - Vec3 {0, 2.5f, 0}, al = a - Vec3 {0, 2.5f, 0};
                    const Vec4 ea {0, 1 - k0.light, 0, textured}, eb {0, 1 - k1.light, 0, textured};
                    vertices.push_back({a, n, lastColour, ea});
                    vertices.push_back({b, n, lastColour, eb});
                    vertices.push_back({bl, n, lastColour, eb});
                    vertices.push_back({a, n, lastColour, ea});
                    vertices.push_back({bl, n, lastColour, eb});
                    vertices.push_back({al, n, lastColour, ea});
                } else {
                    // Outwards: towards the first corner beyond the band.
                    const grid::GridVertex *outside = P.margin < 0 ? &P : Q.margin < 0 ? &Q : &R;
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
}

// The scenery's buildings whose centre lies in the tile, in scenery order: each on its footing,
// moved clear of the roads or dropped, then built.
void standingHouses(const TileJob &job, uint64_t c0, uint64_t r0, TileResult &out) {
    const assembly::Inputs &in = job.inputs;
    houses::Site site;
    site.scenery = &in.scenery->data();
    site.offset = in.scenery->offset();
    site.grid = &job.grid;
    site.heightField = &job.heightField;
    site.roads = job.roads;
    site.look = &in.look;
    site.seed = in.seed;
    site.dusk = in.dark & 1;
    const float x0 = job.grid.origin[0] + 9.0f * float(c0), z0 = job.grid.origin[1] + 9.0f * float(r0);
    for (const scenery::Building &b : site.scenery->buildings) {
        const float x = b.centre[0] + site.offset[0], z = b.centre[1] + site.offset[1];
        if (!(x >= x0 && x < x0 + 216 && z >= z0 && z < z0 + 216)) continue;
        if (!houses::onFooting(b, site)) continue;
        const auto move = houses::clearOfRoad(b, site.offset[0], site.offset[1], *job.roads);
        if (!move) continue;
        out.sources.push_back({uint32_t(out.vertices.size()), 1});
        const auto [dx, dz] = *move;
        // Every house may show its facade and details until a triangle budget says otherwise.
        if (dx == 0 && dz == 0) houses::standing(b, site, true, true, out.vertices, 0, 0, out.glows);
        else houses::standing(houses::moved(b, dx, dz), site, true, true, out.vertices, dx, dz, out.glows);
    }
}

} // namespace

TileResult groundTile(const TileJob &job, uint64_t c0, uint64_t r0) {
    TileResult out;
    out.sources.push_back({0, 0});
    const grid::Grid &g = job.grid;
    const assembly::Inputs &in = job.inputs;
    groundSurface(job, c0, r0, 1, out.vertices);
    // Houses, scenery trees and plants come with the scenery's placement; without scenery the
    // procedural woods stand here.
    out.sources.push_back({uint32_t(out.vertices.size()), 2});
    if (job.vegetation && !in.scenery) woods::plant(g, job.heightField, in, c0, r0, out.vertices);
    if (in.scenery && job.roads) standingHouses(job, c0, r0, out);
    for (const cabins::Cabin &cabin : in.cabins) {
        if (cabin.column < c0 || cabin.column >= c0 + 24 || cabin.row < r0 || cabin.row >= r0 + 24) continue;
        out.sources.push_back({uint32_t(out.vertices.size()), 16});
        cabins::build(cabin, in.look, out.vertices, out.glows);
    }
    return out;
}

std::vector<mesh::Vertex> coarseGroundTile(const TileJob &job, uint64_t c0, uint64_t r0, uint64_t stride) {
    std::vector<mesh::Vertex> vertices;
    groundSurface(job, c0, r0, std::max<uint64_t>(stride, 1), vertices);
    if (job.vegetation && !job.inputs.scenery) woods::plant(job.grid, job.heightField, job.inputs, c0, r0, vertices, true);
    return vertices;
}

} // namespace vw::terrain
