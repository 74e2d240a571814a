/*
 * Decides where signs and other things may stand beside the road. The constructor turns the
 * scenery's buildings, streets, mouths and walls into plain lists and enters each item's bounding
 * box in a grid of cells. The queries gather candidates from those cells and then measure exact
 * distances, and free, signFree and signSpot combine them into a verdict on a spot. Positions are
 * in world coordinates except the walls, which stay in the scenery's own. The scenery and the grid
 * are held by pointer, so both must outlive the Site and stay unchanged.
 */
#include "roadside/Site.h"

#include <algorithm>
#include <cmath>

#include "roads/Splitter.h"
#include "roads/StreetPlan.h"
#include "roads/StreetRoads.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::roadside {
namespace {

constexpr float kCell = 16;
// An item over more cells than this goes on the list every query reads, so that records
// stretched across the scenery cannot fill memory with cells; a query box over more than
// kMostQueryCells reads every item.
constexpr int64_t kMostCells = 64, kMostQueryCells = 4096;
// Road lines nearer than this to a street's segment mean the street runs into the road there.
constexpr float kIntoRoad = 7.3f;

// NaN goes to cell 0 and huge values are clamped before the cast, which would otherwise be
// undefined. The clamp also keeps the cell counts in add and any within 64 bits: about 2e9 × 2e9 =
// 4e18.
int64_t cellOf(float v) {
    const float c = std::floor(v / kCell);
    if (!(c == c)) return 0;
    return int64_t(std::clamp(c, -1.0e9f, 1.0e9f));
}

// The mask keeps the sign bits of a negative cz out of the upper half, so different cells within
// the clamp get different keys.
int64_t keyOf(int64_t cx, int64_t cz) { return (cx << 32) ^ (cz & 0xffffffffll); }

float segmentDistance(Plan p, Plan a, Plan b) {
    const Plan d = b - a;
    // The floor under the divisor lets a segment of no length act as a point: t becomes 0 and the
    // distance is taken to a.
    const float t = std::clamp(road_lines::dot(p - a, d) / std::max(road_lines::dot(d, d), 1e-9f), 0.0f, 1.0f);
    return road_lines::length(p - (a + d * t));
}

// Even-odd crossing test over the closed polygon.
bool insidePolygon(const std::vector<Plan> &poly, Plan p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Plan a = poly[i], b = poly[j];
        // The first test passes only for edges whose ends lie on different sides of p.z, so the
        // division is never by zero, and a corner exactly at p.z is not counted twice.
        if ((a.z > p.z) != (b.z > p.z) && p.x < a.x + (p.z - a.z) * (b.x - a.x) / (b.z - a.z)) in = !in;
    }
    return in;
}

Plan lowest(Plan a, Plan b) { return {std::min(a.x, b.x), std::min(a.z, b.z)}; }
Plan highest(Plan a, Plan b) { return {std::max(a.x, b.x), std::max(a.z, b.z)}; }
// Callers pass a negative amount for the lower corner of a box and a positive one for the upper.
Plan widened(Plan p, float by) { return {p.x + by, p.z + by}; }

} // namespace

// `item` is the index the caller is about to fill in its own list, so add comes just before the
// matching push_back. An item is listed in each cell its box touches.
void Site::Cells::add(uint32_t item, Plan min, Plan max) {
    count_ = std::max(count_, item + 1);
    const int64_t x0 = cellOf(min.x), x1 = cellOf(max.x), z0 = cellOf(min.z), z1 = cellOf(max.z);
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCells) return large_.push_back(item);
    for (int64_t cz = z0; cz <= z1; ++cz)
        for (int64_t cx = x0; cx <= x1; ++cx) cells_[keyOf(cx, cz)].push_back(item);
}

// Stops at the first item for which f holds. The cells yield only candidates, and the same one may
// come up several times, so f must do the exact test itself and must not count its calls.
template <class F> bool Site::Cells::any(Plan min, Plan max, F &&f) const {
    for (uint32_t i : large_)
        if (f(i)) return true;
    const int64_t x0 = cellOf(min.x), x1 = cellOf(max.x), z0 = cellOf(min.z), z1 = cellOf(max.z);
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostQueryCells) {
        for (uint32_t i = 0; i < count_; ++i)
            if (f(i)) return true;
        return false;
    }
    for (int64_t cz = z0; cz <= z1; ++cz)
        for (int64_t cx = x0; cx <= x1; ++cx) {
            const auto it = cells_.find(keyOf(cx, cz));
            if (it == cells_.end()) continue;
            for (uint32_t i : it->second)
                if (f(i)) return true;
        }
    return false;
}

