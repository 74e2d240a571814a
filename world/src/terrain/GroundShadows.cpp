/*
 * Lowers the shadow factors of the cover map's texels where scenery and footprints keep the sun
 * off. stamp() derives the sun from the look, then handles buildings, footprints and trees in
 * turn. Buildings and footprints become a set of ground points plus the same points moved by the
 * sun's offset for their height; hull() wraps them and stampPolygon() draws the result with a soft
 * edge. Trees skip the hull and write round and elliptical blobs directly. Writes take the minimum
 * with the value already there, so the caller must fill the factors before stamping.
 */
#include "terrain/GroundShadows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "buildings/StandingHouses.h"
#include "terrain/RouteRoadLines.h"
#include "terrain/base/SurfaceSample.h"
#include "trees/TreeIdentity.h"
#include "trees/TreePlan.h"

namespace vw::terrain::ground_shadows {
namespace {

// IEEE-754 total order of a float as a signed key: −0 before +0, NaNs at the ends.
int32_t totalKey(float v) {
    int32_t k = std::bit_cast<int32_t>(v);
    // For a negative float the mask is 0x7fffffff, which reverses the order of the magnitudes; for
    // a positive one it is 0. So −0 becomes -1 and +0 becomes 0. Sorting by these integers stays
    // well defined even with NaNs, where < on floats would not.
    return k ^ int32_t(uint32_t(k >> 31) >> 1);
}

// Positive when o, a, b turn counter-clockwise in (x, z), zero when they lie on one line.
float cross(Point o, Point a, Point b) { return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]); }

// Larger casters are damaged records: one of them would darken a whole map of texels.
constexpr float kLargestCaster = 2000;

// Needs at least one point, as it starts from h[0]. The size is checked before the box is grown.
bool boxOf(const std::vector<Point> &h, float grow, Point &lo, Point &hi) {
    lo = hi = h[0];
    for (const Point &p : h) {
        lo = {std::min(lo[0], p[0]), std::min(lo[1], p[1])};
        hi = {std::max(hi[0], p[0]), std::max(hi[1], p[1])};
    }
    // The negated form also refuses an infinite or NaN extent.
    if (!(hi[0] - lo[0] <= kLargestCaster && hi[1] - lo[1] <= kLargestCaster)) return false;
    lo = {lo[0] - grow, lo[1] - grow};
    hi = {hi[0] + grow, hi[1] + grow};
    return true;
}

// Calls fn with the index and the world centre of the stored texels in the box; places for which
// the pages hold no texel are passed over.
template <class Fn> void eachTexel(const ground_map::Pages &pages, Point lo, Point hi, Fn fn) {
    const auto cs = pages.span(lo[0], hi[0], 0), rs = pages.span(lo[1], hi[1], 1);
    for (int64_t gz = rs[0]; gz < rs[1]; ++gz)
        for (int64_t gx = cs[0]; gx < cs[1]; ++gx)
            if (const auto i = pages.texelAt(gx, gz))
                fn(*i, Point {pages.origin[0] + (float(gx) + 0.5f) * pages.texel, pages.origin[1] + (float(gz) + 0.5f) * pages.texel});
}

// `extra`, when given, is a box (x0, z0, x1, z1) whose texels are searched as well.
void stampHull(const ground_map::Pages &pages, std::span<float> shadow, std::vector<Point> points, float darkness,
               const std::array<float, 4> *extra = nullptr) {
    const std::vector<Point> h = hull(std::move(points));
    Point lo, hi;
    // A hull that shrinks to a line or a dot casts nothing. The count has to be tested first,
    // because boxOf reads h[0]. The 0.45 m is the outer half of the soft edge.
    if (h.size() < 3 || !boxOf(h, 0.45f, lo, hi)) return;
    // The extra box widens the search and leaves the shape of the shadow as it is.
    if (extra) {
        const auto &b = *extra;
        lo = {std::min(lo[0], b[0] - 0.45f), std::min(lo[1], b[1] - 0.45f)};
        hi = {std::max(hi[0], b[2] + 0.45f), std::max(hi[1], b[3] + 0.45f)};
    }
    stampPolygon(pages, shadow, h, darkness, pages.span(lo[0], hi[0], 0), pages.span(lo[1], hi[1], 1));
}

