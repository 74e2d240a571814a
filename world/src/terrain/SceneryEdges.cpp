/*
 * Passes the scenery's data and offset and the build's look and seed on to the forest-wall and
 * enclosure generators. Wall heights come from the trees placed nearby, through a callback into
 * the placement index. Enclosures are emitted in parallel, then gathered on the calling thread in
 * scenery order, so vertices and uprights come out the same on any number of workers.
 */
#include "terrain/SceneryEdges.h"

#include "buildings/Enclosures.h"
#include "terrain/base/ParallelMap.h"
#include "trees/ForestWall.h"

namespace vw::terrain::scenery_edges {

float treeHeightAt(const real::Placed &placed, const scenery::SceneryData &scenery, float x, float z) {
    float sum = 0;
    uint32_t count = 0;
    placed.crownsNear(x, z, [&](uint32_t k, const real::Crown &) {
        // Bushes (kind 2) must not count in the mean; the index is checked before it is used on
        // the tree list.
        if (k >= scenery.trees.size() || scenery.trees[k].kind == 2) return;
        sum += scenery.trees[k].height;
        ++count;
    });
    // Trees of 15 and 25 m give sum 40 and count 2, so 0.85 × 20 = 17 m; with no tree near, the
    // result is 18 m.
    return forest::baseHeight(sum, count);
}

void forestWalls(const route::Route &route, const grid::Grid &grid, const assembly::Inputs &inputs,
                 const real::Placed &placed, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    if (!inputs.scenery) return;
    const scenery::SceneryData &data = inputs.scenery->data();
    forest::WallInputs wall;
    wall.route = &route;
    wall.scenery = &data;
    wall.offset = inputs.scenery->offset();
    wall.grid = &grid;
    wall.look = &inputs.look;
    wall.seed = inputs.seed;
    wall.treeHeight = [&placed, &data](float x, float z) { return treeHeightAt(placed, data, x, z); };
    forest::wall(wall, vertices, chunks);
}

std::vector<std::vector<mesh::Vertex>> enclosures(const assembly::EnclosureJob &job,
                                                  std::vector<ground_shadows::Upright> &uprights) {
    std::vector<std::vector<mesh::Vertex>> lists;
    if (!job.inputs.scenery) return lists;
    const scenery::SceneryData &data = job.inputs.scenery->data();
    std::vector<enclosures::Obstacle> obstacles;
    obstacles.reserve(job.inputs.outlines.size());
    for (const scenery::Points &o : job.inputs.outlines) obstacles.push_back(enclosures::Obstacle::of(o));
    enclosures::Inputs in;
    in.grid = &job.grid;
    in.look = &job.inputs.look;
    in.offset = job.inputs.scenery->offset();
    in.seed = job.inputs.seed;
    in.dense = job.inputs.dense != 0;
    in.obstacles = obstacles;
    in.keepOut = &job.courseKeepOut;
    std::vector<enclosures::Result> built = parallel::map(
        data.enclosures, [&](const scenery::Enclosure &e) { return enclosures::emit(e, in); }, job.processors);
    lists.reserve(built.size());
    // `uprights` is touched only here, after the workers are done, so it needs no lock.
    for (enclosures::Result &r : built) {
        uprights.insert(uprights.end(), r.uprights.begin(), r.uprights.end());
        lists.push_back(std::move(r.vertices));
        // Frees the result's uprights as soon as they are copied.
        r = {};
    }
    return lists;
}

assembly::ExtraBuilders builders(std::vector<ground_shadows::Upright> &uprights) {
    assembly::ExtraBuilders b;
    b.forestWalls = forestWalls;
    b.enclosures = [&uprights](const assembly::EnclosureJob &job) { return enclosures(job, uprights); };
    return b;
}

} // namespace vw::terrain::scenery_edges