Site::Site(const scenery::Scenery &scenery, const grid::Grid &grid)
    : scenery_(&scenery), grid_(&grid), offset_ {scenery.offset()[0], scenery.offset()[1]} {
    const scenery::SceneryData &d = scenery.data();
    islands_ = roads::splitter::islands(d.lines, offset_, grid.roadLines);
    for (const scenery::Ring &r : scenery.rings()) rings_.push_back({r.centre[0], r.centre[1], r.radius});
    const road_lines::RoadLines &lines = grid.roadLines;

    for (const scenery::Building &b : d.buildings) {
        // The circle reaches the corners of the building: half sides of 4 and 4 m give a radius of
        // 5.66 m. walled uses the same index for this list and the scenery's, so there must be one
        // circle per building, in order.
        const Circle c {{b.centre[0] + offset_.x, b.centre[1] + offset_.z}, std::hypot(b.halfLength, b.halfWidth)};
        buildingCells_.add(uint32_t(buildings_.size()), widened(c.centre, -c.radius), widened(c.centre, c.radius));
        buildings_.push_back(c);
    }
    const roads::Ground g = ground();
    for (const scenery::Street &s : d.streets) {
        const float half = 0.5f * s.width;
        if (s.points.size() >= 2)
            for (size_t i = 0; i + 1 < s.points.size(); ++i) {
                Segment seg {{s.points[i][0] + offset_.x, s.points[i][1] + offset_.z},
                             {s.points[i + 1][0] + offset_.x, s.points[i + 1][1] + offset_.z},
                             half,
                             s.kind,
                             s.ring,
                             false};
                const Plan mid = (seg.a + seg.b) * 0.5f;
                // Only the middle of the segment is judged. One running from 30 m to 1 m off a
                // road line has its middle at 15.5 m and still counts as away from the road.
                const auto hit = lines.nearestOf(mid.x, mid.z, true);
                seg.awayFromRoad = !hit || hit->distance > kIntoRoad;
                segmentCells_.add(uint32_t(streetSegments_.size()), widened(lowest(seg.a, seg.b), -half),
                                  widened(highest(seg.a, seg.b), half));
                streetSegments_.push_back(seg);
            }
        if (s.ring) continue;
        auto addPiece = [&](const std::vector<Plan> &run) {
            for (size_t i = 0; i + 1 < run.size(); ++i) {
                // For pieces awayFromRoad stays false, since nearStreet judges them by distance
                // alone.
                const Segment seg {run[i], run[i + 1], half, s.kind, false, false};
                pieceCells_.add(uint32_t(streetPieces_.size()), widened(lowest(seg.a, seg.b), -half),
                                widened(highest(seg.a, seg.b), half));
                streetPieces_.push_back(seg);
            }
        };
        // Streets of kind 0 are stored as the pieces left by the street plan, together with their
        // mouths; other kinds go in whole. Rings have already been skipped and appear only among
        // the segments.
        if (s.kind == 0) {
            for (const std::vector<Plan> &run : roads::street_roads::pieces(s.points, g, offset_)) addPiece(run);
            for (std::vector<Plan> &outline : roads::street_roads::mouths(s, g, offset_)) {
                if (outline.empty()) continue;
                Mouth m {std::move(outline), {}, {}};
                // The box grows from the first corner, which is why empty outlines are skipped
                // above.
                m.min = m.max = m.outline[0];
                for (Plan p : m.outline) m.min = lowest(m.min, p), m.max = highest(m.max, p);
                mouthCells_.add(uint32_t(mouths_.size()), m.min, m.max);
                mouths_.push_back(std::move(m));
            }
        } else {
            std::vector<Plan> run;
            for (const scenery::Point &p : s.points) run.push_back({p[0] + offset_.x, p[1] + offset_.z});
            addPiece(run);
        }
    }
    for (const scenery::Enclosure &e : d.enclosures)
        for (size_t i = 0; i + 1 < e.points.size(); ++i) {
            // No offset is added here: walls keep scenery coordinates, and walled shifts its point
            // to match before it asks wallCells_.
            const Wall w {{e.points[i][0], e.points[i][1]}, {e.points[i + 1][0], e.points[i + 1][1]}, e.kind == 2};
            wallCells_.add(uint32_t(walls_.size()), lowest(w.a, w.b), highest(w.a, w.b));
            walls_.push_back(w);
        }
}

float Site::roadDistance(float x, float z) const {
    if (const auto hit = grid_->roadLines.nearestOf(x, z, true)) return hit->distance;
    const surface::Sample s = surface::surfaceAt(*grid_, x, z);
    // Where no road line is found the route's distance stands in, but never less than 24 m: 10 m
    // becomes 24, 30 m stays 30.
    return std::max(s.found ? s.routeDistance : 0.0f, 24.0f);
}

