/*
 * Dresses a house's walls, near and far. Both builders walk the footprint ring, derive storeys
 * from the wall height and let one shared routine place the bays, so windows keep their places and
 * lit state between the two levels of detail. The near builder gathers the holes while it draws
 * windows and doors, and only then can it cut the plaster and fit the plinth and stone trim around
 * them. The random choices come from the house's fraction, the seed and positions, so the same
 * input gives the same facade.
 */
#include "buildings/HouseFacade.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "buildings/HouseDetail.h"
#include "buildings/HouseFront.h"
#include "buildings/HouseParts.h"
#include "buildings/WallPlane.h"

namespace vw::terrain::house_detail {
namespace {

// Folds high bits into low ones before and after the input's own multiplications; the product
// wraps, which is well defined for unsigned integers.
uint32_t mix(uint32_t x) {
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    return x;
}
// The shifted part has 17 bits and the masked part 24, so the result stays below 2^24, which a
// float holds exactly, and the quotient lies in [0, 1).
float unit(uint32_t x) { return float((x & 0xffffffu) ^ (x >> 15)) / 16777216.0f; }
// Toward zero, saturating, 0 for NaN: house positions are bounded, this only keeps the cast defined.
int32_t truncated(float v) {
    if (!(v == v)) return 0;
    // The bounds are the largest floats that fit: the next one up is 2^31, which would overflow
    // the cast.
    return int32_t(std::clamp(v, -2147483520.0f, 2147483520.0f));
}
// The kinds that get bays of windows and trim; a kind outside this set, 1 and 2 gets no more than
// a plinth.
bool plastered(uint8_t kind) { return kind == 0 || kind == 3 || kind == 5 || kind == 7; }

// A barn's one wide door in its front wall, from the wall's midpoint `mid`.
void barnDoor(std::vector<mesh::Vertex> &out, const FacadeWall &w, const WallPlane &mid, float L, Vec3 timber) {
    // The door is 3.2 m wide, so the length test leaves at least 0.4 m of wall on either side.
    if (L > 4) mid.plate(out, -1.6f, 1.6f, w.floor, w.floor + 3, 0.04f, timber * 0.8f, {9, w.shade, 0.1f, 1});
}

// A shed's row of wide doors along its front wall.
void shedDoors(std::vector<mesh::Vertex> &out, const FacadeWall &w, const WallPlane &wall, float L, Vec3 frame) {
    // One door per full 3 m, at least one, each centred in an equal share. A 7 m wall gets two, at
    // 1.75 and 5.25 m.
    const int m = std::max(int(std::floor(L / 3)), 1);
    for (int d = 0; d < m; ++d) {
        const float t = L * (float(d) + 0.5f) / float(m);
        wall.plate(out, t - 1.2f, t + 1.2f, w.floor, w.floor + 2.1f, 0.04f, frame * 0.85f, {9, w.shade, 0.1f, 1});
    }
}

} // namespace

Storeys storeysOf(const FacadeWall &w) {
    Storeys s;
    const float H = w.eave - w.floor;
    // Kept unclamped for the front-door and balcony code, and may be 0 for a very low wall.
    s.raw = int(std::round(H / 2.85f));
    const int clamped = std::clamp(s.raw, 1, 8);
    s.count = w.kind == 3 ? 1 : clamped;
    // Divides by the clamped number, never zero, and not by `count`, which is forced to 1 for kind
    // 3. A 6 m wall gives round(2.1) = 2 storeys of 3 m, with sills at 0.84 m and windows 1.38 m
    // high.
    s.height = H / float(clamped);
    s.sill = std::clamp(0.28f * s.height, 0.65f, 1.05f);
    s.window = std::clamp(0.46f * s.height, 1.0f, 1.4f);
    s.spacing = w.kind == 3 ? 3.6f : w.random < 0.35f ? 3.25f
                                                      : 2.85f;
    return s;
}

float litValue(uint32_t seed, float x, float z, int k) {
    // Positions are reduced to steps of a third of a metre, so tiny differences within a step do
    // not change the result. Near and far builders must pass the same bay point and storey, or
    // windows would switch on or off as the detail changes.
    const uint32_t qx = uint32_t(truncated(x * 3)), qz = uint32_t(truncated(z * 3));
    const uint32_t s1 = (seed ^ 0x51d0u) * 0xcb1ab31fu;
    const uint32_t s2 = (qz * 0xd8163841u) ^ s1;
    return unit(mix(((qx + 7u * uint32_t(k)) * 0x8da6b343u) ^ s2));
}

float stoneValue(float r, uint32_t j) {
    const float scaled = std::clamp(r * 10000.0f, 0.0f, 4294967040.0f);
    // The clamp lets NaN through, so it is replaced by 0 here before the cast. Its upper bound is
    // the largest float below 2^32.
    const uint32_t s3 = uint32_t(scaled == scaled ? scaled : 0) * 0xcb1ab31fu;
    return unit(mix((j * 0x8da6b343u) ^ s3));
}

// Visits the bays from the wall's start to its end and each bay from the bottom up. The near
// builder needs that order, because it cuts the plinth by moving along the openings.
void eachOpening(const FacadeWall &w, const Storeys &st, const WallPlane &wall, float L, bool isFront,
                 const std::function<void(const BayOpening &)> &visit) {
    const float h = st.height, limit = w.eave - 0.25f;
    // A 10 m wall at 2.85 m spacing has floor(9 / 2.85) = 3 bays, centred at 1.67, 5 and 8.33 m.
    const int nb = std::clamp(int(std::floor((L - 1) / st.spacing)), 0, 14);
    const bool hasDoor = isFront && w.kind != 3;
    // A front wall too short for any window still gets one bay for its door, at the middle.
    const int bays = nb > 0 ? nb : hasDoor ? 1
                                           : 0;
    const int doorBay = std::max(nb, 1) / 2;
    const bool balcony = isFront && house_front::hasBalcony(w, {{}, 0, L, st.raw, h});
    for (int b = 0; b < bays; ++b) {
        const float t = L * (float(b) + 0.5f) / float(std::max(nb, 1));
        const WallPlane bay {wall.x + wall.ux * t, wall.z + wall.uz * t, wall.ux, wall.uz, wall.nx, wall.nz};
        const bool doorHere = hasDoor && b == doorBay;
        for (int k = 0; k < st.count; ++k) {
            float y = w.kind == 3 ? w.floor + 2.0f : w.floor + st.sill + float(k) * h;
            float height = w.kind == 3 ? 3.2f : st.window;
            // Above the door a balcony needs an opening to step through, so it starts 5 cm above
            // the storey line instead of at sill height. With 3 m storeys it is min(2.6, 2.2) =
            // 2.2 m high.
            if (doorHere && k == 1 && balcony && w.fullWalls) {
                y = w.floor + h + 0.05f;
                height = std::min(h - 0.4f, 2.2f);
            }
            // Tops rise with the storey, so once one reaches within 0.25 m of the eave the ones
            // above cannot fit either.
            if (y + height > limit) break;
            visit({bay, t, y, height, k, doorHere && k == 0});
        }
    }
}

// Each wall passes through a chain of early exits by length and kind, then its openings, then the
// plaster and stonework, which need the full list of holes.
void facade(const FacadeWall &w, const look::Look &look, uint32_t seed, bool dusk, std::vector<mesh::Vertex> &out,
            std::vector<mesh::Glow> &glows) {
    const size_t count = w.footprint.size();
    if (count == 0) return;
    const float r = w.random;
    const Storeys st = storeysOf(w);
    const float H = w.eave - w.floor, h = st.height;
    WindowStyle style = WindowStyle::of(w.kind, look, r);
    // Windows are set into holes only where this builder draws the walls; elsewhere they must lie
    // on the face.
    style.recessed = style.detailed = w.fullWalls;
    const Vec3 timber = look.color(look::Key::timber).lin(), frame = look.color(look::Key::window_frame).lin();
    const Vec3 stone = frame * 0.73f;
    const Vec4 plain {0, w.shade, 0.1f, 1}, trim {0, w.shade, 0.16f, 1};
    const Vec4 plinthExtra {6, w.shade, 0.3f, w.eave};
    const bool drawsWalls = w.fullWalls && plastered(w.kind);
    // Declared outside the wall loop, so a house contributes at most one glow however many windows
    // are lit.
    bool glowing = false;

    for (size_t i = 0; i < count; ++i) {
        const scenery::Point P0 = w.footprint[i], P1 = w.footprint[(i + 1) % count];
        const float dx = P1[0] - P0[0], dz = P1[1] - P0[1], L = std::sqrt(dx * dx + dz * dz);
        const bool isFront = i == w.front;
        if (L < 1.5f) {
            // Too short for fittings, but the plaster must still be drawn or the shell would have
            // a gap.
            if (drawsWalls) facade_wall::openingWall(out, w, {}, P0, P1);
            continue;
        }
        const float ux = dx / L, uz = dz / L;
        const WallPlane wall {P0[0], P0[1], ux, uz, w.facing * uz, -w.facing * ux};
        // The same plane with its origin at the wall's midpoint, so offsets along it run from −L/2
        // to L/2.
        const WallPlane mid {P0[0] + ux * L / 2, P0[1] + uz * L / 2, ux, uz, wall.nx, wall.nz};
        if (w.kind == 1) {
            if (isFront) barnDoor(out, w, mid, L, timber);
            continue;
        }
        // One unbroken plinth when the walls are not cut here; otherwise it is added later, in
        // pieces that leave the doorways free.
        if (!drawsWalls) mid.plate(out, -L / 2, L / 2, w.ground, w.floor + 0.45f, 0.02f, w.color * 0.72f, plinthExtra);
        if (w.kind == 2) {
            if (isFront) shedDoors(out, w, wall, L, frame);
            continue;
        }
        if (!plastered(w.kind)) continue;

        // Bays over the storeys.
        std::vector<facade_wall::Opening> openings;
        // Filled in when the door's bay is visited and read again for the balcony, so the balcony
        // has to come after the visit.
        house_front::Front front {{}, 0, L, st.raw, h};
        const bool balcony = isFront && house_front::hasBalcony(w, front);
        eachOpening(w, st, wall, L, isFront, [&](const BayOpening &o) {
            if (o.door) {
                front.bay = o.bay;
                front.t = o.t;
                // The door gets the list of openings as well, so that its hole can be cut with the
                // windows'.
                house_front::door(w, front, look, out, openings);
                return;
            }
            const bool lit = dusk && litValue(seed, o.bay.x, o.bay.z, o.storey) < 0.32f;
            // The hole is 9 cm larger than the window all round: a half width of 0.5 at t = 5
            // gives 4.41 to 5.59.
            if (w.fullWalls)
                openings.push_back({o.t - style.halfWidth - 0.09f, o.t + style.halfWidth + 0.09f, o.y - 0.09f,
                                    o.y + o.height + 0.09f});
            house_parts::window(out, lit, style, look, plain, o.bay.x, o.bay.z, ux, uz, wall.nx, wall.nz, o.y, o.height);
            if (lit && !glowing) {
                glowing = true;
                mesh::Glow g;
                g.position = o.bay.at(0, o.y + o.height / 2, 0.6f);
                g.size = 2.2f;
                g.color = {0.2f, 0.116f, 0.05f};
                g.value = 1;
                glows.push_back(g);
            }
        });
        if (balcony) house_front::balcony(w, front, mid, look, out);
        if (!drawsWalls) continue;

        // The plaster wall with its holes, then the plinth between the doors.
        facade_wall::openingWall(out, w, openings, P0, P1);
        std::vector<std::pair<float, float>> spans;
        float cursor = 0;
        for (const facade_wall::Opening &o : openings)
            if (o.bottom < w.floor + 0.5f) {
                // If a hole starts before the cursor, this yields an empty span, which is skipped
                // below, rather than a reversed one.
                spans.push_back({cursor, std::max(o.start, cursor)});
                cursor = o.end;
            }
        spans.push_back({cursor, L});
        const bool dressed = w.kind == 0 && r >= 0.35f;
        for (auto [a, b] : spans) {
            if (b - a < 0.02f) continue;
            wall.plate(out, a, b, w.ground, w.floor + 0.45f, 0.02f, w.color * 0.65f, plinthExtra);
            const Vec3 base = wall.at((a + b) / 2, 0, 0);
            relief(out, stone * 0.85f, trim, base.x, base.z, ux, uz, wall.nx, wall.nz, (b - a) / 2, w.floor + 0.42f,
                   w.floor + 0.51f, 0.1f);
            if (!dressed) continue;
            // Rounding up keeps stones at 1.1 m or less: a 5 m span gets ceil(4.55) = 5 stones of
            // 1 m.
            const int k = int(std::ceil((b - a) / 1.1f));
            const float p = (b - a) / float(k);
            for (int j = 0; j < k; ++j) {
                const float s0 = std::max(a + p * float(j), a + 0.02f), s1 = std::min(a + p * float(j + 1), b - 0.02f);
                // Leaves `half` at 3 mm or more after the 12 mm inset, so a plate never turns
                // inside out. The insets of two neighbours form a 24 mm joint.
                if (s1 - s0 < 0.03f) continue;
                const float c = (s0 + s1) / 2, half = (s1 - s0) / 2 - 0.012f;
                wall.plate(out, c - half, c + half, w.floor - 0.12f, w.floor + 0.40f, 0.035f,
                           stone * (0.72f + 0.22f * stoneValue(r, uint32_t(j))), trim);
            }
        }
        if (dressed && r < 0.65f) {
            // Centred 0.12 m in with a half width of 0.12, each strip ends flush with its corner.
            for (float along : {0.12f, L - 0.12f}) {
                const Vec3 base = wall.at(along, 0, 0);
                relief(out, stone * 1.06f, trim, base.x, base.z, ux, uz, wall.nx, wall.nz, 0.12f, w.floor + 0.5f,
                       w.eave - 0.2f, 0.055f);
            }
        } else if (dressed) {
            // Corner stones for r from 0.65 up. Odd courses only: each stone is 0.85 m high and
            // the next starts 0.96 m higher, leaving an 11 cm gap.
            const int c = int(std::floor(H / 0.48f));
            if (c >= 2)
                for (int corner = 0; corner < 2; ++corner)
                    for (int j = 1; j < std::min(c, 24); j += 2) {
                        // Alternates between wide and narrow as j goes 1, 3, 5, 7. Placing the
                        // centre at `wq` keeps the outer edge on the corner for both widths.
                        const float wq = (j & 2) == 0 ? 0.19f : 0.13f;
                        const Vec3 base = wall.at(corner == 0 ? wq : L - wq, 0, 0);
                        const float bottom = w.floor + 0.48f * float(j);
                        relief(out, stone * 1.1f, trim, base.x, base.z, ux, uz, wall.nx, wall.nz, wq, bottom,
                               std::min(bottom + 0.85f, w.eave), 0.07f);
                    }
        }
        if (H > 4.5f && w.kind != 3 && !dressed) {
            // The band's centre is 15 mm out and its half width 60 mm, so it is partly buried in
            // the wall and stands 75 mm proud.
            const Vec3 c = mid.at(0, 0, 0.015f);
            block(out, stone * 0.96f, trim, c.x, c.z, ux, uz, L / 2, 0.06f, w.floor + h - 0.12f, w.floor + h + 0.02f);
        }
        const Vec3 c = mid.at(0, 0, 0.04f);
        block(out, stone, trim, c.x, c.z, ux, uz, L / 2, 0.09f, w.eave - 0.18f, w.eave - 0.04f);
    }
}

// The cheap counterpart: flat windows and doors, with no plaster, plinth, trim or glow. An empty
// footprint needs no check, as the loop and its modulo never run.
void farFacade(const FacadeWall &w, const look::Look &look, uint32_t seed, bool dusk, std::vector<mesh::Vertex> &out) {
    const size_t count = w.footprint.size();
    const Storeys st = storeysOf(w);
    WindowStyle style = WindowStyle::of(w.kind, look, w.random);
    style.recessed = w.fullWalls;
    style.detailed = false;
    const Vec3 timber = look.color(look::Key::timber).lin(), frame = look.color(look::Key::window_frame).lin();
    const Vec4 timberExtra {9, w.shade, 0.1f, 1}, plain {0, w.shade, 0.1f, 1};
    for (size_t i = 0; i < count; ++i) {
        const scenery::Point P0 = w.footprint[i], P1 = w.footprint[(i + 1) % count];
        const float dx = P1[0] - P0[0], dz = P1[1] - P0[1], L = std::sqrt(dx * dx + dz * dz);
        const bool isFront = i == w.front;
        if (L < 1.5f) continue;
        const float ux = dx / L, uz = dz / L;
        const WallPlane wall {P0[0], P0[1], ux, uz, w.facing * uz, -w.facing * ux};
        if (w.kind == 1 && isFront) barnDoor(out, w, {wall.x + ux * L / 2, wall.z + uz * L / 2, ux, uz, wall.nx, wall.nz}, L, timber);
        if (w.kind == 2 && isFront) shedDoors(out, w, wall, L, frame);
        if (!plastered(w.kind)) continue;
        eachOpening(w, st, wall, L, isFront, [&](const BayOpening &o) {
            if (!o.door) {
                // The same hash inputs and threshold as the near builder, so the same windows are
                // lit.
                const bool lit = dusk && litValue(seed, o.bay.x, o.bay.z, o.storey) < 0.32f;
                house_parts::farWindow(out, lit, style, look, plain, o.bay.x, o.bay.z, ux, uz, wall.nx, wall.nz, o.y,
                                       o.height);
                return;
            }
            // The dressed door's frame shows round its leaf only where it is set into a hole.
            if (w.fullWalls && !w.roadFacing) o.bay.plate(out, -0.62f, 0.62f, o.y, o.y + 2.2f, 0.03f, frame, plain);
            // The leaf lies 2 cm in front of the frame plate and is 0.12 m narrower on each side,
            // which leaves the frame visible as a border.
            o.bay.plate(out, -0.5f, 0.5f, o.y, o.y + 2.1f, 0.05f, timber, timberExtra);
        });
    }
}

} // namespace vw::terrain::house_detail
