/*
 * Builds the road's triangle lists from a route and the ground around it. roadPoints first works
 * out centre, side, shade and edge profiles for the route points; Road::build then walks the
 * segments and appends ribbon, turn discs, edges and, on a dark road, posts and lights. The
 * vertices are cut into a chunk per 64 segments. farLevel runs last, because it pairs a coarse
 * chunk with each finished one and reads the same points, so both levels meet the ground alike.
 */
#include "roads/RoadMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vw::roads {
namespace {

constexpr float kHalf = 3.8f;
// Sampled heights below this mean that there is no ground at that place.
constexpr float kNoGround = -3.4e37f;

// Stations run outward from the road's edge in metres, while heights are absolute. Only the first
// count entries hold a slope, and count is at least 1. wall is the drop below the road's edge and
// is read only for kind 1, for which the stations may be half filled.
struct SideProfile {
    int kind = 0; // 0 slope, 1 wall
    Vec3 colour;
    int count = 1;
    float station[8] {}, height[8] {};
    float wall = 0.7f;
};

struct RoadPoint {
    Vec3 centre, side;
    float distance, grade, shade;
    SideProfile profiles[2];
};

float routeGap(const route::Route &r, float a, float b) {
    float d = std::fabs(a - b);
    // Takes the shorter way round: on a 1000 m loop, 990 and 10 are 20 m apart, not 980.
    if (r.isLoop) d = std::min(d, r.length - d);
    return d;
}

// radius2 is a squared distance. Points less than 30 m away along the route belong to the same
// stretch and don't count, or a place beside the road would be refused for its own road. It scans
// the whole route on each call.
bool nearOtherStretch(const route::Route &r, float x, float z, float distance, float radius2) {
    for (size_t j = 0; j < r.points.size(); ++j) {
        const auto &p = r.points[j];
        float dx = p.x - x, dz = p.z - z;
        if (dx * dx + dz * dz <= radius2 && routeGap(r, r.distances[j], distance) >= 30) return true;
    }
    return false;
}

// The scenery items a post must keep clear of, by 16 m cell: a course has thousands of trees and a
// long road thousands of posts, so each post asks only the items whose reach covers its cell.
class ItemCells {
public:
    // Keeps a reference and stores indices into the list, so the list must outlive this object and
    // stay unchanged.
    explicit ItemCells(const std::vector<PlacedItem> &items) : items_(items) {
        for (uint32_t i = 0; i < items.size(); ++i) {
            const PlacedItem &it = items[i];
            if (it.kind == 2 || !std::isfinite(it.position.x) || !std::isfinite(it.position.z) || !std::isfinite(it.radius))
                continue;
            // The reach is never smaller than the distance tested in blocks, so no hit is lost to
            // the grid. An item at x = 15 with radius 2 reaches from 12 to 18 and is entered in
            // columns 0 and 1.
            const float reach = 1 + std::max(it.radius, 0.0f);
            if (reach > 64) { // rare and huge: asked by every post
                wide_.push_back(i);
                continue;
            }
            const int64_t x0 = cell(it.position.x - reach), x1 = cell(it.position.x + reach);
            const int64_t z0 = cell(it.position.z - reach), z1 = cell(it.position.z + reach);
            for (int64_t cx = x0; cx <= x1; ++cx)
                for (int64_t cz = z0; cz <= z1; ++cz) cells_[key(cx, cz)].push_back(i);
        }
    }

    // Whether (x, z) lies within 1 m plus an item's radius of any item but those of kind 2.
    bool blocks(float x, float z) const {
        auto near = [&](uint32_t i) {
            const PlacedItem &it = items_[i];
            return std::hypot(it.position.x - x, it.position.z - z) < 1 + it.radius;
        };
        for (uint32_t i : wide_)
            if (near(i)) return true;
        // One cell is enough, since the constructor entered the item in the cells its reach
        // touches.
        auto found = cells_.find(key(cell(x), cell(z)));
        if (found == cells_.end()) return false;
        return std::any_of(found->second.begin(), found->second.end(), near);
    }

private:
    // The clamp keeps the cast to an integer in range; floor puts -1 in cell -1 instead of sharing
    // cell 0.
    static int64_t cell(float v) { return int64_t(std::floor(std::clamp(v, -1e9f, 1e9f) / 16)); }
    // Clamped cells stay within about 62.5 million either way, so 32 bits hold them and distinct
    // cells get distinct keys.
    static uint64_t key(int64_t cx, int64_t cz) { return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cz); }

