#pragma once
// The placement index of a course with scenery: its trees and buildings sorted into the ground
// tiles that build them, one crown per scenery tree on a 24 m grid, the triangle budget and, in a
// dense scene, the forest fill along the roads. Built once, read by every tile worker.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "course/Scenery.h"
#include "terrain/Budget.h"
#include "terrain/SceneryBuilders.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::real {

class Placed {
public:
    static Placed create(const scenery::Scenery &scenery, const grid::Grid &grid, budget::Budget budget, uint32_t seed,
                         const SceneryBuilders &builders);

    std::vector<Crown> crowns; // one per scenery tree
    budget::Budget budget;
    std::vector<scenery::Tree> fillTrees; // scenery coordinates

    // The indices of the scenery trees, buildings and fill trees of tile (c0, r0), in order.
    const std::vector<uint32_t> &treesOf(uint64_t c0, uint64_t r0) const { return lookUp(treeTiles_, c0, r0); }
    const std::vector<uint32_t> &buildingsOf(uint64_t c0, uint64_t r0) const { return lookUp(buildingTiles_, c0, r0); }
    const std::vector<uint32_t> &fillTreesOf(uint64_t c0, uint64_t r0) const { return lookUp(fillTiles_, c0, r0); }
    // The present crowns listed in 24 m crown cell (column, row).
    const std::vector<uint32_t> &crownCell(int32_t column, int32_t row) const;

    // fn(index, crown) for every present crown of the 3 × 3 crown cells around (x, z) lying
    // less than 24 m from it horizontally, rows outer, columns inner, each cell in order.
    template <class Fn> void crownsNear(float x, float z, Fn &&fn) const {
        const int32_t cx = cellOf(x), cz = cellOf(z);
        for (int64_t r = int64_t(cz) - 1; r <= int64_t(cz) + 1; ++r)
            for (int64_t c = int64_t(cx) - 1; c <= int64_t(cx) + 1; ++c)
                for (uint32_t k : crownCell(int32_t(c), int32_t(r))) {
                    const Crown &crown = crowns.at(k);
                    const float dx = crown.centre.x - x, dz = crown.centre.z - z;
                    if (crown.present && dx * dx + dz * dz < 576.0f) fn(k, crown);
                }
    }
    // Whether no crown near (x, z) lies closer than `radius` to it.
    bool clear(float x, float z, float radius) const;

    static int32_t cellOf(float v);
    // The tile key (c0, r0) of world (x, z), or false when it lies in no cell of the grid.
    static bool tileKeyOf(const grid::Grid &grid, float x, float z, uint64_t *c0, uint64_t *r0);

private:
    using Map = std::unordered_map<uint64_t, std::vector<uint32_t>>;
    static const std::vector<uint32_t> &lookUp(const Map &m, uint64_t c0, uint64_t r0);

    Map treeTiles_, buildingTiles_, fillTiles_, crownGrid_;
};

} // namespace vw::terrain::real

namespace vw::terrain::forest {

// The fill trees of a dense scene (scenery coordinates): tall trees deeper in forest land 11 to
// 52 m from the road, low growth at forest edges 6.3 to 15 m from it, clear of the scenery's
// crowns. Reads the index's crowns and crown grid only.
std::vector<scenery::Tree> fill(const real::Placed &index, const scenery::Scenery &scenery, const grid::Grid &grid,
                                uint32_t seed);

} // namespace vw::terrain::forest
