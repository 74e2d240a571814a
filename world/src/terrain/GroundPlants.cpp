/*
 * Fills one terrain tile with low plants by testing a grid of 3 m spots and appending triangles to
 * the caller's vertex list. The houses, street pieces and parcels near the tile are gathered
 * first, so that the loop over spots searches short lists. A spot then gets a hashed position, is
 * moved onto a row of its parcel, and must pass tests of land class, road distance, slope, chance,
 * houses and streets before its cards are written. The random draws depend on the seed and the
 * spot's number alone, so rejecting one spot leaves its neighbours unchanged.
 */
#include "terrain/GroundPlants.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "terrain/RealColors.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::plants {
namespace {

// What one spot grows: n plants, each w wide and about h high in metres, with the look colour
// multiplied by factor. Rows of a parcel lie spacing metres apart.
struct Kind {
    uint32_t n;
    float w, h;
    look::Key colour;
    float factor, spacing;
};

// The plants of a class, or none for a class that carries no plants.
const Kind *kindOf(uint8_t cls) {
    static const Kind k3 {3, 0.75f, 0.75f, look::Key::field_green, 0.8f, 3.0f};
    static const Kind k4 {3, 0.75f, 0.62f, look::Key::field_gold, 0.95f, 3.0f};
    static const Kind k14 {4, 0.5f, 0.16f, look::Key::field_stubble, 1.05f, 0.5f};
    static const Kind k15 {4, 0.55f, 0.6f, look::Key::field_soy, 0.85f, 0.75f};
    static const Kind k16 {3, 0.7f, 0.45f, look::Key::field_potato, 0.8f, 0.75f};
    static const Kind k17 {3, 0.6f, 0.14f, look::Key::field_ley, 0.85f, 3.0f};
    // The low five bits choose the plants, so class 35 grows the same as class 3. The comparisons
    // in plant() use the whole value, so those two still count as different ground there.
    switch (cls & 31) {
    case 3: return &k3;
    case 4: return &k4;
    case 14: return &k14;
    case 15: return &k15;
    case 16: return &k16;
    case 17: return &k17;
    default: return nullptr;
    }
}

// One straight stretch of a street in world coordinates; half is the distance from its centre line
// within which plants may be refused.
struct Piece {
    float x0, z0, x1, z1, half;
};

} // namespace

