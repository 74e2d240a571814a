/*
 * Sorts tree, building and fill positions into lists keyed by ground tile, keeps a second hash
 * grid of crown centres, and grows the extra trees by querying that grid. The lists hold indices,
 * which stay ascending because items are added in index order. Creation has a fixed order: crowns
 * first, then their grid, then the fill, which asks the half-built index for neighbouring crowns,
 * and last the fill's own tile lists. Scenery positions gain the scenery offset to become world
 * coordinates; fill trees are stored with it taken off again.
 */
#include "terrain/Placed.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "terrain/RealColors.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"
#include "trees/ForestWalk.h"

namespace vw::terrain::real {
namespace {

uint64_t packed(uint64_t a, uint64_t b) { return (a << 32) | (b & 0xFFFFFFFFu); }
// A negative cell wraps to its own 32-bit value, so (-1, 0) gives 0xFFFFFFFF00000000 and no two
// cells share a key.
uint64_t cellKey(int32_t c, int32_t r) { return packed(uint32_t(c), uint32_t(r)); }

} // namespace

int32_t Placed::cellOf(float v) {
    const float f = std::floor(v / 24.0f);
    if (std::isnan(f)) return 0;
    // The upper bound is the largest float below 2^31; 2147483647 would round up to 2^31, which
    // int32_t cannot hold.
    return int32_t(std::clamp(f, -2147483648.0f, 2147483520.0f));
}

bool Placed::tileKeyOf(const grid::Grid &g, float x, float z, uint64_t *c0, uint64_t *r0) {
    const float fc = std::floor((x - g.origin[0]) / 9.0f), fr = std::floor((z - g.origin[1]) / 9.0f);
    // Written as negations so that NaN is rejected too, and done in float so that nothing negative
    // or huge reaches the unsigned cast. Cells number one less than vertices: with 30 columns,
    // cell 28 is the last. On false, the outputs stay untouched.
    if (!(fc >= 0) || !(fr >= 0) || !(fc < float(g.columns()) - 1) || !(fr < float(g.rows()) - 1)) return false;
    const uint64_t c = uint64_t(fc), r = uint64_t(fr);
    if (c + 1 >= g.columns() || r + 1 >= g.rows()) return false;
    *c0 = c - c % 24, *r0 = r - r % 24;
    return true;
}

const std::vector<uint32_t> &Placed::lookUp(const Map &m, uint64_t c0, uint64_t r0) {
    static const std::vector<uint32_t> none;
    auto it = m.find(packed(c0, r0));
    return it == m.end() ? none : it->second;
}

const std::vector<uint32_t> &Placed::crownCell(int32_t column, int32_t row) const {
    static const std::vector<uint32_t> none;
    auto it = crownGrid_.find(cellKey(column, row));
    return it == crownGrid_.end() ? none : it->second;
}

// Distances run to the crown's centre, not its rim, and a crown exactly `radius` away does not
// block. The search ends at 24 m, so a larger radius finds nothing more.
bool Placed::clear(float x, float z, float radius) const {
    bool free = true;
    crownsNear(x, z, [&](uint32_t, const Crown &c) {
        if (std::hypot(c.centre.x - x, c.centre.z - z) < radius) free = false;
    });
    return free;
}

Placed Placed::create(const scenery::Scenery &scenery, const grid::Grid &g, budget::Budget budget, uint32_t seed,
                      const SceneryBuilders &builders) {
    Placed p;
    const scenery::SceneryData &data = scenery.data();
    const scenery::Point off = scenery.offset();
    auto index = [&](Map &m, float x, float z, uint32_t i) {
        uint64_t c0, r0;
        if (tileKeyOf(g, x, z, &c0, &r0)) m[packed(c0, r0)].push_back(i);
    };
    for (uint32_t i = 0; i < data.trees.size(); ++i)
        index(p.treeTiles_, data.trees[i].position[0] + off[0], data.trees[i].position[1] + off[1], i);
    for (uint32_t j = 0; j < data.buildings.size(); ++j)
        index(p.buildingTiles_, data.buildings[j].centre[0] + off[0], data.buildings[j].centre[1] + off[1], j);
    p.crowns.resize(data.trees.size());
    // Without a builder, or where it returns nothing, the tree keeps a default record. Crown i
    // must stay tree i, because fill() uses crown indices to look up scenery trees.
    if (builders.crownShade)
        for (size_t i = 0; i < data.trees.size(); ++i)
            if (auto c = builders.crownShade(data.trees[i], scenery, g, seed, budget.dense)) p.crowns[i] = *c;
    // Keyed by the crown's centre and not limited to the ground grid, so a tree outside every tile
    // can still keep fill trees away.
    for (uint32_t k = 0; k < p.crowns.size(); ++k)
        if (p.crowns[k].present) p.crownGrid_[cellKey(cellOf(p.crowns[k].centre.x), cellOf(p.crowns[k].centre.z))].push_back(k);
    p.budget = std::move(budget);
    // Needs the finished crown grid. Fill trees get no crowns, so they do not hold each other off.
    if (p.budget.dense) p.fillTrees = forest::fill(p, scenery, g, seed);
    for (uint32_t m = 0; m < p.fillTrees.size(); ++m)
        index(p.fillTiles_, p.fillTrees[m].position[0] + off[0], p.fillTrees[m].position[1] + off[1], m);
    return p;
}

} // namespace vw::terrain::real