std::optional<uint8_t> Site::rasterClass(float x, float z) const {
    const scenery::SceneryData &d = scenery_->data();
    if (!(d.cell > 0)) return std::nullopt;
    // Floor, not truncation, puts a point just below the origin in column −1 instead of 0. The
    // limit on the next lines rejects NaN and values too large for the cast.
    const double column = std::floor((double(x) - offset_.x - d.origin[0]) / d.cell);
    const double row = std::floor((double(z) - offset_.z - d.origin[1]) / d.cell);
    if (!(std::fabs(column) < 4.0e9 && std::fabs(row) < 4.0e9)) return std::nullopt;
    const auto slot = d.slot(int64_t(column), int64_t(row));
    if (!slot || *slot >= d.cover.size()) return std::nullopt;
    return d.cover[*slot];
}

bool Site::nearBuilding(float x, float z, float margin) const {
    const Plan p {x, z};
    // The box needs widening by the margin only, because each building was entered with its radius
    // included. A radius of 5.66 m and a margin of 22 m block points nearer than 27.66 m.
    return buildingCells_.any(widened(p, -margin), widened(p, margin), [&](uint32_t i) {
        return road_lines::length(p - buildings_[i].centre) < buildings_[i].radius + margin;
    });
}

bool Site::buildingNearSegment(Plan a, Plan b, float margin) const {
    return buildingCells_.any(widened(lowest(a, b), -margin), widened(highest(a, b), margin), [&](uint32_t i) {
        return segmentDistance(buildings_[i].centre, a, b) < buildings_[i].radius + margin;
    });
}

// Unlike nearStreet, this counts every stored segment, including rings and those that run into the
// road.
bool Site::streetSegmentNear(Plan p, float clear) const {
    return segmentCells_.any(widened(p, -clear), widened(p, clear), [&](uint32_t i) {
        const Segment &s = streetSegments_[i];
        return segmentDistance(p, s.a, s.b) < s.halfWidth + clear;
    });
}

bool Site::nearStreet(Plan p, float pieceMargin, float ownMargin, Into into) const {
    if (pieceCells_.any(widened(p, -pieceMargin), widened(p, pieceMargin), [&](uint32_t i) {
            const Segment &s = streetPieces_[i];
            return segmentDistance(p, s.a, s.b) < s.halfWidth + pieceMargin;
        }))
        return true;
    return segmentCells_.any(widened(p, -ownMargin), widened(p, ownMargin), [&](uint32_t i) {
        const Segment &s = streetSegments_[i];
        if (s.ring || segmentDistance(p, s.a, s.b) >= s.halfWidth + ownMargin) return false;
        // A segment that runs into the road does not block by itself, as its pieces were tested
        // above with their own margin. With Into::villageStreets those of a kind other than 0
        // block all the same.
        return s.awayFromRoad || (into == Into::villageStreets && s.kind != 0);
    });
}

bool Site::ringNear(Plan p, float margin) const {
    // The whole disc blocks, its middle included: a ring of radius 10 m with a margin of 0.5 m
    // keeps points 14.3 m from its centre.
    for (const route::Ring &r : rings_)
        if (std::hypot(p.x - r.cx, p.z - r.cz) < r.radius + 3.8f + margin) return true;
    return false;
}

bool Site::inMouth(Plan p, float margin) const {
    return mouthCells_.any(widened(p, -margin), widened(p, margin), [&](uint32_t i) {
        const Mouth &m = mouths_[i];
        if (insidePolygon(m.outline, p)) return true;
        for (size_t k = 0, j = m.outline.size() - 1; k < m.outline.size(); j = k++)
            if (segmentDistance(p, m.outline[j], m.outline[k]) < margin) return true;
        return false;
    });
}

Spot Site::groundAt(Plan p, float need) const {
    const surface::Sample s = surface::surfaceAt(*grid_, p.x, p.z);
    if (!s.found || !(s.margin >= 1.5f)) return {};
    const auto hit = grid_->roadLines.nearestOf(p.x, p.z, true);
    const float road = hit ? hit->distance : std::max(s.routeDistance, 24.0f);
    // A spot may be 0.6 m nearer the road than asked: a need of 6.3 m accepts 5.7 m. The negated
    // comparison also refuses NaN.
    if (!(road >= need - 0.6f)) return {};
    return {true, s.y};
}

Spot Site::free(float x, float z, float need, float clear) const {
    const Plan p {x, z};
    Spot spot = groundAt(p, need);
    if (!spot.free) return {};
    // An empty raster class never equals 12, so a point outside the raster is not blocked by it. A
    // blocked spot still reports its ground height, while one without usable ground returns the
    // default Spot.
    const bool blocked = nearBuilding(x, z, clear) || streetSegmentNear(p, clear) || ringNear(p, clear) ||
                         inMouth(p, clear + 0.4f) || rasterClass(x, z) == uint8_t(12);
    return blocked ? Spot {false, spot.y} : spot;
}

