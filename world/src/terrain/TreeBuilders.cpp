/*
 * Connects the terrain build's two tree hooks to the vegetation builders. Both hooks hand those
 * builders a view of the grid made by treeGround, with the rings taken from one shared list; the
 * crown hook passes no height field, the tree hook does. Built geometry goes straight into the
 * caller's vertices, while model trees are collected in a separate list first and copied on from
 * there.
 */
#include "terrain/TreeBuilders.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/base/Look.h"
#include "terrain/base/SurfaceSample.h"
#include "trees/TreeAsset.h"
#include "trees/TreePlacement.h"

namespace vw::terrain {

// The result keeps pointers to the grid and the field, so both must outlive it; the rings it owns.
// The field may be null.
vegetation_trees::TreeGround treeGround(const grid::Grid &grid, const heightfield::Heightfield *field,
                                        std::vector<scenery::Ring> rings) {
    vegetation_trees::TreeGround g;
    const grid::Grid *at = &grid;
    g.surfaceAt = [at](float x, float z) { return surface::surfaceAt(*at, x, z); };
    g.nearest = [at](float x, float z, bool withRings) -> std::optional<vegetation_trees::RoadHit> {
        const auto hit = at->roadLines.nearestOf(x, z, withRings);
        if (!hit) return std::nullopt;
        return vegetation_trees::RoadHit {hit->distance, hit->along, hit->point.x, hit->point.z, hit->dir.x, hit->dir.z};
    };
    g.heightfield = field;
    g.rings = std::move(rings);
    return g;
}

void addTreeBuilders(SceneryBuilders &builders, const scenery::Scenery &scenery, uint32_t seed, bool dense) {
    // One list of rings for every call, in world coordinates.
    auto rings = std::make_shared<const std::vector<scenery::Ring>>(scenery.rings());
    // Only an empty hook is filled, so a builder set by the caller stays. The lambda holds the
    // shared pointer by value, which keeps the rings alive after this function returns.
    if (!builders.crownShade)
        builders.crownShade = [rings](const scenery::Tree &t, const scenery::Scenery &sc, const grid::Grid &g,
                                      uint32_t worldSeed, bool denseScene) {
            std::optional<real::Crown> crown;
            const auto shade = vegetation_trees::crownShade(t, sc.data(), sc.offset(), treeGround(g, nullptr, *rings),
                                                            worldSeed, denseScene);
            if (shade) crown = real::Crown {true, shade->centre, *shade};
            return crown;
        };
    if (!builders.tree)
        builders.tree = [rings, seed, dense](const scenery::Tree &t, const scenery::Scenery &sc, const grid::Grid &g,
                                             const heightfield::Heightfield &field, const look::Look &look,
                                             const std::vector<tree_light::Shade> &shades, uint8_t level,
                                             std::vector<mesh::Vertex> &vertices, std::vector<tree_asset::PlacedTree> &placed) {
            // Seed and density come from the capture here, while the crown hook is given them by
            // its caller.
            vegetation_trees::TreeSettings settings;
            settings.sunAzimuthDeg = look.num(look::Key::sun_azimuth_deg);
            settings.sunElevationDeg = look.num(look::Key::sun_elevation_deg);
            settings.seed = seed;
            settings.dense = dense;
            // The builder leaves a model tree in this worker's list: move it to the tile's.
            std::vector<tree_asset::PlacedTree> &mine = tree_asset::placed();
            // Clearing first keeps anything left by an earlier call out of this tile.
            mine.clear();
            vegetation_trees::tree(t, sc.data(), sc.offset(), treeGround(g, &field, *rings), settings, shades, level, vertices);
            placed.insert(placed.end(), mine.begin(), mine.end());
            mine.clear();
        };
}

} // namespace vw::terrain