void plant(const grid::Grid &g, const assembly::Inputs &in, uint64_t c0, uint64_t r0, std::vector<mesh::Vertex> &out) {
    if (!in.scenery) return;
    const scenery::SceneryData &data = in.scenery->data();
    const scenery::Point off = in.scenery->offset();
    // A density that is zero, negative or NaN fails the next test and leaves the tile bare.
    const float density = std::min(in.look.num(look::Key::plant_density), 2.0f);
    if (!(density > 0)) return;
    const float ox = g.origin[0], oz = g.origin[1];
    // The tile spans 24 cells of 9 m, which is 216 m; the rectangle adds 30 m on each side, hence
    // 246. Scenery records are stored without the offset, so off is added before they are compared
    // with it.
    const float rx0 = float(c0) * 9 + ox - 30, rx1 = float(c0) * 9 + ox + 246;
    const float rz0 = float(r0) * 9 + oz - 30, rz1 = float(r0) * 9 + oz + 246;
    auto overlaps = [&](float x0, float z0, float x1, float z1) { return x1 >= rx0 && x0 <= rx1 && z1 >= rz0 && z0 <= rz1; };
    std::vector<const scenery::Building *> houses;
    for (const scenery::Building &b : data.buildings) {
        const float cx = b.centre[0] + off[0], cz = b.centre[1] + off[1];
        const float e = 1.5f + std::max(std::fabs(b.halfLength), std::fabs(b.halfWidth));
        if (overlaps(cx - e, cz - e, cx + e, cz + e)) houses.push_back(&b);
    }
    std::vector<Piece> streets;
    for (const scenery::Street &s : data.streets) {
        const float half = 0.9f + 0.5f * s.width;
        // Written as k + 1 < size because size() - 1 would wrap round for a street without points.
        for (size_t k = 0; k + 1 < s.points.size(); ++k) {
            const Piece p {s.points[k][0] + off[0], s.points[k][1] + off[1], s.points[k + 1][0] + off[0],
                           s.points[k + 1][1] + off[1], half};
            if (overlaps(std::min(p.x0, p.x1) - half, std::min(p.z0, p.z1) - half, std::max(p.x0, p.x1) + half,
                         std::max(p.z0, p.z1) + half))
                streets.push_back(p);
        }
    }
    // Only the parcels that reach the tile's rectangle can hold its spots; scenery order stays.
    std::vector<const scenery::Field *> parcels;
    for (const scenery::Field &f : data.fields)
        if (overlaps(f.bounds[0] + off[0], f.bounds[1] + off[1], f.bounds[2] + off[0], f.bounds[3] + off[1])) parcels.push_back(&f);
    // Dense mode stops at 18 m from the road, while otherwise plants thin out up to 44 m.
    const float reach = in.dense ? 18.0f : 44.0f;
    auto h = [&](uint32_t k, int32_t i, int32_t j) { return mesh::hash01(in.seed ^ k, i, j); };
    auto classOf = [&](float x, float z) { return real::classAt(data, x - off[0], z - off[1]); };
    auto roadDistance = [&](float x, float z, const surface::Sample &s) {
        // Without a line hit the distance is at least 24 m. That exceeds the dense reach of 18 m,
        // so such spots stay empty in dense mode.
        const auto hit = g.roadLines.nearestOf(x, z, true);
        return hit ? hit->distance : std::max(s.routeDistance, 24.0f);
    };
    const uint64_t rowEnd = std::min(r0 + 24, g.rows() - 1), columnEnd = std::min(c0 + 24, g.columns() - 1);
    for (uint64_t r = r0; r < rowEnd; ++r)
        for (uint64_t c = c0; c < columnEnd; ++c) {
            const grid::GridVertex v = g.at(c, r);
            // Drops a whole cell before its nine spots are tried. The negated comparisons also
            // drop a NaN.
            if (!(v.routeDistance <= 94) || !(v.margin >= -9)) continue;
            for (int32_t i = 0; i < 3; ++i)
                for (int32_t j = 0; j < 3; ++j) {
                    // Spots are numbered over the whole grid, not within the tile, so the draws do
                    // not depend on which tile is being built.
                    const int32_t sc = int32_t(3 * c) + j, sr = int32_t(3 * r) + i;
                    float x = ox + 3 * (float(sc) + h(0x901, sc, sr)), z = oz + 3 * (float(sr) + h(0x902, sc, sr));
                    const auto k = classOf(x, z);
                    if (!k) continue;
                    const Kind *kind = kindOf(*k);
                    if (!kind) continue;
                    const scenery::Field *parcel = nullptr;
                    // Where parcels overlap, the first one in scenery order sets the row angle.
                    for (const scenery::Field *f : parcels)
                        if (f->contains(x - off[0], z - off[1])) {
                            parcel = f;
                            break;
                        }
                    float a = 0;
                    if (parcel) {
                        a = parcel->rowAngle;
                        // across is the signed distance from the origin at right angles to the
                        // rows, and d moves the spot to the nearest multiple of the spacing. With
                        // spacing 0.75 and across 1.0, round(1.33) is 1, so d is -0.25 and the
                        // spot lands at 0.75.
                        const float s = kind->spacing, across = z * std::cos(a) - x * std::sin(a);
                        const float d = s * std::round(across / s) - across;
                        x = x - d * std::sin(a), z = z + d * std::cos(a);
                    } else {
                        // Without a parcel the spots line up in the middle of their 3 m columns,
                        // and the plants run along z.
                        x = ox + 3 * (float(sc) + 0.5f);
                    }
                    // The move onto the row can cross a class border, so the class is read again
                    // at the new place.
                    if (classOf(x, z) != k) continue;
                    const surface::Sample S = surface::surfaceAt(g, x, z);
                    if (!S.found) continue;
                    const float D = roadDistance(x, z, S);
                    if (D < 5.1f || D > reach || !(S.margin >= 2) || !(S.slope <= 0.65f)) continue;
                    // The chance of growing eases from full at 12 m to none at 44 m. At 28 m u is
                    // 0.5 and the smooth curve gives 0.5, so with density 1 a spot is kept when
                    // its draw is at most 0.45.
                    const float u = std::clamp((44 - D) / 32, 0.0f, 1.0f);
                    if (h(0x903, sc, sr) > 0.9f * density * u * u * (3 - 2 * u)) continue;
                    bool blocked = false;
                    for (const scenery::Building *b : houses) {
                        const float cx = b->centre[0] + off[0], cz = b->centre[1] + off[1];
                        const float ct = std::cos(b->heading), st = std::sin(b->heading);
                        // The spot is turned into the house's own axes and compared with its half
                        // sizes plus 1 m.
                        if (std::fabs((x - cx) * ct + (z - cz) * st) < b->halfLength + 1 &&
                            std::fabs((z - cz) * ct - (x - cx) * st) < b->halfWidth + 1) {
                            blocked = true;
                            break;
                        }
                    }
                    for (size_t p = 0; p < streets.size() && !blocked; ++p) {
                        const Piece &q = streets[p];
                        const float dx = q.x1 - q.x0, dz = q.z1 - q.z0, len2 = dx * dx + dz * dz;
                        // The nearest point of the piece; a piece of no length uses its first
                        // point instead of dividing by zero.
                        const float t = len2 > 0 ? std::clamp(((x - q.x0) * dx + (z - q.z0) * dz) / len2, 0.0f, 1.0f) : 0.0f;
                        const float nx = q.x0 + dx * t, nz = q.z0 + dz * t;
                        if (!(std::hypot(x - nx, z - nz) < q.half)) continue;
                        const float len = std::sqrt(len2);
                        const float ex = len > 0 ? dx / len : 0, ez = len > 0 ? dz / len : 0;
                        // A street blocks the spot when its nearest point, or a point 3 m either
                        // way along it, has no ground or lies over 5.3 m from the road. A street
                        // hugging the road at all three points does not block, as the test on D
                        // already keeps plants off the road.
                        for (float step : {0.0f, -3.0f, 3.0f}) {
                            const float px = nx + step * ex, pz = nz + step * ez;
                            const surface::Sample s = surface::surfaceAt(g, px, pz);
                            if (!s.found || roadDistance(px, pz, s) > 5.3f) {
                                blocked = true;
                                break;
                            }
                        }
                    }
                    if (blocked) continue;
                    // The plants of a spot reach about 1.04 m from its centre: 0.67 m to the outer
                    // plant plus half of a 0.75 m card. Asking for the same class 1.1 m away on
                    // four sides keeps their feet from spilling over a border. Widening a Kind
                    // means checking this distance.
                    if (classOf(x + 1.1f, z) != k || classOf(x, z + 1.1f) != k || classOf(x - 1.1f, z) != k ||
                        classOf(x, z - 1.1f) != k)
                        continue;
                    const float q = (0.7f + 0.65f * h(0x905, sc, sr)) * kind->h;
                    // The foot is sunk 2.5 cm into the ground so that no gap shows under a card.
                    const float yb = S.y - 0.025f, shadow = 1 - S.light;
                    const Vec3 colour = in.look.color(kind->colour).lin() * kind->factor;
                    const float ex = parcel ? std::cos(a) : 0.0f, ez = parcel ? std::sin(a) : 1.0f;
                    for (uint32_t n = 0; n < kind->n; ++n) {
                        // Centres the plants on the spot along the row: three stand at -0.67, 0
                        // and 0.67 m, four at -0.75, -0.25, 0.25 and 0.75 m.
                        const float o = (2.0f / float(kind->n)) * (float(n) - float(kind->n - 1) / 2);
                        const Vec3 at {x + o * ex, yb, z + o * ez};
                        const float H = q * (0.9f + 0.08f * float(n));
                        const float phi = a + 0.3f + 1.1f * float(n);
                        // Two upright cards at right angles make one plant, so it keeps some width
                        // from any side.
                        for (float psi : {phi, phi + 1.5707964f}) {
                            const Vec3 half {0.5f * kind->w * std::cos(psi), 0, 0.5f * kind->w * std::sin(psi)};
                            // Both top corners shift by the same lean, so the card stays a
                            // parallelogram.
                            const Vec3 lean = Vec3 {std::sin(3.1f * psi), 0, std::cos(2.3f * psi)} * (0.12f * H);
                            const Vec3 bm = at - half, bp = at + half;
                            const Vec3 up {0, H, 0};
                            const Vec3 tp = bp + lean + up, tm = bm + lean + up;
                            const float hl = length(half);
                            // The normal points mostly up with a slight tilt out of the card's
                            // plane; a card without width gets a fixed one, avoiding a division by
                            // zero.
                            Vec3 nrm = hl > 0 ? Vec3 {-0.35f * half.z / hl, 1, 0.35f * half.x / hl} : Vec3 {0, 1, 0.35f};
                            nrm = nrm / length(nrm);
                            const Vec3 low = colour * 0.6f, high = colour * 1.05f;
                            // Two triangles without shared vertices, so a plant adds 12 vertices.
                            // The third number of the last group runs from 4 to 5 across the card
                            // and the fourth from 0 at the foot to 1 at the top.
                            out.push_back({bm, nrm, low, {13, shadow, 4, 0}});
                            out.push_back({bp, nrm, low, {13, shadow, 5, 0}});
                            out.push_back({tp, nrm, high, {13, shadow, 5, 1}});
                            out.push_back({bm, nrm, low, {13, shadow, 4, 0}});
                            out.push_back({tp, nrm, high, {13, shadow, 5, 1}});
                            out.push_back({tm, nrm, high, {13, shadow, 4, 1}});
                        }
                    }
                }
        }
}

} // namespace vw::terrain::plants