// The distance to the nearest road line listed in the point's 24 m cell when one lies within
// 24 m, else the route distance, at least 24 m: the house builder's footing clearance.
float footingClearance(const road_lines::RoadLines &lines, float x, float z, float routeDistance) {
    // The largest float stands for no line found, so the last line then falls back to the route
    // distance. A nearest line at 12 m gives 12; one at 30 m with a route distance of 10 gives 24.
    float best = 3.4028235e38f;
    if (const auto *cell = lines.cellOf(x, z))
        for (uint32_t i : *cell) best = std::min(best, lines.near(i, x, z).distance);
    return best <= 24 ? best : std::max(routeDistance, 24.0f);
}

void buildings(const ground_map::Pages &pages, std::span<float> shadow, const grid::Grid &grid, const Sun &sun,
               const scenery::Scenery &sc) {
    const scenery::Point off = sc.offset();
    const RouteRoadLines roads(grid.roadLines);
    for (const scenery::Building &b : sc.data().buildings) {
        std::vector<Point> points;
        bool standing = !b.footprint.empty();
        for (const scenery::Point &q : b.footprint) {
            const Point p {q[0] + off[0], q[1] + off[1]};
            const surface::Sample s = surface::surfaceAt(grid, p[0], p[1]);
            // One corner without ground, too near the margin or too near the road is enough to
            // drop the building's shadow.
            if (!s.found || !(s.margin > 1.0f) || !(footingClearance(grid.roadLines, p[0], p[1], s.routeDistance) > 4.6f)) {
                standing = false;
                break;
            }
            points.push_back(p);
        }
        if (!standing) continue;
        // The corners are tested where the record puts them and shifted afterwards. Without a
        // shift the building casts no shadow.
        const auto shift = houses::clearOfRoad(b, off[0], off[1], roads);
        if (!shift) continue;
        for (Point &p : points) p = {p[0] + (*shift)[0], p[1] + (*shift)[1]};
        // The roof's ridge, by the house's reading of the record: kind the roof, flag the ridge.
        const Point c {b.centre[0] + off[0] + (*shift)[0], b.centre[1] + off[1] + (*shift)[1]};
        const Point dir = b.flag ? Point {std::cos(b.heading), std::sin(b.heading)} : Point {-std::sin(b.heading), std::cos(b.heading)};
        // Half the ridge's length. Kind 0 has its top in one point, kind 1 a ridge over the full
        // side, and other kinds a shortened one: half sizes 8 and 5 give 3. When r is 0 the two
        // ridge points coincide and the hull drops one.
        const float r = b.kind == 0 ? 0.0f : b.kind == 1 ? (b.flag ? b.halfLength : b.halfWidth)
                                                         : std::max(b.halfLength - b.halfWidth, 0.0f);
        const float eave = b.shape[0], ridge = b.shape[1];
        const size_t n = points.size();
        const Point e = sun.offset(eave), k = sun.offset(ridge);
        // n is taken before the loop because points grows inside it. The hull then gets the
        // footprint, the footprint moved by the eave's offset, and the two ends of the ridge's
        // shadow.
        for (size_t i = 0; i < n; ++i) points.push_back({points[i][0] + e[0], points[i][1] + e[1]});
        points.push_back({c[0] + r * dir[0] + k[0], c[1] + r * dir[1] + k[1]});
        points.push_back({c[0] - r * dir[0] + k[0], c[1] - r * dir[1] + k[1]});
        stampHull(pages, shadow, std::move(points), 0.92f);
    }
}