    const std::vector<PlacedItem> &items_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> wide_;
};

// A fixed mix of segment number and salt c, so the same road gets the same values at each build.
// Unsigned overflow wraps and is part of the mix.
float hashUnit(uint32_t n, uint32_t c) {
    uint32_t base = n * 0x8DA6B343u;
    uint32_t x = base ^ c;
    x ^= x >> 13;
    x *= 0x5BD1E995u;
    // x >> 15 has at most 17 bits, so the xor stays within 24 bits and the result lies in [0, 1).
    return float((x & 0xFFFFFF) ^ (x >> 15)) / 16777216.0f;
}

// A bank's face from the road's edge (a to b) out to its foot (sa to sb), wound as the ground's
// faces are where they face up: both sides of the road then show only their faces, from above.
template <class Put>
void bank(Vec3 a, Vec3 sa, Vec3 sb, Vec3 b, Vec3 n, Vec3 ca, Vec3 cb, Vec4 ea, Vec4 eb, bool turned, Put &put) {
    // Both branches cover the same quad; the turned one swaps the last two corners of each
    // triangle to reverse its winding.
    if (turned) {
        put(a, n, ca, ea);
        put(sb, n, cb, eb);
        put(sa, n, ca, ea);
        put(a, n, ca, ea);
        put(b, n, cb, eb);
        put(sb, n, cb, eb);
    } else {
        put(a, n, ca, ea);
        put(sa, n, ca, ea);
        put(sb, n, cb, eb);
        put(a, n, ca, ea);
        put(sb, n, cb, eb);
        put(b, n, cb, eb);
    }
}

// How far the ground's shadow falls on the road at p, from the ground's height along the ray to
// the sun: 1 in full sun.
float sunShade(const terrain::heightfield::Heightfield &field, const Vec3 &p, Vec3 sun, float sh) {
    float m = 1;
    // With the sun straight overhead the ray has no horizontal direction to step along and the
    // divisions by sh would fail, so m stays 1.
    if (sh > 1e-6f) {
        float t = 14.4f;
        while (t < 1500) {
            float ray = p.y + 0.25f + 1.2f + t * sun.y / sh;
            // Above the ceiling no ground is expected to reach the ray, so the march can end
            // early.
            if (ray > field.ceiling) break;
            float gnd = field.sample(p.x + t * sun.x / sh, p.z + t * sun.z / sh);
            // Clearance is measured against 5% of the distance, which softens far shadows. At t =
            // 100 a clearance of 2.5 gives m = 0.5 and a result of 0.5.
            if (gnd > kNoGround) m = std::min(m, (ray - gnd) / (0.05f * t));
            if (m <= 0) break;
            t = t * 1.1f + 1;
        }
    }
    m = std::clamp(m, 0.0f, 1.0f);
    // A ray that stays clear leaves m at 1 and returns 0; ground touching the ray brings m to 0
    // and returns 1.
    return m <= 0 ? 1.0f : 1 - m * m * (3 - 2 * m);
}

