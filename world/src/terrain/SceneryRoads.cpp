/*
 * Works in two passes: `plan` gathers rings, road lines, islands and street pieces, and `build`
 * later turns them into vertices. Street plans are matched to the scenery's streets by index, so
 * the same scenery has to go into both. The second pass appends to the caller's lists, writing a
 * source entry before each ring and island and one for all the streets together, and closes a
 * chunk after each object that added vertices.
 */
#include "terrain/SceneryRoads.h"

#include "roads/Roundabout.h"
#include "roads/Splitter.h"
#include "roads/StreetPlan.h"
#include "roads/StreetRoads.h"
#include "roads/Streets.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::scenery_roads {

Plans plan(const route::Route &route, const grid::Grid &grid, const scenery::Scenery *scenery, unsigned processors) {
    Plans p;
    if (!scenery) return p;
    for (const scenery::Ring &r : scenery->rings()) p.rings.push_back({r.centre[0], r.centre[1], r.radius});
    // The order matters: the road lines take in the rings, the islands are found against those
    // lines, and the streets are planned against both.
    p.lines = road_lines::RoadLines::build(route, &p.rings);
    p.offset = {scenery->offset()[0], scenery->offset()[1]};
    p.islands = roads::splitter::islands(scenery->data().lines, p.offset, p.lines);
    const roads::Ground ground {grid, p.lines, p.islands};
    p.streets = roads::street_roads::plan(scenery->data().streets, p.offset, ground, processors);
    return p;
}

void build(const route::Route &route, const grid::Grid &grid, const look::Look &look, const scenery::Scenery *scenery,
           const Plans &plans, bool dense, Out out) {
    if (!scenery) return;
    const std::vector<route::Ring> &rings = plans.rings;
    const road_lines::Plan offset = plans.offset;
    const std::vector<roads::Island> &islands = plans.islands;
    const roads::Ground ground {grid, plans.lines, islands};
    const std::vector<scenery::Street> &streets = scenery->data().streets;
    const std::vector<std::vector<roads::street_roads::Piece>> &streetPlans = plans.streets;
    const Vec3 verge = look.color(look::Key::verge).lin(), curb = look.color(look::Key::curb_stone).lin(),
               lawn = look.color(look::Key::lawn).lin();
    // Empty chunks are left out: if an object starts at vertex 100 and the list still holds 100
    // after it, nothing is added.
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
    // The streets are meshes only where the scenery asks for them so; painted ones are the cover
    // map's, and a mesh over them would hide the paint.
    if (scenery->data().streetMode != 1) return;
    // One entry covers all the streets, and it is written even when none of them draws anything.
    out.sources.push_back({uint32_t(out.vertices.size()), 15});
    for (size_t i = 0; i < streets.size(); ++i) {
        const scenery::Street &s = streets[i];
        // Skipped streets still count in i, which keeps each street beside its own plan.
        if (s.ring || s.points.empty() || i >= streetPlans.size()) continue;
        const size_t first = out.vertices.size();
        // Kind 0 is built from its planned pieces, of which there may be several; the other kinds
        // are one ribbon made straight from the street.
        if (s.kind == 0) {
            for (const roads::street_roads::Piece &piece : streetPlans[i])
                roads::street_roads::build(piece, ground, curb, verge, dense, s.width, out.vertices);
        } else {
            roads::streets::ribbon(s, ground, look, offset, out.vertices);
        }
        closeChunk(first);
    }
}

} // namespace vw::terrain::scenery_roads