// Needs casters.scenery to be set; stamp() checks this before calling.
void trees(const ground_map::Pages &pages, std::span<float> shadow, const grid::Grid &grid, const Sun &sun,
           const Casters &casters) {
    const scenery::Scenery &sc = *casters.scenery;
    const scenery::Point off = sc.offset();
    // The floor of 0.25 limits the stretching of a crown's shadow to four times its radius under a
    // low sun.
    const float ef = std::clamp(sun.sinE, 0.25f, 1.0f);
    const Point s = sun.toward;
    for (const scenery::Tree &t : sc.data().trees) {
        // Negative, huge and NaN sizes all fail here, before a crown is planned from them.
        if (!(t.height >= 0 && t.height <= 200 && t.crownRadius >= 0 && t.crownRadius <= 200)) continue;
        const Point p {t.position[0] + off[0], t.position[1] + off[1]};
        const surface::Sample sample = surface::surfaceAt(grid, p[0], p[1]);
        if (!sample.found || !(sample.margin > 1.0f)) continue;
        const auto line = grid.roadLines.nearestOf(p[0], p[1], true);
        const float clearance = line ? line->distance : std::max(sample.routeDistance, 24.0f);
        if (!(clearance > 5.6f)) continue;
        const vegetation_trees::Identity id = vegetation_trees::identity(t, sc.data(), off, casters.seed, casters.dense);
        uint32_t state = id.seed;
        const tree_plan::Plan plan = tree_plan::crownPlan(id.species, id.inForest, state, t.height, t.crownRadius);
        struct Blob {
            Vec3 at;
            float radius, darkness;
        };
        std::vector<Blob> blobs;
        // Spruce and fir cast one blob from the whole crown. Other species cast one per crown
        // mass, darker the thicker and denser it is: radius 1 and density 1 give 1 - exp(-1.4),
        // about 0.75.
        if (id.species == tree_plan::Species::Spruce || id.species == tree_plan::Species::Fir) {
            blobs.push_back({plan.envelope.centre, 0.8f * plan.envelope.radii.x, 0.7f});
        } else {
            for (const tree_plan::Mass &m : plan.masses)
                blobs.push_back({m.centre, 0.9f * m.radii.x, 1 - std::exp(-1.4f * m.radii.x * m.density)});
        }
        // The contact shadow round the foot.
        const float r0 = std::max(plan.envelope.radii.x, 0.5f);
        const float k = id.species == tree_plan::Species::Bush ? 0.25f : 0.32f;
        eachTexel(pages, {p[0] - r0, p[1] - r0}, {p[0] + r0, p[1] + r0}, [&](uint64_t i, Point c) {
            const float dist = std::hypot(c[0] - p[0], c[1] - p[1]);
            // Two fades are added up: a wide one out to r0 and a tight one that ends 1.6 m from
            // the foot. At the foot itself the factor is at most 1 - 0.32 - 0.2 = 0.48, or 0.55
            // for a bush.
            const float f = std::min(dist / r0, 1.0f), g = std::clamp((dist - 0.3f) / 1.3f, 0.0f, 1.0f);
            shadow[i] = std::min(shadow[i], 1 - k * (1 - smoothstep01(f)) - 0.2f * (1 - smoothstep01(g)));
        });
        // Each crown mass as an ellipse stretched away from the sun.
        for (const Blob &b : blobs) {
            const float R = b.radius;
            if (!(R > 0)) continue;
            const Point o = sun.offset(b.at.y);
            const Point q {p[0] + b.at.x + o[0], p[1] + b.at.z + o[1]};
            // e0 and e1 bound the soft edge in units of the radius: for R = 3 they are 0.85 and
            // 1.15. For R = 0.3, e0 is -0.5 and w is already 0.17 at the centre, so small blobs
            // never reach their full darkness.
            const float L = R / ef, e0 = 1 - 0.45f / R, e1 = 1 + 0.45f / R;
            const float reach = L + 0.45f;
            eachTexel(pages, {q[0] - reach, q[1] - reach}, {q[0] + reach, q[1] + reach}, [&](uint64_t i, Point c) {
                const float vx = c[0] - q[0], vz = c[1] - q[1];
                // Splits the offset into a part along the sun's direction, scaled by the long half
                // axis L, and a part across it, scaled by R. The ellipse's outline is then where
                // rho is 1.
                const float along = (s[0] * vx + s[1] * vz) / L, across = (s[1] * vx - s[0] * vz) / R;
                const float rho = std::sqrt(along * along + across * across);
                const float w = std::clamp((rho - e0) / (e1 - e0), 0.0f, 1.0f);
                shadow[i] = std::min(shadow[i], 1 - b.darkness * (1 - smoothstep01(w)));
            });
        }
    }
}

} // namespace

