#include "terrain/SceneryEdges.h"

#include "buildings/Enclosures.h"
#include "terrain/base/ParallelMap.h"
#include "trees/ForestWall.h"

namespace vw::terrain::scenery_edges {

float treeHeightAt(const real::Placed &placed, const scenery::SceneryData &scenery, float x, float z) {
    float sum = 0;
    uint32_t count = 0;
    placed.crownsNear(x, z, [&](uint32_t k, const real::Crown &) {
        if (k >= scenery.trees.size() || scenery.trees[k].kind == 2) return;
        sum += scenery.trees[k].height;
        ++count;
    });
    return forest::baseHeight(sum, count);
}

std::vector<ground_shadows::Upright> build(const route::Route &route, const grid::Grid &grid,
                                           const assembly::Inputs &inputs, const real::Placed *placed,
                                           const keepout::KeepOut &courseKeepOut, unsigned processors, uint32_t detail,
                                           Out out) {
    std::vector<ground_shadows::Upright> uprights;
    if (!inputs.scenery) return uprights;
    const scenery::SceneryData &data = inputs.scenery->data();
    const size_t firstChunk = out.chunks.size();

    if (inputs.dense && placed) {
        out.sources.push_back({uint32_t(out.vertices.size()), 7});
        forest::WallInputs wall;
        wall.route = &route;
        wall.scenery = &data;
        wall.offset = inputs.scenery->offset();
        wall.grid = &grid;
        wall.look = &inputs.look;
        wall.seed = inputs.seed;
        wall.treeHeight = [placed, &data](float x, float z) { return treeHeightAt(*placed, data, x, z); };
        forest::wall(wall, out.vertices, out.chunks);
    }

    out.sources.push_back({uint32_t(out.vertices.size()), 8});
    std::vector<enclosures::Obstacle> obstacles;
    obstacles.reserve(inputs.outlines.size());
    for (const scenery::Points &o : inputs.outlines) obstacles.push_back(enclosures::Obstacle::of(o));
    enclosures::Inputs in;
    in.grid = &grid;
    in.look = &inputs.look;
    in.offset = inputs.scenery->offset();
    in.seed = inputs.seed;
    in.dense = inputs.dense != 0;
    in.obstacles = obstacles;
    in.keepOut = &courseKeepOut;
    std::vector<enclosures::Result> built = parallel::map(
        data.enclosures, [&](const scenery::Enclosure &e) { return enclosures::emit(e, in); }, processors);
    for (enclosures::Result &r : built) {
        if (!r.vertices.empty()) {
            const size_t b = out.vertices.size();
            out.vertices.insert(out.vertices.end(), r.vertices.begin(), r.vertices.end());
            out.chunks.push_back(mesh::chunkOf(out.vertices, b, out.vertices.size()));
        }
        uprights.insert(uprights.end(), r.uprights.begin(), r.uprights.end());
        r = {};
    }
    for (size_t i = firstChunk; i < out.chunks.size(); ++i) out.chunks[i].detail = detail;
    return uprights;
}

} // namespace vw::terrain::scenery_edges
