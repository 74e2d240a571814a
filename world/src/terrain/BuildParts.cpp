#include "terrain/BuildParts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "buildings/StandingHouses.h"
#include "core/base/Env.h"
#include "core/base/PageVector.h"
#include "furniture/Furniture.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/Budget.h"
#include "terrain/Cabins.h"
#include "terrain/CoverTint.h"
#include "terrain/Extras.h"
#include "terrain/GroundCoverMap.h"
#include "terrain/GroundTile.h"
#include "terrain/Hairpins.h"
#include "terrain/KeepClear.h"
#include "terrain/Placed.h"
#include "terrain/RealColors.h"
#include "terrain/RouteRoadLines.h"
#include "terrain/SceneryEdges.h"
#include "terrain/SceneryRoads.h"
#include "terrain/Settling.h"
#include "terrain/Verges.h"
#include "terrain/StoredGroundImage.h"
#include "terrain/SurfaceGrid.h"
#include "terrain/TreeBuilders.h"
#include "terrain/base/ParallelMap.h"
#include "terrain/far/RimBlend.h"
#include "trees/TreeAsset.h"

namespace vw::terrain {
namespace {

constexpr float kFloatMax = 3.4028235e38f;

// The height field of the settled grid: its layout, the heights inside the ground margin, the
// default 104 m below the lowest of them, the ceiling and the sun.
heightfield::Heightfield heightFieldOf(const grid::Grid &g, const Params &params) {
    heightfield::Heightfield h;
    h.tiles = g.tiles;
    h.originX = g.origin[0];
    h.originZ = g.origin[1];
    float lowest = kFloatMax;
    g.tiles.cells([&](uint64_t, uint64_t, uint64_t e) {
        if (g.vertices[e].margin >= 0) lowest = std::min(lowest, g.vertices[e].y);
    });
    h.defaultHeight = lowest == kFloatMax ? kFloatMax : lowest - 104.0f;
    h.values.assign(g.tiles.storedVertices, h.defaultHeight);
    g.tiles.cells([&](uint64_t, uint64_t, uint64_t e) {
        if (g.vertices[e].margin >= 0) h.values[e] = g.vertices[e].y;
    });
    h.ceiling = -kFloatMax;
    for (float v : h.values) h.ceiling = std::max(h.ceiling, v);
    const float a = params.look.num(look::Key::sun_azimuth_deg) * 0.017453292f;
    const float e = params.look.num(look::Key::sun_elevation_deg) * 0.017453292f;
    h.sunDirection = {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
    h.realGround = ground_map::painted(params.scenery) ? 1 : 0;
    return h;
}

// Valley occlusion and sun visibility of every stored vertex within 18 m outside the ground.
void groundLight(grid::Grid &g, const heightfield::Heightfield &h, unsigned processors) {
    const Vec3 sun = h.sunDirection;
    const float horizontal = std::hypot(sun.x, sun.z);
    const float ux = sun.x / horizontal, uz = sun.z / horizontal, q = sun.y / horizontal;
    const int64_t width = int64_t(g.tiles.width), height = int64_t(g.tiles.height);
    auto valueAt = [&](int64_t c, int64_t r) {
        uint64_t e;
        c = std::clamp<int64_t>(c, 0, width - 1);
        r = std::clamp<int64_t>(r, 0, height - 1);
        return h.tiles.entryOf(uint64_t(c), uint64_t(r), &e) ? h.values[e] : h.defaultHeight;
    };
    static constexpr int kOffsets[8][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
    // Each vertex reads only the finished height field, so the tiles go to the workers.
    const std::vector<size_t> stored = g.tiles.stored();
    auto light = [&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        if (!(v.margin >= -18.0f)) return;
        const float y = v.y;
        float sum = 0;
        for (const auto &o : kOffsets) sum += std::max(valueAt(int64_t(c) + o[0], int64_t(r) + o[1]), y - 20.0f);
        const float m = sum / 8.0f;
        v.occlusion = 0.75f * smoothstep01(std::clamp((m - y - 0.5f) / 8.5f, 0.0f, 1.0f));
        float seen = 1;
        bool dark = false;
        for (float s = 14.4f; s < 1500.0f; s = 1.1f * s + 1.0f) {
            const float ray = y + 1.2f + q * s;
            if (h.ceiling < ray) break;
            const float t = h.sample(v.x + s * ux, v.z + s * uz);
            seen = std::min(seen, (ray - t) / (0.05f * s));
            if (seen <= 0) {
                dark = true;
                break;
            }
        }
        v.light = dark ? 0.0f : smoothstep01(std::min(seen, 1.0f));
    };
    parallel::map(
        stored, [&](size_t k) {
            const uint64_t tc = k % g.tiles.tilesAcross, tr = k / g.tiles.tilesAcross;
            const uint64_t first = uint64_t(g.tiles.tileIndex[k]) * heightfield::kTileVertices;
            for (uint32_t i = 0; i < heightfield::kTileVertices; ++i) {
                const uint64_t c = 24 * tc + i % 24, r = 24 * tr + i / 24;
                if (c < g.tiles.width && r < g.tiles.height) light(c, r, first + i);
            }
            return 0;
        },
        processors);
}

// The assembly's inputs from the build's settings.
assembly::Inputs assemblyInputs(const Params &params, float exaggeration, bool farField, bool dense) {
    assembly::Inputs inputs;
    inputs.look = params.look;
    inputs.scenery = params.scenery;
    inputs.seed = params.seed;
    inputs.exaggeration = std::max(exaggeration, 0.3f);
    inputs.dark = params.dark & 1;
    inputs.farField = farField ? 1 : 0;
    inputs.dense = dense ? 1 : 0;
    return inputs;
}

// Where a house stands: the scenery it comes from, the ground under it and the roads it keeps
// clear of.
houses::Site houseSite(const scenery::Scenery &sc, const grid::Grid &g, const heightfield::Heightfield &field,
                       const look::Look &look, const RouteRoadLines &roads, const assembly::Inputs &inputs) {
    houses::Site site;
    site.scenery = &sc.data();
    site.offset = sc.offset();
    site.grid = &g;
    site.heightField = &field;
    site.roads = &roads;
    site.look = &look;
    site.seed = inputs.seed;
    site.dusk = inputs.dark & 1;
    return site;
}

// The houses come from the house builders, clear of the course's road lines, unless the caller
// hands in builders of its own. The builders keep `roads` and `inputs`.
SceneryBuilders sceneryBuilders(const Params &params, const RouteRoadLines &roads, const assembly::Inputs &inputs) {
    SceneryBuilders builders = params.builders ? *params.builders : SceneryBuilders {};
    if (!builders.clearOfRoad)
        builders.clearOfRoad = [&roads](const scenery::Building &b, scenery::Point off, const grid::Grid &) {
            return houses::clearOfRoad(b, off[0], off[1], roads);
        };
    if (!builders.standing)
        builders.standing = [&roads, &inputs](const scenery::Building &b, const scenery::Scenery &sc, const grid::Grid &g,
                                              const heightfield::Heightfield &field, const look::Look &look, uint8_t full,
                                              uint8_t details, std::vector<mesh::Vertex> &vertices, float dx, float dz,
                                              std::vector<mesh::Glow> &glows) {
            const houses::Site site = houseSite(sc, g, field, look, roads, inputs);
            houses::standing(b, site, full != 0, details != 0, vertices, dx, dz, glows);
        };
    if (!builders.standingFar)
        builders.standingFar = [&roads, &inputs](const scenery::Building &b, const scenery::Scenery &sc, const grid::Grid &g,
                                                 const heightfield::Heightfield &field, const look::Look &look,
                                                 uint8_t full, uint8_t details, std::vector<mesh::Vertex> &vertices,
                                                 float dx, float dz) {
            const houses::Site site = houseSite(sc, g, field, look, roads, inputs);
            houses::standingFar(b, site, full != 0, details != 0, vertices, dx, dz);
        };
    return builders;
}

// The corners of the ground tiles the height field stores.
std::vector<std::pair<uint64_t, uint64_t>> storedTiles(const heightfield::Tiles &layout) {
    std::vector<std::pair<uint64_t, uint64_t>> tiles;
    for (uint64_t r0 = 0; r0 + 1 < layout.height; r0 += 24)
        for (uint64_t c0 = 0; c0 + 1 < layout.width; c0 += 24)
            if (layout.tileIndex[(r0 / 24) * layout.tilesAcross + c0 / 24] != heightfield::kNotStored) tiles.push_back({c0, r0});
    return tiles;
}

// The built tiles joined to the ground's list, with their trees, grass and glows, and their coarse
// level to the far list; `extraVertices` more are to come after them.
void joinGroundTiles(Parts &parts, std::vector<TileResult> &built, std::vector<CoarseTile> &far, bool coarse,
                     bool withScenery, size_t extraVertices) {
    size_t total = extraVertices;
    for (const TileResult &t : built) total += t.vertices.size();
    parts.vertices.reserve(total);
    // Per tile, the chunks of its full ground and woods when it has a coarse level to switch with.
    std::vector<std::vector<size_t>> nearChunks(coarse ? built.size() : 0);
    for (size_t ti = 0; ti < built.size(); ++ti) {
        TileResult &t = built[ti];
        parts.trees.insert(parts.trees.end(), t.trees.begin(), t.trees.end());
        parts.grass.insert(parts.grass.end(), t.grass.begin(), t.grass.end());
        parts.glows.insert(parts.glows.end(), t.glows.begin(), t.glows.end());
        const size_t b = parts.vertices.size();
        for (const clearance::Source &s : t.sources) parts.sources.push_back({uint32_t(s.firstVertex + b), s.kind});
        parts.vertices.insert(parts.vertices.end(), t.vertices.begin(), t.vertices.end());
        if (coarse && !t.farHouses.empty()) far[ti].vertices.insert(far[ti].vertices.end(), t.farHouses.begin(), t.farHouses.end());
        if (coarse && t.sources.size() > 1) {
            // The full ground and the procedural woods have the coarse level in their place far
            // off, and so have the houses, dear in vertices where a view from above holds a whole
            // village: their far forms join the tile's coarse level, which switches with them. The
            // ground plants have nothing there. Each is its own chunk, drawn near only. Scenery
            // trees and cabins show at any distance, together.
            auto nearOnly = [&](size_t k) {
                const uint8_t kind = t.sources[k].kind;
                return kind == 0 || kind == 1 || kind == 5 || (kind == 2 && !withScenery);
            };
            for (size_t k = 0; k < t.sources.size();) {
                const bool near = nearOnly(k);
                size_t j = k + 1;
                while (!near && j < t.sources.size() && !nearOnly(j)) ++j;
                const size_t first = b + t.sources[k].firstVertex;
                const size_t end = j < t.sources.size() ? b + t.sources[j].firstVertex : parts.vertices.size();
                if (end > first) {
                    if (near) nearChunks[ti].push_back(parts.chunks.size());
                    parts.chunks.push_back(mesh::chunkOf(parts.vertices, first, end));
                    if (near) parts.chunks.back().detail = mesh::kNearDetail;
                }
                k = j;
            }
        } else if (!t.vertices.empty()) {
            parts.chunks.push_back(mesh::chunkOf(parts.vertices, b, parts.vertices.size()));
        }
        t = TileResult {};
        // What the tiles merged so far held goes back as the list grows by it.
        if (ti % 64 == 63) PageAllocator::trimHeap();
    }
    PageAllocator::trimHeap();
    if (coarse) {
        for (size_t ti = 0; ti < far.size(); ++ti) {
            std::vector<mesh::Vertex> &f = far[ti].vertices, &deep = far[ti].deepCurtain;
            if (f.empty()) continue;
            const size_t b = parts.farVertices.size();
            parts.farVertices.insert(parts.farVertices.end(), f.begin(), f.end());
            mesh::Chunk c = mesh::chunkOf(parts.farVertices, b, parts.farVertices.size());
            c.detail = mesh::kFarDetail;
            std::optional<mesh::Chunk> curtain;
            if (!deep.empty()) {
                const size_t d = parts.farVertices.size();
                parts.farVertices.insert(parts.farVertices.end(), deep.begin(), deep.end());
                curtain = mesh::chunkOf(parts.farVertices, d, parts.farVertices.size());
            }
            // One box for both levels, so that exactly one of them shows at any distance.
            auto widen = [&](const mesh::Chunk &n) {
                c.min = {std::min(n.min.x, c.min.x), std::min(n.min.y, c.min.y), std::min(n.min.z, c.min.z)};
                c.max = {std::max(n.max.x, c.max.x), std::max(n.max.y, c.max.y), std::max(n.max.z, c.max.z)};
            };
            for (size_t i : nearChunks[ti]) widen(parts.chunks[i]);
            if (curtain) widen(*curtain);
            for (size_t i : nearChunks[ti]) parts.chunks[i].min = c.min, parts.chunks[i].max = c.max;
            parts.farChunks.push_back(c);
            if (curtain) {
                curtain->min = c.min, curtain->max = c.max;
                curtain->detail = mesh::kFarCurtain;
                parts.farChunks.push_back(*curtain);
            }
            freeList(f);
            freeList(deep);
        }
    }
}

// The box of the chunks, leaving out the maize fields. A near chunk's box is the one it shares with
// its tile's coarse level, whose curtains hang metres deeper: its own vertices count instead, so
// that the course's middle height (and the views aimed at it) is the same with a coarse level as
// without one.
void chunkBox(const Parts &parts, Vec3 &lo, Vec3 &hi) {
    auto kindAt = [&](uint32_t first) {
        auto it = std::upper_bound(parts.sources.begin(), parts.sources.end(), first,
                                   [](uint32_t v, const clearance::Source &s) { return v < s.firstVertex; });
        return it == parts.sources.begin() ? uint8_t(0) : std::prev(it)->kind;
    };
    auto take = [&](Vec3 min, Vec3 max) {
        lo = {std::min(lo.x, min.x), std::min(lo.y, min.y), std::min(lo.z, min.z)};
        hi = {std::max(hi.x, max.x), std::max(hi.y, max.y), std::max(hi.z, max.z)};
    };
    for (const mesh::Chunk &c : parts.chunks) {
        if (kindAt(c.firstVertex) == 6) continue;
        if (c.detail != mesh::kNearDetail) {
            take(c.min, c.max);
            continue;
        }
        const size_t end = std::min(size_t(c.firstVertex) + c.vertexCount, parts.vertices.size());
        for (size_t i = c.firstVertex; i < end; ++i) take(parts.vertices[i].position, parts.vertices[i].position);
    }
}

// The ground cover map: the course's own ground image, or painted over the chunks' box. The
// shadow footprints of casters built above (walls and hedges of the enclosures) go into
// `casters`; the scenery's buildings and trees cast theirs inside the map.
void paintCoverMap(Parts &parts, const Params &params, const assembly::Inputs &inputs, Vec3 lo, Vec3 hi, unsigned processors) {
    std::vector<ground_shadows::Footprint> casters;
    casters.reserve(parts.shadowUprights.size());
    for (const ground_shadows::Upright &u : parts.shadowUprights)
        casters.push_back(ground_shadows::footprintOf(u));
    const auto clock = std::chrono::steady_clock::now();
    if (params.scenery) {
        const scenery::SceneryData &d = params.scenery->data();
        // A broken image is no image: the ground is then painted when the course asks for it.
        if (d.groundImage && ground_map::usable(*d.groundImage))
            parts.coverMap = ground_map::fromImage(*d.groundImage, params.scenery->offset());
        else if (ground_map::painted(params.scenery))
            parts.coverMap = ground_map::coverMap(*params.scenery, parts.grid, inputs, casters, {lo.x, lo.z}, {hi.x, hi.z},
                                                  processors);
    }
    if (env::flag("VW_TEX_TRACE")) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - clock).count();
        std::fprintf(stderr, "ground map: %lld ms\n", static_cast<long long>(std::llround(ms)));
    }
}

// Real normals, smoothed, in place of the grid's.
void smoothNormals(grid::Grid &grid, unsigned processors) {
    for (const auto &[entry, n] : real::smoothNormals(grid, processors)) {
        grid::GridVertex &v = grid.vertices[entry];
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    }
}

// The course furniture and, beside it on a second worker, the far land, which reads only the
// route, the look and the far heights.
void furnitureAndFarMesh(assembly::Furniture &furniture, far::Mesh &farMesh, const route::Route &route, Parts &parts,
                         const assembly::Inputs &inputs, const Params &params, unsigned processors) {
    parallel::map(
        std::vector<int> {0, 1}, [&](int job) {
            if (job == 0) furniture = assembly::furniture(route, parts.grid, inputs, processors);
            else if (parts.farHeights)
                farMesh = far::mesh({route.points, route.isLoop, route.base}, *parts.farHeights, params.look, params.seed,
                                    params.farGrain);
            return 0;
        },
        processors);
}

} // namespace

// The ground tiles of a job on the workers, in tile order.
std::vector<TileResult> groundTiles(const TileJob &job, const std::vector<std::pair<uint64_t, uint64_t>> &tiles,
                                    unsigned processors) {
    return parallel::map(
        tiles, [&](const std::pair<uint64_t, uint64_t> &t) {
            return groundTile(job, t.first, t.second);
        },
        processors);
}

// The same tiles' coarse level, a cell for every `stride` of the full ground's.
std::vector<CoarseTile> coarseGroundTiles(const TileJob &job, const std::vector<std::pair<uint64_t, uint64_t>> &tiles,
                                          uint8_t stride, unsigned processors) {
    return parallel::map(
        tiles, [&](const std::pair<uint64_t, uint64_t> &t) {
            return coarseGroundTile(job, t.first, t.second, stride);
        },
        processors);
}

Parts buildParts(const route::Route &route, const Params &params, const farfield::FarField *farField,
                 unsigned processors) {
    Parts parts;
    auto lastLap = std::chrono::steady_clock::now();
    auto lap = [&](const char *stage) {
        if (!params.stageTimes) return;
        const auto now = std::chrono::steady_clock::now();
        params.stageTimes->push_back({stage, std::chrono::duration<double, std::milli>(now - lastLap).count()});
        lastLap = now;
    };
    const float exaggeration = params.exaggeration > 0 ? params.exaggeration : 1.0f;
    const surface_grid::RouteShape shape {route.points, route.isLoop};

    // 1. Raster layout; 4. vertex positions and route proximity; 5. hairpins; 6. ground heights.
    parts.grid = surface_grid::layout(shape, params.seed, exaggeration);
    // 2. Road lines: the route, and the roundabout rings of the scenery.
    std::vector<route::Ring> rings;
    if (params.scenery)
        for (const scenery::Ring &r : params.scenery->rings()) rings.push_back({r.centre[0], r.centre[1], r.radius});
    parts.grid.roadLines = road_lines::RoadLines::build(route.points, route.distances, route.isLoop, rings);
    lap("layout and road lines");
    surface_grid::Working work = surface_grid::positions(parts.grid);
    lap("positions");
    surface_grid::proximity(parts.grid, shape, params.scenery, work, processors);
    lap("proximity");
    parts.hairpinCount = hairpins::blend(parts.grid, shape, {route.distances, route.length}, work, processors);
    lap("hairpins");
    surface_grid::enclosure(parts.grid, shape, work);
    surface_grid::groundHeights(parts.grid, work, params.scenery, processors);
    lap("ground heights");

    // 7. With a far field: the blend field that meets the far land to the route, and the near
    // ground's rim bent onto it.
    if (farField) {
        parts.farHeights = far::Heights::blend(route.points, *farField, exaggeration, processors);
        lap("far heights");
        far::rimBlend(parts.grid, *parts.farHeights);
        lap("rim blend");
    }

    // 8. The road bed pressed under the road.
    settle::roadBed(parts.grid, route);
    lap("road bed");
    // 9. The village streets planned on the settled road bed; 10. the ground pressed under them,
    // so that it cannot rise above a street between the grid's vertices.
    const scenery_roads::Plans streetPlans = scenery_roads::plan(route, parts.grid, params.scenery, processors);
    lap("street plans");
    if (params.scenery) settle::streetBeds(parts.grid, streetPlans.streets);
    lap("street beds");

    // 11. Real normals under baked shadows.
    if (params.scenery && (params.scenery->data().shadows & 1)) smoothNormals(parts.grid, processors);
    lap("normals");

    // 12. Height field; 13. ground light.
    parts.heightField = heightFieldOf(parts.grid, params);
    lap("height field");
    groundLight(parts.grid, parts.heightField, processors);
    lap("ground light");

    // 14. The triangle budget of a course with scenery, then the assembly inputs.
    std::optional<budget::Budget> budget;
    if (params.scenery)
        budget = budget::Budget::create(&params.scenery->data(), params.scenery->offset(), parts.grid, route.points,
                                        route.distances, route.length, params.seed);
    assembly::Inputs inputs = assemblyInputs(params, exaggeration, parts.farHeights.has_value(), budget && budget->dense);
    lap("budget");

    // 15. The keep-clear outlines, then the verges of every route point, which keep out of them.
    inputs.outlines = keep_clear::outlines(params.scenery, parts.grid, route.points, streetPlans.islands, params.look);
    lap("outlines");
    parts.heightField.vergeHeights = surface::vergeHeights(route, parts.grid, processors);
    parts.heightField.verges = surface::verges(route, parts.grid, keep_clear::boxed(inputs.outlines), inputs, processors);
    lap("verges");

    // 16. Cabins, only on a course without scenery in the dark.
    if (!params.scenery && (params.dark & 1)) inputs.cabins = cabins::place(parts.grid, parts.heightField, inputs);

    lap("cabins");
    // 18. The course furniture, before the tiles that keep off it. Beside it on a second worker
    // the far land (24.), which reads only the route, the look and the far heights: neither waits
    // for the other, and the result is the same as one after the other.
    assembly::Furniture furniture;
    far::Mesh farMesh;
    furnitureAndFarMesh(furniture, farMesh, route, parts, inputs, params, processors);
    lap("furniture and far mesh");

    // 17. The placement index of the scenery's trees and buildings, with the forest fill.
    std::optional<real::Placed> placed;
    // The houses come from the house builders, clear of the course's road lines, unless the
    // caller hands in builders of its own.
    const RouteRoadLines roads(parts.grid.roadLines);
    SceneryBuilders builders = sceneryBuilders(params, roads, inputs);
    // The scenery's trees come from the tree builders, unless the caller hands in its own.
    if (params.scenery) addTreeBuilders(builders, *params.scenery, inputs.seed, inputs.dense != 0);
    if (params.scenery && budget) placed = real::Placed::create(*params.scenery, parts.grid, std::move(*budget), params.seed, builders);
    lap("placement index");

    // 19. Ground tiles on the workers, merged in tile order.
    const std::vector<std::pair<uint64_t, uint64_t>> tiles = storedTiles(parts.grid.tiles);
    const bool coarse = params.farGroundStride > 1;
    const TileJob job {parts.grid, inputs, parts.heightField, uint8_t(params.vegetation & 1), placed ? &*placed : nullptr,
                       &builders, &furniture.keepOut, coarse};
    // The tiles join the list once the extras are built and their size is known, so that the
    // list is sized once for both: grown for the extras, it would stand twice while it moved.
    std::vector<TileResult> built = groundTiles(job, tiles, processors);
    // The coarse level is made now, while the job's furniture is still here.
    std::vector<CoarseTile> far;
    if (coarse) far = coarseGroundTiles(job, tiles, params.farGroundStride, processors);
    lap("ground tiles");
    auto groundFirst = [&](size_t extraVertices) {
        lap("extras");
        joinGroundTiles(parts, built, far, coarse, params.scenery != nullptr, extraVertices);
    };

    // 20. The extras: maize fields, forest walls, enclosures, the furniture, roundabouts, splitter
    // islands and side streets, in that order. The forest walls and enclosures are the scenery's
    // edges unless the caller hands in builders of its own; the enclosures' uprights wait for the
    // cover map.
    const assembly::ExtraBuilders extras =
        params.extras ? *params.extras : scenery_edges::builders(parts.shadowUprights);
    assembly::extras(route, parts.grid, inputs, placed ? &*placed : nullptr, std::move(furniture), extras, streetPlans,
                     processors, coarse, {parts.vertices, parts.chunks, parts.glows, parts.sources, groundFirst});
    lap("ground and extras joined");

    // 21. Centre of the chunks' box, leaving out the maize fields.
    Vec3 lo {kFloatMax, kFloatMax, kFloatMax}, hi {-kFloatMax, -kFloatMax, -kFloatMax};
    chunkBox(parts, lo, hi);
    parts.centre = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    lap("centre");

    // 22. The ground cover map.
    paintCoverMap(parts, params, inputs, lo, hi, processors);
    // 23. The ground plant cards take the map's colour and shadow.
    lap("cover map");
    if (parts.coverMap) ground_map::coverTint(parts.vertices, *parts.coverMap, processors);
    lap("cover tint");
    // 24. The distant land to the horizon, made beside the furniture.
    parts.farMesh = std::move(farMesh);

    // 25. Placed trees by model key, stably: each model's trees together, in the order of their
    // variation within it.
    tree_asset::sortByModel(parts.trees);
    lap("tree sort");
    return parts;
}

Parts buildParts(const route::Route &route, const Params &params, const farfield::FarField *farField) {
    return buildParts(route, params, farField, parallel::availableProcessors());
}

} // namespace vw::terrain