// One side of the road at a point (s2 0 left, 1 right): an earth slope down to the ground in up
// to eight steps, or a wall where the ground is missing or the slope's foot would land on another
// stretch of the route.
void sideProfile(const route::Route &route, const terrain::heightfield::Heightfield &field, RoadPoint &rp, int s2,
                 float v, Vec3 verge) {
    float sign = s2 == 0 ? -1.0f : 1.0f;
    SideProfile &pr = rp.profiles[s2];
    pr.colour = verge;
    auto groundAt = [&](float beyond) {
        Vec3 q = rp.centre + rp.side * (sign * (kHalf + beyond));
        return field.sample(q.x, q.z);
    };
    float e[8];
    for (int k = 0; k < 8; ++k) e[k] = groundAt(1.5f + float(k));
    bool fallback = e[0] < kNoGround;
    // The ground is close enough for a single step. With v = 100 and ground at 99.5, 99.25 is
    // above 99.1, so the slope ends at 99.1, under the ground's surface.
    if (!fallback && e[0] - 0.25f >= v - 0.9f) {
        pr.kind = 0;
        pr.count = 1;
        pr.station[0] = 1.5f;
        pr.height[0] = v - 0.9f;
    } else if (!fallback) {
        pr.count = 8;
        for (int k = 0; k < 8; ++k) {
            if (e[k] < kNoGround) {
                fallback = true;
                break;
            }
            // The slope falls 0.6 per metre but is held at least 0.25 under the ground, and it
            // stops where the plain slope gets that deep by itself. With v = 100 and ground at 98,
            // the heights are 97.75 three times, then 97.3, and count is 4. If no step gets there,
            // count stays 8.
            float target = v - 0.9f - 0.6f * float(k);
            pr.station[k] = 1.5f + float(k);
            pr.height[k] = std::min(target, e[k] - 0.25f);
            if (k >= 1 && target <= e[k] - 0.25f) {
                pr.count = k + 1;
                break;
            }
        }
        if (!fallback) {
            // The foot must keep more than 4.3 m (18.49 squared) from points of another stretch,
            // or the bank would spill onto that road.
            Vec3 foot = rp.centre + rp.side * (sign * (pr.station[pr.count - 1] + kHalf));
            if (nearOtherStretch(route, foot.x, foot.z, rp.distance, 18.49f)) fallback = true;
        }
    }
    if (fallback) {
        float edge = groundAt(0);
        // Missing ground counts as no drop and gives the lowest wall, 0.7. A drop of 5 gives 5.3,
        // so the wall's foot goes 0.3 into the ground, and 14 is the limit.
        float g = edge < kNoGround ? 0 : v - edge;
        pr.kind = 1;
        pr.wall = g <= 1 ? 0.7f : std::min(g + 0.3f, 14.0f);
    }
}

// The road at each route point: its centre a little above the route, its side, shade and the
// profiles of its two edges.
std::vector<RoadPoint> roadPoints(const route::Route &route, const terrain::heightfield::Heightfield &field, Vec3 verge) {
    size_t n = route.points.size();
    Vec3 sun = field.sunDirection;
    float sh = std::hypot(sun.x, sun.z);
    std::vector<RoadPoint> pts(n);
    for (size_t i = 0; i < n; ++i) {
        auto &rp = pts[i];
        const Vec3 &p = route.points[i];
        auto s = route.sample(route.distances[i]);
        rp.centre = {p.x, p.y + 0.25f, p.z};
        rp.side = {-s.dz, 0, s.dx};
        rp.distance = route.distances[i];
        rp.grade = s.grade;
        // Sun shadow of the ground on the road.
        rp.shade = sunShade(field, p, sun, sh);
        float v = p.y + 0.25f;
        // Comes last because sideProfile reads the centre, side and distance set above.
        for (int s2 = 0; s2 < 2; ++s2) sideProfile(route, field, rp, s2, v, verge);
    }
    return pts;
}

// The look's colours of the road's edges and posts, and the ground value its banks carry.
struct RoadColours {
    Vec3 curb, curbStone, bollard, bollardLight;
    float gval;
};