namespace vw::terrain::forest {

std::vector<scenery::Tree> fill(const real::Placed &index, const scenery::Scenery &scenery, const grid::Grid &g,
                                uint32_t seed) {
    std::vector<scenery::Tree> out;
    const scenery::SceneryData &data = scenery.data();
    const scenery::Point off = scenery.offset();
    auto classOf = [&](float x, float z) { return real::classAt(data, x - off[0], z - off[1]).value_or(0); };
    const heightfield::Tiles &t = g.tiles;
    const std::vector<std::pair<float, float>> corners =
        tileCorners(uint32_t(t.width), uint32_t(t.height), g.origin[0], g.origin[1], t.tileIndex, uint32_t(t.tilesAcross));
    struct Layer {
        float s;
        uint32_t salt;
    };
    for (const Layer layer : {Layer {9.0f, 15}, Layer {4.5f, 181}}) {
        const float s = layer.s;
        // The salt sits above the low eight bits, leaving those for the small numbers XORed in
        // below, which give each property its own random stream.
        const uint32_t b = seed ^ (layer.salt * 256u);
        for (const auto &[x0, z0] : corners) {
            // Lattice points count from the world origin in half-open ranges, so tiles meeting at
            // a border do not share one: at 9 m spacing, x0 = 0 takes 0 to 23 and x0 = 216 starts
            // at 24.
            const int32_t j0 = int32_t(std::ceil(z0 / s)), j1 = int32_t(std::ceil((z0 + 216) / s));
            const int32_t i0 = int32_t(std::ceil(x0 / s)), i1 = int32_t(std::ceil((x0 + 216) / s));
            for (int32_t j = j0; j < j1; ++j)
                for (int32_t i = i0; i < i1; ++i) {
                    const float px = (float(i) + mesh::hash01(b ^ 1u, i, j) - 0.5f) * s;
                    const float pz = (float(j) + mesh::hash01(b ^ 2u, i, j) - 0.5f) * s;
                    const surface::Sample S = surface::surfaceAt(g, px, pz);
                    if (!S.found) continue;
                    const auto hit = g.roadLines.nearestOf(px, pz, true);
                    // With no road line found, the distance is at least 24 m. That rules out the
                    // low layer, which ends at 15 m, while the tall layer can still grow.
                    const float d = hit ? hit->distance : std::max(S.routeDistance, 24.0f);
                    if (S.margin < 4.0f) continue;
                    if (layer.s == 9.0f) {
                        if (!(S.slope <= 1.0f) || d < 11 || d > 52) continue;
                        if (classOf(px, pz) != 8) continue;
                        if (!index.clear(px, pz, 4.5f)) continue;
                        // Neighbours set the mix and mean size; kind 2 is left out. One of kind 1
                        // among four gives a share of 0.25. With no neighbours the defaults apply,
                        // and a mean height of 20 yields 16 to 23.
                        float n = 0, k = 0, H = 0, R = 0;
                        index.crownsNear(px, pz, [&](uint32_t m, const real::Crown &) {
                            const scenery::Tree &near = data.trees[m];
                            if (near.kind == 2) return;
                            n += 1, k += near.kind == 1, H += near.height, R += near.crownRadius;
                        });
                        const float share = n > 0 ? k / n : 0.4f;
                        const float meanH = n > 0 ? H / n : 20.0f, meanR = n > 0 ? R / n : 3.2f;
                        const uint8_t kind = mesh::hash01(b ^ 3u, i, j) < share ? 1 : 0;
                        const float first = std::max((0.8f + 0.35f * mesh::hash01(b ^ 4u, i, j)) * meanH, 6.0f);
                        const float second = (0.75f + 0.4f * mesh::hash01(b ^ 5u, i, j)) * meanR;
                        out.push_back({{px - off[0], pz - off[1]}, first, second, kind});
                    } else {
                        if (!(S.slope <= 0.45f)) continue;
                        float qx = px, qz = pz;
                        // Probes 8 m further from the road, so a point just outside the forest
                        // still counts as its edge. A point exactly on the line has no direction
                        // and is probed in place.
                        if (hit) {
                            const float ux = px - hit->point.x, uz = pz - hit->point.z;
                            const float len = std::hypot(ux, uz);
                            if (len > 0) qx = px + 8 * ux / len, qz = pz + 8 * uz / len;
                        }
                        if (classOf(px, pz) != 8 && classOf(qx, qz) != 8) continue;
                        if (d < 6.3f || d > 15) continue;
                        if (mesh::hash01(b ^ 3u, i, j) > 0.45f) continue;
                        if (!index.clear(px, pz, 2.0f)) continue;
                        const float a = 0.6f + 0.6f * mesh::hash01(b ^ 5u, i, j);
                        // Measures the largest drop to the ground 1.6 crown radii away on four
                        // sides; higher ground counts as zero.
                        float rise = 0;
                        for (const auto &[dx, dz] : {std::pair {1.6f * a, 0.0f}, std::pair {-1.6f * a, 0.0f},
                                                     std::pair {0.0f, 1.6f * a}, std::pair {0.0f, -1.6f * a}}) {
                            const surface::Sample n = surface::surfaceAt(g, px + dx, pz + dz);
                            if (n.found) rise = std::max(rise, S.y - n.y);
                        }
                        if (rise > 0.3f) continue;
                        out.push_back({{px - off[0], pz - off[1]}, 0.8f + mesh::hash01(b ^ 4u, i, j), a, 2});
                    }
                }
        }
    }
    return out;
}

} // namespace vw::terrain::forest
