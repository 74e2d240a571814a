/*
 * Builds the mesh of a house on the terrain, in a dressed form and a plainer far form that share
 * one routine. clearOfRoad and onFooting judge a place without drawing; standing and standingFar
 * draw. The build samples the ground under the outline first and gives up before it has appended
 * anything if a corner has no footing. From those samples come the base height and the distances
 * to the route, and these decide how much detail follows: walls, lit windows, garden, facade and
 * roof, in that order. Colours, shade and variant are worked out once and handed to every part, so
 * the parts match each other.
 */
#include "buildings/StandingHouses.h"

#include <algorithm>
#include <cmath>

#include "buildings/FacadeWall.h"
#include "buildings/HouseDetail.h"
#include "buildings/HouseFacade.h"
#include "buildings/HouseGarden.h"
#include "buildings/HouseRecord.h"
#include "buildings/PitchedRoof.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::houses {
namespace {

// Toward zero, saturating, 0 for NaN.
int32_t truncated(float v) {
    if (!(v == v)) return 0;
    // The limit is the largest float below 2^31, so the cast cannot overflow.
    return int32_t(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

// For these styles the walls of a house with facadeFlag set are left to house_detail::facade.
bool plastered(uint8_t style) { return style == 0 || style == 3 || style == 5 || style == 7; }

float areaOf(const scenery::Points &outline) { return std::fabs(shoelace(outline)) / 2; }

// A roof is flat if its kind says so, if the footprint fills under 72 % of its rectangle, or if
// the rise is under 0.3 m. A footprint of 130 m² in a 20 × 10 m rectangle fills 65 % and is flat.
// The build's pitchedRoof applies the same rule to houses without wings, so change both together,
// or clearOfRoad tests a roof that is not built.
bool flatTopped(const scenery::Building &b) {
    const HouseRecord h {b};
    return h.roofKind() == 0 || areaOf(b.footprint) / std::max(4 * b.halfLength * b.halfWidth, 1.0f) < 0.72f ||
           std::max(h.ridgeHeight(), h.eaveHeight()) - std::max(h.eaveHeight(), 2.2f) < 0.3f;
}

Vec3 wallColourOf(const scenery::Building &b, const look::Look &look, float r) {
    using look::Key;
    Key k = Key::house_wall;
    // The variant picks the plaster: for style 0, r = 0.3 gives house_wall_c and r = 0.6 the
    // common house_wall.
    if (b.style == 0) k = r < 0.25f ? Key::house_wall_b : r < 0.4f ? Key::house_wall_c
                                                      : r < 0.52f  ? Key::house_wall_d
                                                                   : Key::house_wall;
    else if (b.style == 1 || b.style == 4) k = Key::barn_wall;
    else if (b.style == 5) k = r < 0.52f ? Key::house_wall_d : Key::house_wall;
    Vec3 c = look.color(k).lin();
    if (b.style != 1 && b.wallColour) {
        const auto &o = *b.wallColour;
        // A recorded colour counts for 80 % and the look's for 20 %, so a change of look still
        // tints such houses. Style 1 ignores the record.
        c = c * 0.2f + srgbToLinear(uint32_t(o[0]) << 16 | uint32_t(o[1]) << 8 | o[2]) * 0.8f;
    }
    return c;
}

// The terrain's shadow on the house: 1 − the share of sun that reaches its top.
float bakedShade(const heightfield::Heightfield &field, float cx, float cz, float topY) {
    const Vec3 sun = field.sunDirection;
    const float horizontal = std::hypot(sun.x, sun.z);
    // With the sun straight overhead there is no direction to march in, and no shade.
    if (!(horizontal > 0)) return 0;
    const float ux = sun.x / horizontal, uz = sun.z / horizontal, k = sun.y / horizontal;
    float light = 1;
    // Walks towards the sun from 14.4 m out, each step about a tenth longer than the last, so 1500
    // m takes at most 44 samples. The ground nearer than that is not looked at.
    for (float t = 14.4f; t < 1500; t = 1.1f * t + 1) {
        const float y = topY + 1.2f + k * t;
        // The march stops once the ray is above the field's ceiling.
        if (y > field.ceiling) break;
        // The ray's clearance is measured against 5 % of the distance, which gives a soft edge: 2
        // m clear at 100 m lets 0.4 of the light through. The smallest value along the way counts,
        // and a blocked ray ends the search.
        light = std::min(light, (y - field.sample(cx + ux * t, cz + uz * t)) / (0.05f * t));
        if (light <= 0) return 1;
    }
    return 1 - smoothstep01(std::min(light, 1.0f));
}

// Half extents and heights a building of the real world can have; a record outside them is damaged
// and would drive the post, slat and sample counts to no end.
constexpr float kLargest = 1000;
bool plausible(const scenery::Building &b) {
    // Written as a range test so that NaN fails too. Zero and negative extents pass, which is why
    // later code sets its own lower bounds.
    auto within = [](float v) { return v >= -kLargest && v <= kLargest; };
    if (!(within(b.halfLength) && within(b.halfWidth) && within(b.shape[0]) && within(b.shape[1]))) return false;
    for (const scenery::Wing &w : b.wings)
        for (size_t i = 2; i < w.shape.size(); ++i)
            if (i != 4 && !within(w.shape[i])) return false;
    return true;
}

// The containment tests one flat roof may spend: far more than any real outline needs (a
// 200-corner one needs at most 8 million), so only a damaged outline of thousands of corners
// stops early, as when no ear is left.
constexpr uint64_t kClipBudget = 20000000;

// Ear clipping of a counter-clockwise outline into upward triangles at height y.
void flatRoof(scenery::Points ring, float y, Vec3 colour, Vec4 extra, std::vector<mesh::Vertex> &out) {
    // The ear test below takes left turns for convex corners, so a clockwise ring is reversed
    // first. The ring is a copy, since clipping uses it up.
    if (shoelace(ring) < 0) std::reverse(ring.begin(), ring.end());
    auto crossAt = [](scenery::Point a, scenery::Point b, scenery::Point c) {
        return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
    };
    auto inside = [](scenery::Point p, scenery::Point a, scenery::Point b, scenery::Point c) {
        auto side = [](scenery::Point p, scenery::Point q, scenery::Point r) {
            return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        // Points on the triangle's border count as inside, so an ear that only touches another
        // corner is refused.
        return !(negative && positive);
    };
    auto emit = [&](scenery::Point a, scenery::Point b, scenery::Point c) {
        Vec3 pa {a[0], y, a[1]}, pb {b[0], y, b[1]}, pc {c[0], y, c[1]};
        // The winding that faces upward in the mesh is settled by the normal, not assumed from the
        // ring's order.
        if (mesh::faceNormal(pa, pb, pc).y < 0) std::swap(pb, pc);
        mesh::pushTriangle(out, pa, pb, pc, colour, extra);
    };
    uint64_t budget = kClipBudget;
    while (ring.size() > 3) {
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            const scenery::Point a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // Skips inward corners and nearly straight ones, which would give slivers without
            // area.
            if (!(crossAt(a, b, c) > 0.0001f)) continue;
            if (budget < n) return;
            // Charges a full pass over the ring for each candidate, even if the test ends early.
            // When the budget runs out, the triangles already made stay.
            budget -= n;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const scenery::Point p = ring[j];
                // Compared by value, so a repeated corner with the same coordinates does not block
                // the ear either.
                if (p == a || p == b || p == c) continue;
                empty = !inside(p, a, b, c);
            }
            if (!empty) continue;
            emit(a, b, c);
            // Without b, the edge from a to c closes the ring. The scan then starts over, because
            // n and the indices no longer fit the shorter ring.
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        // A crossed outline can leave no ear; without this return the loop would never end.
        if (!clipped) return;
    }
    if (ring.size() == 3) emit(ring[0], ring[1], ring[2]);
}

} // namespace

// Twice the signed area, positive for a counter-clockwise outline in (x, z) and 0 for an empty
// one. A 4 × 3 rectangle gives ±24. areaOf halves it, and other callers need only the sign.
float shoelace(const scenery::Points &p) {
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const scenery::Point &a = p[i], &b = p[(i + 1) % p.size()];
        sum += a[0] * b[1] - b[0] * a[1];
    }
    return sum;
}

// Finds a small shift, to be added to (ox, oz), that keeps walls and roof off the roads. Each
// round looks for the deepest intrusion and moves the house straight away from that road point.
// (0, 0) means it already stands clear, nullopt that no shift within 1.5 m was found.
std::optional<std::array<float, 2>> clearOfRoad(const scenery::Building &b, float ox, float oz, const RoadNear &roads) {
    if (!plausible(b)) return std::nullopt;
    struct Shape {
        scenery::Points outline;
        float clearance;
    };
    // The walls ask for 4.4 m. Pitched roofs are tested as their own rectangles with 5 m, since
    // their eaves reach out past these.
    std::vector<Shape> shapes {{b.footprint, 4.4f}};
    if (b.style == 4) {
        shapes.push_back({rectangle(b.centre, b.heading, b.halfLength, b.halfWidth), 4.4f});
    } else if (!b.wings.empty()) {
        for (const scenery::Wing &w : b.wings)
            shapes.push_back({rectangle(HouseRecord::wingCentre(w), HouseRecord::wingAngle(w),
                                        HouseRecord::wingHalfLength(w), HouseRecord::wingHalfWidth(w)),
                              5.0f});
    } else if (!flatTopped(b)) {
        shapes.push_back({rectangle(b.centre, b.heading, b.halfLength, b.halfWidth), 5.0f});
    }
    float mx = 0, mz = 0;
    // At most two moves: the third round only checks the result, as moving away from one road can
    // bring the house nearer to another.
    for (int check = 0; check < 3; ++check) {
        float depth = 0, dirX = 0, dirZ = 0;
        bool found = false;
        for (const Shape &s : shapes) {
            const size_t n = s.outline.size();
            for (size_t i = 0; i < n; ++i) {
                const scenery::Point p = s.outline[i], q = s.outline[(i + 1) % n];
                const float len = std::hypot(q[0] - p[0], q[1] - p[1]);
                // Samples lie at most 0.5 m apart: a 4.3 m edge gets 9. The far end is left out
                // because the next edge begins with it, and the cap on the length bounds the
                // count.
                const int samples = std::max(1, int(std::ceil(2 * std::min(len, 1e6f))));
                for (int j = 0; j < samples; ++j) {
                    const float t = float(j) / float(samples);
                    const float x = p[0] + (q[0] - p[0]) * t + ox + mx, z = p[1] + (q[1] - p[1]) * t + oz + mz;
                    const std::optional<RoadPoint> hit = roads.nearest(x, z);
                    if (!hit || !(hit->distance <= 24) || !(hit->distance < s.clearance)) continue;
                    const float d = s.clearance - hit->distance;
                    // Only a deeper intrusion replaces the one held, so of equal ones the first
                    // found decides the direction.
                    if (found && !(d > depth)) continue;
                    found = true;
                    depth = d;
                    const float ex = x - hit->x, ez = z - hit->z, el = std::hypot(ex, ez);
                    // A sample exactly on the road line has no direction to be pushed in; the zero
                    // vector makes the search give up below.
                    dirX = el > 0 ? ex / el : 0;
                    dirZ = el > 0 ? ez / el : 0;
                }
            }
        }
        if (!found) return std::array<float, 2> {mx, mz};
        if (check == 2 || (dirX == 0 && dirZ == 0)) return std::nullopt;
        // The extra 5 cm keeps rounding from failing the next round. A corner 3.9 m from a road
        // that needs 4.4 m is moved 0.55 m.
        mx += dirX * (depth + 0.05f);
        mz += dirZ * (depth + 0.05f);
        // The limit is on the sum of the moves, so an intrusion of 2 m fails at once.
        if (std::hypot(mx, mz) > 1.5f) return std::nullopt;
    }
    return std::nullopt;
}

// The same test as the build makes for each corner, so a caller can learn beforehand whether the
// house would be refused. Keep the two limits equal. An empty footprint passes.
bool onFooting(const scenery::Building &b, const Site &site) {
    for (const scenery::Point &p : b.footprint) {
        const surface::Sample s = surface::surfaceAt(*site.grid, p[0] + site.offset[0], p[1] + site.offset[1]);
        if (!s.found || !(s.margin > 1.0f) || !(s.routeDistance > 4.6f)) return false;
    }
    return true;
}

void wallFace(std::vector<mesh::Vertex> &v, const std::array<float, 4> &e, Vec3 color, Vec4 extra, float y0, float y1,
              float nx, float nz) {
    const Vec3 n {nx, 0, nz};
    // The third component of `extra` is replaced, 0.4 at the foot and 0.08 at the top, and blends
    // up the wall; the value the caller passes there is not used.
    const Vec4 foot {extra.x, extra.y, 0.4f, extra.w}, top {extra.x, extra.y, 0.08f, extra.w};
    const mesh::Vertex a0 {{e[0], y0, e[1]}, n, color, foot}, b0 {{e[2], y0, e[3]}, n, color, foot};
    const mesh::Vertex a1 {{e[0], y1, e[1]}, n, color, top}, b1 {{e[2], y1, e[3]}, n, color, top};
    // Two triangles over the diagonal from a0 to b1. Their winding follows the direction of the
    // edge, while the normal is the caller's.
    for (const mesh::Vertex &p : {a0, b0, b1, a0, b1, a1}) v.push_back(p);
}

namespace {

// One house, dressed (`far` clear) or in its far form: the walls as the outline's plain faces from
// the footing to the eaves and the roof as its slopes and ends, in the dressed house's colours.
void build(const scenery::Building &b, const Site &site, bool facadesAllowed, bool detailsAllowed, bool far,
           std::vector<mesh::Vertex> &vertices, float dx, float dz, std::vector<mesh::Glow> &glows) {
    // Comes before everything else because the post, slat and window counts below grow with these
    // sizes.
    if (!plausible(b)) return;
    const look::Look &look = *site.look;
    const HouseRecord rec {b};
    const float ox = site.offset[0], oz = site.offset[1];

    // 2. Ground under every outline point, and the base under the centre.
    scenery::Points outline;
    outline.reserve(b.footprint.size());
    std::vector<float> roadAt;
    float ymin = 3.4028235e38f;
    for (const scenery::Point &p : b.footprint) {
        const float x = p[0] + ox, z = p[1] + oz;
        const surface::Sample s = surface::surfaceAt(*site.grid, x, z);
        // Leaves before the first vertex is added, so a refused house changes neither list.
        if (!s.found || !(s.margin > 1.0f) || !(s.routeDistance > 4.6f)) return;
        outline.push_back({x, z});
        roadAt.push_back(s.routeDistance);
        ymin = std::min(ymin, s.y);
    }
    const float cx = b.centre[0] + ox, cz = b.centre[1] + oz;
    // The walls start 0.4 m below the lowest corner, so no gap opens on sloping ground between the
    // sampled points.
    const float bottom = outline.empty() ? 0 : ymin - 0.4f;
    const surface::Sample centreSample = surface::surfaceAt(*site.grid, cx, cz);
    // Heights count from the ground under the centre; if there is none, the lowest corner stands
    // in.
    const float base = centreSample.found ? centreSample.y : outline.empty() ? 0
                                                                             : ymin;

    // 3.–5. Variant, colours, heights.
    const float r = mesh::hash01(site.seed ^ 0x6A5Eu, truncated(2 * (cx - dx)), truncated(2 * (cz - dz)));
    const Vec3 wall = wallColourOf(b, look, r);
    const float photo = look.num(look::Key::roof_photo);
    const Vec3 ownRoof = srgbToLinear(uint32_t(b.colour[0]) << 16 | uint32_t(b.colour[1]) << 8 | b.colour[2]);
    // roof_photo is the share of the recorded roof colour: at 0.7 the look's tile colour makes up
    // the other 30 %.
    const Vec3 roofColour = ownRoof * photo + look.color(look::Key::roof_tile).lin() * (1 - photo);
    // Eaves are raised to at least 2.2 m, but topY is not raised with them. On a very low house
    // topY may be below eaveY, which makes the roof flat unless it has wings.
    const float eaveY = base + std::max(rec.eaveHeight(), 2.2f);
    const float topY = base + std::max(rec.ridgeHeight(), rec.eaveHeight());
    // One storey per 2.9 m of wall: eaves at 6.1 m give 2.
    const int storeys = std::clamp(int(std::floor((eaveY - base) / 2.9f)), 1, 6);
    const float material = b.style == 1 || b.style == 4 ? 9 : 6;

    // 6. Terrain shadow; 7. winding.
    const float baked = bakedShade(*site.heightField, cx, cz, topY);
    const float sign = shoelace(outline) < 0 ? -1.0f : 1.0f;
    const size_t n = outline.size();
    auto edgeOf = [&](size_t i) {
        const scenery::Point a = outline[i], c = outline[(i + 1) % n];
        const float ex = c[0] - a[0], ez = c[1] - a[1], len = std::hypot(ex, ez);
        // The sign makes the normal point outward for either winding: an edge along +x at the foot
        // of a counter-clockwise outline gets (0, −1). A repeated corner gives a zero normal
        // instead of a division by zero.
        const float nx = len > 0 ? sign * ez / len : 0, nz = len > 0 ? -sign * ex / len : 0;
        return std::array<float, 6> {ex, ez, len, nx, nz, 0};
    };

    // One corner is enough: within 120 m of the route the house gets garden and facade, within 45
    // m also full walls and eave details. Both are false for an empty outline.
    const bool near = detailsAllowed && std::any_of(roadAt.begin(), roadAt.end(), [](float c) { return c < 120; });
    const bool facadeFlag = facadesAllowed && std::any_of(roadAt.begin(), roadAt.end(), [](float c) { return c < 45; });
    const bool pitchedRoof = !b.wings.empty() || (topY - eaveY >= 0.3f && rec.roofKind() != 0 &&
                                                  !(areaOf(b.footprint) / std::max(4 * b.halfLength * b.halfWidth, 1.0f) < 0.72f));
    // Afar, the parapet of a flat roof with its facade is its walls' own top.
    const bool parapet = far && facadeFlag && !pitchedRoof;
    // 0.49 m is where the coping of the dressed parapet ends, so the house keeps its height when
    // its form changes.
    const float wallTop = parapet ? eaveY + 0.49f : eaveY, wallShade = parapet ? eaveY + 0.5f : eaveY;

    // 8. Walls with their lit windows, edge by edge; 10. or the hayrack.
    if (b.style == 4 && far) {
        const auto [ax, az] = rec.axis();
        // One solid block takes the place of all posts and slats, with the same half width as the
        // posts.
        house_detail::block(vertices, wall * 0.9f, {9, baked, 0.15f, eaveY}, cx, cz, ax, az, b.halfLength,
                            std::min(b.halfWidth, 0.5f), bottom, eaveY);
    } else if (b.style == 4) {
        const auto [ax, az] = rec.axis();
        const float L = 2 * b.halfLength;
        // Bays are about 2.6 m wide, with a post at both ends: 10 m gives 4 bays and 5 posts, 2.5
        // m apart.
        const int bays = std::max(1, int(std::round(L / 2.6f)));
        const Vec4 extra {9, baked, 0.15f, eaveY};
        for (int i = 0; i <= bays; ++i) {
            const float t = L * float(i) / float(bays) - b.halfLength;
            house_detail::block(vertices, wall * 0.9f, extra, cx + ax * t, cz + az * t, ax, az, 0.14f,
                                std::min(b.halfWidth, 0.5f), bottom, eaveY);
        }
        // The first slat is 1.05 m above the bottom. With eaves 4 m above it, 3.2 / 0.55 gives 5
        // slats, the last ending at 3.34 m.
        const int slats = std::max(1, int(std::floor((eaveY - bottom - 0.8f) / 0.55f)));
        for (int j = 1; j <= slats; ++j) {
            const float y = bottom + 0.5f + 0.55f * float(j);
            house_detail::block(vertices, wall, extra, cx, cz, ax, az, b.halfLength, 0.05f, y, y + 0.09f);
        }
    } else {
        const Vec3 pane = look.color(look::Key::window_light).lin() * look.num(look::Key::window_light_intensity);
        for (size_t i = 0; i < n; ++i) {
            const scenery::Point a = outline[i], c = outline[(i + 1) % n];
            const auto [ex, ez, len, nx, nz, unused] = edgeOf(i);
            (void)unused;
            const std::array<float, 4> edge {a[0], a[1], c[0], c[1]};
            if (b.style == 1) {
                // The wall is split into plaster up to 2.4 m and boards above. With lower eaves
                // the plaster takes the whole wall and the upper face has no height.
                const float plinthTop = std::min(base + 2.4f, eaveY);
                wallFace(vertices, edge, look.color(look::Key::house_wall_b).lin() * 0.92f, {6, baked, 0.15f, plinthTop},
                         bottom, plinthTop, nx, nz);
                wallFace(vertices, edge, wall, {9, baked, 0.15f, eaveY}, plinthTop, eaveY, nx, nz);
            } else if (far || !(facadeFlag && plastered(b.style))) {
                // Not for plastered houses with facadeFlag in the dressed form: the facade call
                // below gets the same flag as fullWalls, and a wall here would lie in the same
                // plane.
                wallFace(vertices, edge, wall, {material, baked, 0.15f, wallShade}, bottom, wallTop, nx, nz);
            }
            const int slots = int(std::floor(len / 3.5f));
            // Plain lit panes are for houses outside the near range, as nearer ones get their
            // facade below. The test of slots also guards the division by it.
            if (far || !(site.dusk && !near && (b.style == 0 || b.style == 5 || b.style == 7) && len >= 4 && slots >= 1)) continue;
            const float ux = ex / len, uz = ez / len;
            for (int s = 0; s < storeys; ++s)
                for (int j = 0; j < slots; ++j) {
                    // Windows sit in the middle of equal slots: a 9 m wall has 2, at 2.25 and 6.75
                    // m.
                    const float t = (float(j) + 0.5f) * len / float(slots);
                    const float px = a[0] + ux * t + nx * 0.03f, pz = a[1] + uz * t + nz * 0.03f;
                    // Adding the storey gives the windows above each other different hashes. The
                    // sum is unsigned because a saturated coordinate plus s could overflow a
                    // signed one.
                    const int32_t qz = int32_t(uint32_t(truncated(3 * pz)) + uint32_t(s));
                    // Only hashes up to 0.32 are lit, and the same place and seed light the same
                    // windows on every build.
                    if (!(mesh::hash01(site.seed ^ 0x3A17u, truncated(3 * px), qz) <= 0.32f)) continue;
                    const float y = base + 1.0f + 2.9f * float(s);
                    // The pane stands 3 cm in front of the wall so the two do not flicker; the
                    // fifth point lies 1 m behind it, on the house's side.
                    mesh::pushQuad(vertices, {px - ux * 0.5f, y, pz - uz * 0.5f}, {px + ux * 0.5f, y, pz + uz * 0.5f},
                                   {px + ux * 0.5f, y + 1.1f, pz + uz * 0.5f}, {px - ux * 0.5f, y + 1.1f, pz - uz * 0.5f},
                                   {px - nx, y + 0.55f, pz - nz}, pane, {5, 0, 0, 1});
                    // At most one glow per wall, at the first ground-floor slot and only if that
                    // window is lit.
                    if (j == 0 && s == 0) {
                        mesh::Glow g;
                        g.position = {px + nx * 0.6f, y + 0.55f, pz + nz * 0.6f};
                        g.size = 2.2f;
                        g.color = {0.2f, 0.116f, 0.05f};
                        g.value = 1;
                        glows.push_back(g);
                    }
                }
        }
    }

    // 11. The street side; 12. the garden; 13. the facade (afar: its windows and doors on the plain walls).
    if (near && n > 0) {
        size_t street = 0;
        if (n >= 2) {
            // The street side is the edge whose two ends have the smallest sum of route distances;
            // on a tie the earlier edge stays.
            float best = roadAt[0] + roadAt[1 % n];
            for (size_t i = 1; i < n; ++i)
                if (roadAt[i] + roadAt[(i + 1) % n] < best) best = roadAt[i] + roadAt[(i + 1) % n], street = i;
        }
        const scenery::Point a = outline[street], c = outline[(street + 1) % n];
        bool roadFacing = false;
        // Nine points along the edge are tried, since a road may pass close to its middle and not
        // to its corners. site.roads must be set for any house in the near range.
        for (int k = 0; k <= 8 && !roadFacing; ++k) {
            const float t = float(k) / 8;
            const std::optional<RoadPoint> hit = site.roads->nearest(a[0] + (c[0] - a[0]) * t, a[1] + (c[1] - a[1]) * t);
            roadFacing = hit && hit->distance <= 5.8f;
        }
        const auto e = edgeOf(street);
        // A garden is made up only where the scenery has no enclosures of its own, and the front
        // must be 6 to 26 m long. Its centre is given without the shift (dx, dz), like the
        // variant's.
        if (!far && b.style == 0 && r <= 0.88f && site.scenery && site.scenery->enclosures.empty() && e[2] >= 6 &&
            e[2] < 26)
            garden({a, c, e[3], e[4], r, {b.centre[0] - dx, b.centre[1] - dz}, b.halfLength, b.halfWidth}, site,
                   vertices);
        FacadeWall f;
        f.footprint = outline;
        f.front = uint32_t(street);
        f.facing = sign;
        // `ground` is the sunken foot of the walls and `floor` the level that storeys count from;
        // on a slope they can be far apart.
        f.ground = bottom;
        f.floor = base;
        f.eave = eaveY;
        f.color = wall;
        f.roofColor = roofColour;
        f.shade = baked;
        f.random = r;
        f.kind = b.style;
        f.fullWalls = facadeFlag;
        f.roadFacing = roadFacing;
        if (far) house_detail::farFacade(f, look, site.seed, site.dusk, vertices);
        else house_detail::facade(f, look, site.seed, site.dusk, vertices, glows);
    }

    // 14. The roof.
    RoofHouse house;
    house.outline = outline;
    house.wallColor = wall;
    house.roofColor = roofColour;
    house.shade = baked;
    house.variant = r;
    house.groundY = bottom;
    house.eaveDetails = facadeFlag;
    house.style = b.style;
    if (!b.wings.empty()) {
        // The main wing is the one with the largest plan area, the last of equals. It alone
        // carries the dormers, chimney and panels, so a house does not get them once per wing.
        size_t main = 0;
        for (size_t i = 0; i < b.wings.size(); ++i)
            if (HouseRecord::wingHalfLength(b.wings[i]) * HouseRecord::wingHalfWidth(b.wings[i]) >=
                HouseRecord::wingHalfLength(b.wings[main]) * HouseRecord::wingHalfWidth(b.wings[main]))
                main = i;
        for (size_t i = 0; i < b.wings.size(); ++i) {
            const scenery::Wing &w = b.wings[i];
            const scenery::Point c = HouseRecord::wingCentre(w);
            RoofShape shape;
            shape.centre[0] = c[0] + ox;
            shape.centre[1] = c[1] + oz;
            shape.cos = std::cos(HouseRecord::wingAngle(w));
            shape.sin = std::sin(HouseRecord::wingAngle(w));
            shape.halfA = HouseRecord::wingHalfLength(w);
            shape.halfB = HouseRecord::wingHalfWidth(w);
            shape.eaveY = eaveY;
            // All wings share the house's eave height and keep only their own rise: eave 3 and
            // ridge 6.5 give 3.5 m above eaveY. The minimum of 0.5 m keeps the slopes from falling
            // flat.
            shape.ridgeY = eaveY + std::max(HouseRecord::wingRidge(w) - HouseRecord::wingEave(w), 0.5f);
            shape.kind = w.kind;
            shape.ridgeAlongA = w.flag ? 1 : 0;
            // `house` is reused for every wing, so both flags must be set anew each time.
            house.solar = i == main && rec.solar();
            house.mainRoof = i == main;
            far ? roofs::prism(shape, house, look, vertices) : roofs::pitched(shape, house, look, vertices);
        }
    } else if (pitchedRoof) {
        RoofShape shape;
        shape.centre[0] = cx;
        shape.centre[1] = cz;
        shape.cos = std::cos(b.heading);
        shape.sin = std::sin(b.heading);
        shape.halfA = b.halfLength;
        shape.halfB = b.halfWidth;
        shape.eaveY = eaveY;
        // Here topY is at least 0.3 m above eaveY, as pitchedRoof requires of a house without
        // wings.
        shape.ridgeY = topY;
        shape.kind = rec.roofKind();
        shape.ridgeAlongA = rec.ridgeAlong();
        house.solar = rec.solar();
        house.mainRoof = true;
        far ? roofs::prism(shape, house, look, vertices) : roofs::pitched(shape, house, look, vertices);
    } else if (n > 0) {
        // Lies 0.12 m above the eaves, so a parapet, which ends at 0.49 m, hides its edge.
        flatRoof(outline, eaveY + 0.12f, roofColour, {7, baked, 0.05f, 1}, vertices);
        if (facadeFlag && !far)
            for (size_t i = 0; i < n; ++i) {
                const scenery::Point a = outline[i], c = outline[(i + 1) % n];
                const float len = std::hypot(c[0] - a[0], c[1] - a[1]);
                // Very short edges get no parapet piece; this also keeps the divisions below from
                // a zero length.
                if (!(len >= 0.1f)) continue;
                const float ux = (c[0] - a[0]) / len, uz = (c[1] - a[1]) / len;
                const float mx = (a[0] + c[0]) / 2, mz = (a[1] + c[1]) / 2;
                // The parapet is centred on the wall line, 0.12 m to either side.
                house_detail::block(vertices, wall, {6, baked, 0.12f, eaveY + 0.5f}, mx, mz, ux, uz, len / 2, 0.12f,
                                    eaveY, eaveY + 0.42f);
                // The coping juts out 5 cm on both sides and 4 cm at each end, so that
                // neighbouring pieces overlap at the corners.
                house_detail::block(vertices, wall * 0.65f, {0, baked, 0.12f, eaveY + 0.5f}, mx, mz, ux, uz,
                                    len / 2 + 0.04f, 0.17f, eaveY + 0.42f, eaveY + 0.49f);
            }
    }
}

} // namespace

void standing(const scenery::Building &b, const Site &site, bool facadesAllowed, bool detailsAllowed,
              std::vector<mesh::Vertex> &vertices, float dx, float dz, std::vector<mesh::Glow> &glows) {
    build(b, site, facadesAllowed, detailsAllowed, false, vertices, dx, dz, glows);
}

void standingFar(const scenery::Building &b, const Site &site, bool facadesAllowed, bool detailsAllowed,
                 std::vector<mesh::Vertex> &vertices, float dx, float dz) {
    // Stays empty: the far form skips the lit windows, and its facade call takes no glow list.
    std::vector<mesh::Glow> none;
    build(b, site, facadesAllowed, detailsAllowed, true, vertices, dx, dz, none);
}

} // namespace vw::terrain::houses