// The turn-around disc where the route doubles back between two points.
void turnDisc(const terrain::heightfield::Heightfield &field, const RoadPoint &a, const RoadPoint &b, float gval,
              PageVector<mesh::Vertex> &out) {
    auto put = [&](Vec3 p, Vec3 nrm, Vec3 col, Vec4 extra) { out.push_back({p, nrm, col, extra}); };
    // Raised 2 cm so that the disc doesn't fight for depth with the ribbon it overlaps.
    Vec3 c = (a.centre + b.centre) * 0.5f + Vec3 {0, 0.02f, 0};
    for (int s = 0; s < 24; ++s) {
        float t0 = float(s) * float(M_PI) / 12, t1 = float(s + 1) * float(M_PI) / 12;
        Vec3 d0 {std::cos(t0), 0, std::sin(t0)}, d1 {std::cos(t1), 0, std::sin(t1)};
        Vec3 r0 = c + d0 * kHalf, r1 = c + d1 * kHalf;
        put(c, {0, 0, 0}, {a.shade, 0, 0}, {4, 0, 4.5f, a.grade});
        put(r0, d0, {a.shade, 0, 0}, {4, 1, 4.5f, a.grade});
        put(r1, d1, {a.shade, 0, 0}, {4, 1, 4.5f, a.grade});
        auto outer = [&](Vec3 d) {
            Vec3 q = c + d * 5.3f;
            float gnd = field.sample(q.x, q.z);
            // The skirt ends 1.5 m beyond the rim, 0.3 below the ground or the disc, whichever is
            // lower. Missing ground counts as the disc's height.
            q.y = std::min(c.y, gnd > kNoGround ? gnd : c.y) - 0.3f;
            return q;
        };
        Vec3 o0 = outer(d0), o1 = outer(d1);
        Vec3 bis = normalizeOr(d0 + d1, d0);
        Vec3 sn = normalizeOr(bis + Vec3 {0, 2, 0}, {0, 1, 0});
        Vec3 col = a.profiles[0].colour;
        Vec4 ex {0, a.shade, 0.12f, gval};
        put(r0, sn, col, ex);
        put(o0, sn, col, ex);
        put(o1, sn, col, ex);
        put(r0, sn, col, ex);
        put(o1, sn, col, ex);
        put(r1, sn, col, ex);
    }
}

// The ribbon between two points: four strips where one edge runs much longer than the other.
void ribbon(const RoadPoint &a, const RoadPoint &b, PageVector<mesh::Vertex> &V) {
    auto push = [&](Vec3 p, Vec3 nrm, Vec3 col, Vec4 extra) { V.push_back({p, nrm, col, extra}); };
    Vec3 la = a.centre - a.side * kHalf, ra = a.centre + a.side * kHalf;
    Vec3 lb = b.centre - b.side * kHalf, rb = b.centre + b.side * kHalf;
    float le = length(lb - la), re = length(rb - ra);
    // On a sharp bend the quad is far from a rectangle, and two triangles would skew the
    // across-road value in extra.y. Edges of 4 and 2 m give 3 > 2 and four strips; equal edges
    // give one.
    int strips = std::max(le, re) * 0.75f > std::min(le, re) ? 4 : 1;
    for (int k = 0; k < strips; ++k) {
        float f0 = float(k) / float(strips), f1 = float(k + 1) / float(strips);
        auto at = [&](const RoadPoint &e, float f) { return e.centre + e.side * (kHalf * (2 * f - 1)); };
        auto vtx = [&](const RoadPoint &e, float f) {
            push(at(e, f), e.side, {e.shade, 0, 0}, {2, 2 * f - 1, e.distance, e.grade});
        };
        vtx(a, f0);
        vtx(a, f1);
        vtx(b, f1);
        vtx(a, f0);
        vtx(b, f1);
        vtx(b, f0);
    }
}