Spot Site::signFree(float x, float z, float need, float clear) const {
    const Plan p {x, z};
    Spot spot = groundAt(p, need);
    if (!spot.free) return {};
    // `clear` is only the distance kept from hedges; the other margins are fixed.
    const bool blocked = nearStreet(p, 0.4f, 0.3f, Into::villageStreets) || ringNear(p, 0.5f) || inMouth(p, 0.9f) ||
                         walled(x, z, 0.6f, 0.5f, clear) || rasterClass(x, z) == uint8_t(12);
    return blocked ? Spot {false, spot.y} : spot;
}

bool Site::walled(float x, float z, float nearBuilding, float nearWall, float nearHedge) const {
    const Plan p {x - offset_.x, z - offset_.z};
    const std::vector<scenery::Building> &list = scenery_->data().buildings;
    const Plan world {x, z};
    const float reach = nearBuilding + 0.5f;
    if (buildingCells_.any(widened(world, -reach), widened(world, reach), [&](uint32_t i) {
            const scenery::Building &b = list[i];
            const float extent = buildings_[i].radius;
            const Plan c {b.centre[0], b.centre[1]};
            // A cheap test by circle comes before the outline is built. Its extra 0.5 m is also in
            // `reach`, so the cell query covers the same distance.
            if (!(road_lines::length(p - c) < nearBuilding + extent + 0.5f)) return false;
            std::vector<Plan> outline;
            outline.reserve(b.footprint.size());
            for (const scenery::Point &q : b.footprint) outline.push_back({q[0], q[1]});
            if (outline.empty()) return false;
            if (std::fabs(p.x - c.x) <= extent && std::fabs(p.z - c.z) <= extent && insidePolygon(outline, p)) return true;
            for (size_t k = 0, j = outline.size() - 1; k < outline.size(); j = k++)
                if (segmentDistance(p, outline[j], outline[k]) < nearBuilding) return true;
            return false;
        }))
        return true;
    // The query box takes the larger of the two distances, then each wall is held to the one for
    // its own sort.
    const float wallReach = std::max(nearWall, nearHedge);
    return wallCells_.any(widened(p, -wallReach), widened(p, wallReach), [&](uint32_t i) {
        const Wall &w = walls_[i];
        return segmentDistance(p, w.a, w.b) < (w.hedge ? nearHedge : nearWall);
    });
}

std::optional<SignSpot> Site::signSpotPass(const route::Route &route, float at, float side, float halfWidth,
                                           float lateralBase, float clear, int first, int last) const {
    for (int a = std::max(first, 0); a <= std::min(last, 14); ++a) {
        // The steps go out alternately ahead and back: 0, +3, −3, +6, −6 and so on to −21 m at a =
        // 14, so the nearest place to `at` is tried first.
        const float off = a % 2 == 1 ? 1.5f * float(a + 1) : -1.5f * float(a);
        const route::Sample s = route.sample(at + off);
        // The plate's inner edge stays 4.7 m plus lateralBase from the route's line. A half width
        // of 0.6 m and a base of 0 put the post at 5.3 m and the edges at 4.7 and 5.9 m.
        const float g = lateralBase + halfWidth + 4.7f;
        const Plan n {-s.dz * side, s.dx * side};
        const Plan p = Plan {s.position.x, s.position.z} + n * g;
        const Spot post = signFree(p.x, p.z, g, clear);
        if (!post.free) continue;
        // The post alone is not enough: both edges of the plate must be free too, each against its
        // own distance from the road.
        const Plan inner = p - n * halfWidth, outer = p + n * halfWidth;
        if (!signFree(inner.x, inner.z, g - halfWidth, clear).free || !signFree(outer.x, outer.z, g + halfWidth, clear).free)
            continue;
        return SignSpot {p, {s.dx, s.dz}, off, post.y};
    }
    return std::nullopt;
}

std::optional<SignSpot> Site::signSpot(const route::Route &route, float at, float side, float halfWidth) const {
    // Each pair is lateralBase and clear. The first three passes move the sign outwards by a metre
    // at a time; the last returns to the nearest line with a hedge distance of 0, which no hedge
    // can fail.
    static constexpr float kPasses[4][2] = {{0, 1.6f}, {1, 1.6f}, {2, 1.6f}, {0, 0}};
    for (const auto &pass : kPasses)
        if (auto spot = signSpotPass(route, at, side, halfWidth, pass[0], pass[1])) return spot;
    return std::nullopt;
}

} // namespace vw::terrain::roadside