Sun Sun::of(const look::Look &look) {
    const float a = look.num(look::Key::sun_azimuth_deg) * 0.017453292f;
    const float e = look.num(look::Key::sun_elevation_deg) * 0.017453292f;
    Sun s;
    s.sinE = std::sin(e);
    // The shadow length per metre of height, 1 at 45 degrees and about 1.73 at 30. It is not
    // finite when the sine is 0, so casts() must be asked before perMetre is used.
    const float k = std::cos(e) / s.sinE;
    s.perMetre = {-std::sin(a) * k, -std::cos(a) * k};
    const float hx = std::sin(a) * std::cos(e), hz = std::cos(a) * std::cos(e);
    const float len = std::hypot(hx, hz);
    // When the horizontal length is zero or not finite, toward keeps its default direction.
    if (len > 0 && std::isfinite(len)) s.toward = {hx / len, hz / len};
    return s;
}

Point Sun::offset(float h) const {
    Point o {perMetre[0] * h, perMetre[1] * h};
    const float sq = o[0] * o[0] + o[1] * o[1];
    // 3600 is 60 squared. At 5 degrees a 10 m caster would throw about 114 m; the offset is scaled
    // back to 60 m with its direction kept.
    if (sq > 3600) {
        const float k = 60 / std::sqrt(sq);
        o = {o[0] * k, o[1] * k};
    }
    return o;
}

std::vector<Point> hull(std::vector<Point> points) {
    std::stable_sort(points.begin(), points.end(), [](const Point &a, const Point &b) {
        const int32_t ax = totalKey(a[0]), bx = totalKey(b[0]);
        return ax != bx ? ax < bx : totalKey(a[1]) < totalKey(b[1]);
    });
    std::vector<Point> h;
    // Returns early because the pop_back calls below need a point to remove.
    if (points.empty()) return h;
    // Builds the lower chain from left to right and drops the last point while it makes no left
    // turn. For (0,0), (0,1), (1,0), (2,0) this leaves (0,0), (2,0), and the way back adds (0,1).
    for (const Point &p : points) {
        while (h.size() >= 2 && !(cross(h[h.size() - 2], h.back(), p) > 0)) h.pop_back();
        h.push_back(p);
    }
    // The chain's last point is where the way back begins, so it would otherwise appear twice.
    h.pop_back();
    // The way back may not remove points below this index, which belong to the finished lower
    // chain.
    const size_t base = h.size();
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        while (h.size() >= base + 2 && !(cross(h[h.size() - 2], h.back(), *it) > 0)) h.pop_back();
        h.push_back(*it);
    }
    // The way back ends at the starting point, which is already first in the list.
    h.pop_back();
    return h;
}