// Each side's wall or slope between two points.
void edges(const RoadPoint &a, const RoadPoint &b, const RoadColours &colours, PageVector<mesh::Vertex> &V) {
    auto push = [&](Vec3 p, Vec3 nrm, Vec3 col, Vec4 extra) { V.push_back({p, nrm, col, extra}); };
    const Vec3 &curb = colours.curb, &curbStone = colours.curbStone;
    const float gval = colours.gval;
    for (int s = 0; s < 2; ++s) {
        float sign = s == 0 ? -1.0f : 1.0f;
        const SideProfile &pa = a.profiles[s], &pb = b.profiles[s];
        Vec3 ea = a.centre + a.side * (sign * kHalf), eb = b.centre + b.side * (sign * kHalf);
        // One walled end makes the whole segment a wall, with the slope end at the lowest height,
        // 0.7. A walled profile's stations are therefore not read below.
        if (pa.kind == 1 || pb.kind == 1) {
            float ha = pa.kind == 1 ? pa.wall : 0.7f, hb = pb.kind == 1 ? pb.wall : 0.7f;
            auto blend = [](float h) { return smoothstep01((h - 0.7f) / 2.3f); };
            // Where the route doubles back the two sides can cancel out; the fallback then leaves
            // a zero normal.
            Vec3 nbase = normalizeOr((a.side + b.side) * (0.5f * sign), {0, 0, 0});
            auto wallVertex = [&](Vec3 p, float h, float shade) {
                float bb = blend(h);
                Vec3 nn = normalizeOr(nbase + Vec3 {0, 0.6f * bb, 0}, nbase);
                push(p, nn, lerp(curb, curbStone, bb), {0, shade, 0.3f, 1.0f});
            };
            Vec3 ba = ea - Vec3 {0, ha, 0}, bb2 = eb - Vec3 {0, hb, 0};
            wallVertex(ea, ha, a.shade);
            wallVertex(eb, hb, b.shade);
            wallVertex(bb2, hb, b.shade);
            wallVertex(ea, ha, a.shade);
            wallVertex(bb2, hb, b.shade);
            wallVertex(ba, ha, a.shade);
        } else {
            // The side with fewer steps repeats its last station, so further steps fan out from
            // that point and one of their two triangles collapses.
            int count = std::max(pa.count, pb.count);
            Vec3 prevA = ea, prevB = eb;
            for (int k = 0; k < count; ++k) {
                int ka = std::min(k, pa.count - 1), kb = std::min(k, pb.count - 1);
                Vec3 sa = ea + a.side * (sign * pa.station[ka]);
                sa.y = pa.height[ka];
                Vec3 sb = eb + b.side * (sign * pb.station[kb]);
                sb.y = pb.height[kb];
                Vec3 fn = normalizeOr(cross(sa - prevA, sb - prevA), {0, 0, 0});
                // Has to be read before the flip below, which makes the normal face up and would
                // hide the winding.
                const bool turned = fn.y > 0; // wound against the ground's own facing up
                if (fn.y < 0) fn = -fn;
                Vec4 exA {0, a.shade, 0.12f, gval}, exB {0, b.shade, 0.12f, gval};
                bank(prevA, sa, sb, prevB, fn, pa.colour, pb.colour, exA, exB, turned, push);
                prevA = sa;
                prevB = sb;
            }
        }
    }
}

