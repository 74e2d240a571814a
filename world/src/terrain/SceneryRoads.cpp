#include "terrain/SceneryRoads.h"

#include "roads/Roundabout.h"
#include "roads/Splitter.h"
#include "roads/StreetPlan.h"
#include "roads/StreetRoads.h"
#include "roads/Streets.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::scenery_roads {

void build(const route::Route &route, const grid::Grid &grid, const look::Look &look, const scenery::Scenery *scenery,
           bool dense, unsigned processors, Out out) {
    if (!scenery) return;
    std::vector<route::Ring> rings;
    for (const scenery::Ring &r : scenery->rings()) rings.push_back({r.centre[0], r.centre[1], r.radius});
    const road_lines::RoadLines lines = road_lines::RoadLines::build(route, &rings);
    const road_lines::Plan offset {scenery->offset()[0], scenery->offset()[1]};
    const std::vector<roads::Island> islands = roads::splitter::islands(scenery->data().lines, offset, lines);
    const roads::Ground ground {grid, lines, islands};
    const std::vector<scenery::Street> &streets = scenery->data().streets;
    const std::vector<std::vector<roads::street_roads::Piece>> plans =
        roads::street_roads::plan(streets, offset, ground, processors);
    const Vec3 verge = look.color(look::Key::verge).lin(), curb = look.color(look::Key::curb_stone).lin(),
               lawn = look.color(look::Key::lawn).lin();
    auto closeChunk = [&](size_t first) {
        if (out.vertices.size() > first) out.chunks.push_back(mesh::chunkOf(out.vertices, first, out.vertices.size()));
    };
    for (const route::Ring &ring : rings) {
        const size_t first = out.vertices.size();
        out.sources.push_back({uint32_t(first), 13});
        roads::roundabout::emit(ring, route.points, ground, {verge, curb, lawn}, out.vertices);
        closeChunk(first);
    }
    for (const roads::Island &island : islands) {
        const size_t first = out.vertices.size();
        out.sources.push_back({uint32_t(first), 14});
        roads::splitter::emit(island, ground, curb, lawn, out.vertices);
        closeChunk(first);
    }
    out.sources.push_back({uint32_t(out.vertices.size()), 15});
    for (size_t i = 0; i < streets.size(); ++i) {
        const scenery::Street &s = streets[i];
        if (s.ring || s.points.empty()) continue;
        const size_t first = out.vertices.size();
        if (s.kind == 0) {
            for (const roads::street_roads::Piece &piece : plans[i])
                roads::street_roads::build(piece, ground, curb, verge, dense, s.width, out.vertices);
        } else {
            roads::streets::ribbon(s, ground, look, offset, out.vertices);
        }
        closeChunk(first);
    }
}

} // namespace vw::terrain::scenery_roads