// The hull must run counter-clockwise, as hull() returns it, because the sign of the edge
// distances tells inside from outside.
void stampPolygon(const ground_map::Pages &pages, std::span<float> shadow, const std::vector<Point> &hull,
                  float darkness, std::array<int64_t, 2> columns, std::array<int64_t, 2> rows) {
    const size_t n = hull.size();
    if (n < 3) return;
    std::vector<Point> unit(n);
    for (size_t i = 0; i < n; ++i) {
        const Point &a = hull[i], &b = hull[(i + 1) % n];
        const float ex = b[0] - a[0], ez = b[1] - a[1];
        const float inv = 1 / std::sqrt(ex * ex + ez * ez);
        // An edge whose inverse length is infinite, NaN or zero gets a zero direction, which keeps
        // NaNs out of the distances.
        unit[i] = std::isfinite(inv) && inv != 0 ? Point {ex * inv, ez * inv} : Point {0, 0};
    }
    for (int64_t gz = rows[0]; gz < rows[1]; ++gz)
        for (int64_t gx = columns[0]; gx < columns[1]; ++gx) {
            const auto i = pages.texelAt(gx, gz);
            if (!i) continue;
            const float cx = pages.origin[0] + (float(gx) + 0.5f) * pages.texel;
            const float cz = pages.origin[1] + (float(gz) + 0.5f) * pages.texel;
            // d becomes the smallest signed distance to the lines through the edges, positive
            // inside. Beyond a corner it measures to those lines and not to the corner, so corners
            // stay pointed.
            float d = 3.4028235e38f;
            for (size_t k = 0; k < n; ++k)
                d = std::min(d, unit[k][0] * (cz - hull[k][1]) - unit[k][1] * (cx - hull[k][0]));
            // On the outline d is 0, u is 0.5 and half the darkness applies: 0.92 gives a factor
            // of 0.54. From 0.45 m inside the factor is 0.08, and from 0.45 m outside the texel is
            // left as it was.
            const float u = std::clamp((d + 0.45f) / 0.9f, 0.0f, 1.0f);
            shadow[*i] = std::min(shadow[*i], 1 - darkness * smoothstep01(u));
        }
}

Footprint footprintOf(const Upright &u) {
    const float dx = u.to[0] - u.from[0], dz = u.to[1] - u.from[1];
    const float len = std::sqrt(dx * dx + dz * dz);
    // A run of no length gets no direction, so its four corners fall on one point and stampHull
    // later finds no area to darken.
    const Point d = len > 0 && std::isfinite(len) ? Point {dx / len, dz / len} : Point {0, 0};
    // The run's normal at half-width length. From (0,0) to (10,0) with half width 0.2, n is (0,
    // 0.2), the rectangle spans z from -0.2 to 0.2, and the box is (-1.1, -1.1, 11.1, 1.1).
    const Point n {-d[1] * u.halfWidth, d[0] * u.halfWidth};
    Footprint f {{{u.from[0] - n[0], u.from[1] - n[1]}, {u.from[0] + n[0], u.from[1] + n[1]}, {u.to[0] + n[0], u.to[1] + n[1]}, {u.to[0] - n[0], u.to[1] - n[1]}},
                 u.height,
                 u.darkness};
    const float grow = u.halfWidth + 0.9f;
    f.box = {std::min(u.from[0], u.to[0]) - grow, std::min(u.from[1], u.to[1]) - grow, std::max(u.from[0], u.to[0]) + grow,
             std::max(u.from[1], u.to[1]) + grow};
    // A broken run's box would reach over the whole map.
    f.boxed = f.box[2] - f.box[0] <= kLargestCaster && f.box[3] - f.box[1] <= kLargestCaster;
    return f;
}

void stamp(const ground_map::Pages &pages, std::span<float> shadow, const grid::Grid &grid, const look::Look &look,
           const Casters &casters) {
    const Sun sun = Sun::of(look);
    // A sun about 1.1 degrees up or lower leaves the factors untouched.
    if (!sun.casts()) return;
    if (casters.scenery) buildings(pages, shadow, grid, sun, *casters.scenery);
    for (const Footprint &f : casters.footprints) {
        // A copy, since the caller's footprints stay as they are. With height 0 the offset is zero
        // and the added points are duplicates, which the hull drops.
        std::vector<Point> points = f.outline;
        const Point o = sun.offset(f.height);
        for (const Point &p : f.outline) points.push_back({p[0] + o[0], p[1] + o[1]});
        stampHull(pages, shadow, std::move(points), f.darkness, f.boxed ? &f.box : nullptr);
    }
    if (casters.scenery) trees(pages, shadow, grid, sun, casters);
}

} // namespace vw::terrain::ground_shadows