// Bollards every 24 m of route distance between two points, alternating sides, each with its
// lit top and glow, clear of the scenery items and of other stretches of the route.
void bollards(const route::Route &route, const ItemCells &keepClear, const RoadPoint &a, const RoadPoint &b,
              const RoadColours &colours, Road &road) {
    auto &V = road.vertices;
    auto push = [&](Vec3 p, Vec3 nrm, Vec3 col, Vec4 extra) { V.push_back({p, nrm, col, extra}); };
    const Vec3 &bollard = colours.bollard, &bollardLight = colours.bollardLight;
    // k counts from the route's start, so sides keep alternating across segments. A segment from
    // 20 to 70 gets posts at 24 and 48. One exactly on a shared point goes to the segment that
    // starts there, never to both.
    int64_t k0 = int64_t(std::ceil(a.distance / 24.0f));
    for (int64_t k = k0; float(k) * 24.0f < b.distance; ++k) {
        float d = float(k) * 24.0f;
        auto s = route.sample(d);
        Vec3 side {-s.dz, 0, s.dx};
        float sign = (k % 2) ? -1.0f : 1.0f;
        Vec3 base = s.position + side * (4.3f * sign);
        // Posts stand 0.5 m outside the edge and keep more than 5.8 m (33.64 squared) from points
        // of other stretches.
        if (keepClear.blocks(base.x, base.z) || nearOtherStretch(route, base.x, base.z, d, 33.64f)) continue;
        Vec3 fwd {s.dx, 0, s.dz};
        auto box = [&](float y0, float y1, Vec3 col, float kind, float shade) {
            Vec3 corners[4] = {base + side * 0.09f + fwd * 0.09f, base - side * 0.09f + fwd * 0.09f,
                               base - side * 0.09f - fwd * 0.09f, base + side * 0.09f - fwd * 0.09f};
            Vec4 ex = kind == 5 ? Vec4 {5, 0, 0, 1} : Vec4 {0, shade, 0.2f, 1};
            for (int q = 0; q < 4; ++q) {
                Vec3 p0 = corners[q], p1 = corners[(q + 1) % 4];
                // From the post's axis to the middle of the face, so the normal points outward.
                Vec3 nn = normalizeOr((p0 + p1) * 0.5f - base, side);
                Vec3 a0 = p0 + Vec3 {0, y0, 0}, a1 = p1 + Vec3 {0, y0, 0}, b0 = p0 + Vec3 {0, y1, 0}, b1 = p1 + Vec3 {0, y1, 0};
                push(a0, nn, col, ex);
                push(a1, nn, col, ex);
                push(b1, nn, col, ex);
                push(a0, nn, col, ex);
                push(b1, nn, col, ex);
                push(b0, nn, col, ex);
            }
        };
        box(0, 1.15f, bollard, 0, a.shade);
        box(1.15f, 1.35f, bollardLight, 5, 0);
        Vec3 top[4] = {base + side * 0.09f + fwd * 0.09f, base - side * 0.09f + fwd * 0.09f,
                       base - side * 0.09f - fwd * 0.09f, base + side * 0.09f - fwd * 0.09f};
        for (auto &t : top) t.y += 1.35f;
        Vec4 ex {5, 0, 0, 1};
        push(top[0], {0, 1, 0}, bollardLight, ex);
        push(top[1], {0, 1, 0}, bollardLight, ex);
        push(top[2], {0, 1, 0}, bollardLight, ex);
        push(top[0], {0, 1, 0}, bollardLight, ex);
        push(top[2], {0, 1, 0}, bollardLight, ex);
        push(top[3], {0, 1, 0}, bollardLight, ex);
        road.glows.push_back({base + Vec3 {0, 1.25f, 0}, {0.75f, 0.55f, 0.33f}, 0.154f, 0});
    }
}

// Seven segments in ten get a dusk light beside their start, off the road at a height of its own,
// all drawn from the segment's number.
void duskLight(const route::Route &route, const terrain::heightfield::Heightfield &field, uint32_t nn,
               const RoadPoint &a, Road &road) {
    float r1 = hashUnit(nn, 0x48CFC032u), r2 = hashUnit(nn, 0xF8E271B4u), r3 = hashUnit(nn, 0x2816E136u);
    float r4 = hashUnit(nn, 0x8879023Au), r5 = hashUnit(nn, 0x584A92B8u);
    if (r1 < 0.7f) {
        auto s = route.sample(a.distance);
        float sign = r2 < 0.5f ? -1.0f : 1.0f;
        // The light lands 5.5 to 21.5 m from the centre line, so at least 1.7 m off the edge, and
        // up to 1 m forward or back along the road.
        Vec3 pos = a.centre + a.side * (sign * (5.5f + 16 * r3)) + Vec3 {s.dx, 0, s.dz} * (2 * r4 - 1);
        float gnd = field.sample(pos.x, pos.z);
        pos.y = (gnd > kNoGround ? gnd : a.centre.y) + 0.4f + 1.6f * r5;
        road.duskLights.push_back({a.distance, {pos.x, pos.y, pos.z, 0.2f, 0.6f, 0.75f, 0.3f, 2.0f}});
    }
}

