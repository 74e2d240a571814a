/*
 * Collects plan outlines from the street mouths and roundabouts, then wraps them in boxes for a
 * quick first test. The road builders supply the mouth and fillet shapes, so the areas kept clear
 * follow the same geometry, while the circles are made here. Boxing keeps the outlines' order and
 * count.
 */
#include "terrain/KeepClear.h"

#include <algorithm>
#include <cmath>

#include "roads/Ground.h"
#include "roads/Roundabout.h"
#include "roads/StreetRoads.h"

namespace vw::terrain::keep_clear {

namespace {

scenery::Points pointsOf(const std::vector<road_lines::Plan> &outline) {
    scenery::Points out;
    out.reserve(outline.size());
    for (const road_lines::Plan &p : outline) out.push_back({p.x, p.z});
    return out;
}

} // namespace

std::vector<scenery::Points> outlines(const scenery::Scenery *scenery, const grid::Grid &grid, const std::vector<Vec3> &route,
                                      const std::vector<roads::Island> &islands, const look::Look &look) {
    std::vector<scenery::Points> out;
    if (!scenery) return out;
    const roads::Ground ground {grid, grid.roadLines, islands};
    const road_lines::Plan offset {scenery->offset()[0], scenery->offset()[1]};
    for (const scenery::Street &street : scenery->data().streets) {
        // Streets with the ring flag or of kind 1 add no outline.
        if (street.ring || street.kind == 1) continue;
        for (const auto &mouth : roads::street_roads::mouths(street, ground, offset)) out.push_back(pointsOf(mouth));
    }
    const Vec3 verge = look.color(look::Key::verge).lin(), curb = look.color(look::Key::curb_stone).lin();
    std::vector<mesh::Vertex> scratch; // the fillets' own mesh is the roads' to make
    constexpr double kTwoPi = 6.283185307179586;
    for (const route::Ring &r : grid.roadLines.rings()) {
        // A ring of radius 10 gets a circle of radius 14, in 48 steps of 7.5°; the first point is
        // not repeated at the end.
        const float R = r.radius + 3.8f + 0.2f;
        scenery::Points circle;
        for (int k = 0; k < 48; ++k) {
            const double a = kTwoPi * k / 48;
            circle.push_back({r.cx + R * float(std::cos(a)), r.cz + R * float(std::sin(a))});
        }
        out.push_back(std::move(circle));
        for (const auto &fillet : roads::roundabout::fillets(route, r, ground, verge, curb, scratch)) out.push_back(pointsOf(fillet));
        // Drops this ring's fillet vertices, as only the outlines are wanted.
        scratch.clear();
    }
    return out;
}

std::vector<surface::Outline> boxed(const std::vector<scenery::Points> &outlines) {
    std::vector<surface::Outline> out;
    out.reserve(outlines.size());
    for (const scenery::Points &o : outlines) {
        // The box holds least x, least z, greatest x, greatest z and starts inside out, so an
        // outline without points keeps its minimum above its maximum. Points (0, 0), (10, 5), (4,
        // -2) give -1, -3, 11, 6.
        surface::Outline b {o, {3.4028235e38f, 3.4028235e38f, -3.4028235e38f, -3.4028235e38f}};
        for (const scenery::Point &p : o) {
            b.box[0] = std::min(b.box[0], p[0] - 1), b.box[1] = std::min(b.box[1], p[1] - 1);
            b.box[2] = std::max(b.box[2], p[0] + 1), b.box[3] = std::max(b.box[3], p[1] + 1);
        }
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace vw::terrain::keep_clear