// Per chunk of the full road (64 segments), its coarse stand-in over the same points.
void farLevel(const route::Route &route, const terrain::heightfield::Heightfield &field,
              const std::vector<RoadPoint> &pts, size_t segs, uint32_t farStride, const RoadColours &colours,
              Road &road) {
    const size_t n = pts.size();
    const Vec3 &curb = colours.curb, &curbStone = colours.curbStone;
    const float gval = colours.gval;
    auto &F = road.farVertices;
    auto put = [&](Vec3 p, Vec3 nrm, Vec3 col, Vec4 extra) { F.push_back({p, nrm, col, extra}); };
    for (size_t c = 0; c < road.chunks.size(); ++c) {
        // Chunk c stands for segments 64c to 64c + 63. That holds because a segment's ribbon adds
        // vertices, so the build closes no empty chunk that would shift the count.
        const size_t first = c * 64, end = std::min(first + 64, segs);
        const size_t start = F.size();
        for (size_t i = first; i < end; i += farStride) {
            // The last step is shortened to end at the chunk's border, so neighbouring chunks
            // share that point at either level. With a stride of 10 the steps start at 0, 10 and
            // so on to 60, and the last one ends at 64.
            const size_t j = std::min<size_t>(i + farStride, end);
            const RoadPoint &a = pts[i];
            RoadPoint b = pts[j % n];
            if (j == n) b.distance = route.length;
            // Turns are looked for in the skipped segments too, as a reversal between i and j
            // wouldn't show in the two end points.
            for (size_t k = i; k < j; ++k)
                if (dot(pts[k].side, pts[(k + 1) % n].side) < 0) turnDisc(field, pts[k], pts[(k + 1) % n], gval, F);
            Vec3 la = a.centre - a.side * kHalf, ra = a.centre + a.side * kHalf;
            Vec3 lb = b.centre - b.side * kHalf, rb = b.centre + b.side * kHalf;
            put(la, a.side, {a.shade, 0, 0}, {2, -1, a.distance, a.grade});
            put(ra, a.side, {a.shade, 0, 0}, {2, 1, a.distance, a.grade});
            put(rb, b.side, {b.shade, 0, 0}, {2, 1, b.distance, b.grade});
            put(la, a.side, {a.shade, 0, 0}, {2, -1, a.distance, a.grade});
            put(rb, b.side, {b.shade, 0, 0}, {2, 1, b.distance, b.grade});
            put(lb, b.side, {b.shade, 0, 0}, {2, -1, b.distance, b.grade});
            for (int s = 0; s < 2; ++s) {
                const float sign = s == 0 ? -1.0f : 1.0f;
                const SideProfile &pa = a.profiles[s], &pb = b.profiles[s];
                const Vec3 ea = a.centre + a.side * (sign * kHalf), eb = b.centre + b.side * (sign * kHalf);
                if (pa.kind == 1 || pb.kind == 1) {
                    const float ha = pa.kind == 1 ? pa.wall : 0.7f, hb = pb.kind == 1 ? pb.wall : 0.7f;
                    const Vec3 nbase = normalizeOr((a.side + b.side) * (0.5f * sign), {0, 0, 0});
                    const Vec3 ba = ea - Vec3 {0, ha, 0}, bb = eb - Vec3 {0, hb, 0};
                    auto wall = [&](Vec3 p, float h, float shade) {
                        const float t = smoothstep01((h - 0.7f) / 2.3f);
                        put(p, normalizeOr(nbase + Vec3 {0, 0.6f * t, 0}, nbase), lerp(curb, curbStone, t), {0, shade, 0.3f, 1.0f});
                    };
                    wall(ea, ha, a.shade);
                    wall(eb, hb, b.shade);
                    wall(bb, hb, b.shade);
                    wall(ea, ha, a.shade);
                    wall(bb, hb, b.shade);
                    wall(ba, ha, a.shade);
                    continue;
                }
                // Goes straight from the edge to the last station, leaving out the steps between.
                Vec3 sa = ea + a.side * (sign * pa.station[pa.count - 1]);
                sa.y = pa.height[pa.count - 1];
                Vec3 sb = eb + b.side * (sign * pb.station[pb.count - 1]);
                sb.y = pb.height[pb.count - 1];
                Vec3 fn = normalizeOr(cross(sa - ea, sb - ea), {0, 0, 0});
                const bool turned = fn.y > 0;
                if (fn.y < 0) fn = -fn;
                const Vec4 exA {0, a.shade, 0.12f, gval}, exB {0, b.shade, 0.12f, gval};
                bank(ea, sa, sb, eb, fn, pa.colour, pb.colour, exA, exB, turned, put);
            }
        }
        mesh::Chunk &near = road.chunks[c];
        mesh::Chunk far = mesh::chunkOf(F, start, F.size());
        // Both levels get the union of their boxes, so a test made on the box alone gives the same
        // answer for either.
        far.min = {std::min(near.min.x, far.min.x), std::min(near.min.y, far.min.y), std::min(near.min.z, far.min.z)};
        far.max = {std::max(near.max.x, far.max.x), std::max(near.max.y, far.max.y), std::max(near.max.z, far.max.z)};
        near.min = far.min;
        near.max = far.max;
        near.detail = mesh::kNearDetail;
        far.detail = mesh::kFarDetail;
        if (far.vertexCount > 0) road.farChunks.push_back(far);
    }
}

} // namespace

Road Road::build(const route::Route &route, const terrain::heightfield::Heightfield &field, const look::Look &look,
                 const std::vector<PlacedItem> &items, bool dark, uint32_t farStride) {
    Road road;
    static const std::vector<PlacedItem> kNone;
    // Both choices are lasting vectors, so the reference held by ItemCells binds to one of them
    // without a copy; that is why the empty list is static.
    const ItemCells keepClear(dark ? items : kNone); // only a dark road has posts
    size_t n = route.points.size();
    const std::vector<RoadPoint> pts = roadPoints(route, field, look.color(look::Key::verge).lin());
    const RoadColours colours {look.color(look::Key::curb).lin(), look.color(look::Key::curb_stone).lin(),
                               look.color(look::Key::bollard).lin(),
                               look.color(look::Key::bollard_light).lin() * look.num(look::Key::bollard_light_intensity),
                               field.realGround ? 0.25f : 0.0f};
    auto &V = road.vertices;
    size_t chunkStart = 0;
    auto closeChunk = [&] {
        if (V.size() > chunkStart) road.chunks.push_back(mesh::chunkOf(V, chunkStart, V.size()));
        chunkStart = V.size();
    };
    // A loop also closes its last segment back to the first point, or its road would end in a 2 m gap.
    size_t segs = route.isLoop ? n : (n >= 1 ? n - 1 : 0);
    for (size_t i = 0; i < segs; ++i) {
        // Closes before segment 64, 128 and so on adds anything, so a segment's discs, walls and
        // posts stay in its own chunk.
        if (i % 64 == 0 && i > 0) closeChunk();
        const RoadPoint &a = pts[i];
        RoadPoint b = pts[(i + 1) % n];
        // The closing segment ends at point 0, whose distance is the route's start. Without this
        // its distances would run backwards and the post loop would find nothing. b is a copy, so
        // pts stays as it was.
        if (i + 1 == n) b.distance = route.length;
        ribbon(a, b, V);
        if (dot(a.side, b.side) < 0) turnDisc(field, a, b, colours.gval, V);
        edges(a, b, colours, V);
        if (dark) {
            bollards(route, keepClear, a, b, colours, road);
            duskLight(route, field, uint32_t(i), a, road);
        }
    }
    closeChunk();
    // A stride of 0 or 1 builds no far level; 0 would also keep farLevel's loop from advancing.
    if (farStride > 1) farLevel(route, field, pts, segs, farStride, colours, road);
    return road;
}

} // namespace vw::roads
