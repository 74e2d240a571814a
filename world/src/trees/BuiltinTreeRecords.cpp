/*
 * Builds a complete tree model from a record number and packs it into a byte record.
 * builtinRecord() picks a species and variant, places seven ellipsoid crown masses and makes a
 * light from them, which the Builder then samples while adding trunk, limbs and leaf cards. The
 * leaves are scaled sideways to the species' reach, and only then are the bounds taken and the
 * vertices quantised against them. The random draws all come from one state seeded by the record
 * number, so adding, removing or reordering a draw changes what follows it.
 */
#include "trees/BuiltinTreeRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/base/Math.h"
#include "trees/TreeLight.h"
#include "trees/Xorshift.h"

namespace vw::tree_asset {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHeight = 10;

struct SpeciesShape {
    // barkCode goes into the record's header as it is; weight becomes the seventh value of each
    // crown mass.
    float barkCode, weight, crownRadius; // crown radius: the 90th percentile of the leaves' reach
    uint32_t bark;                       // sRGB
    float base, top;                     // crown from base to top, metres
    bool conifer;
    float card; // leaf card size, metres
    float trunkRadius;
};

// linden, oak, ash, fruit, birch, poplar, bush, spruce, fir, pine.
constexpr SpeciesShape kShapes[10] = {
    {4000, 1.5f, 4.15f, 0x7a6a5c, 3.0f, 9.8f, false, 1.0f, 0.26f},
    {3000, 1.25f, 4.85f, 0x6e5c4c, 2.6f, 9.6f, false, 1.05f, 0.32f},
    {4000, 1.05f, 3.5f, 0x706b64, 3.4f, 9.8f, false, 0.9f, 0.22f},
    {0, 1.25f, 4.6f, 0x745646, 1.8f, 8.8f, false, 1.0f, 0.2f},
    {1000, 0.85f, 2.85f, 0xd9d4c6, 3.6f, 9.9f, false, 0.75f, 0.16f},
    {4000, 1.3f, 2.15f, 0x706b64, 1.8f, 9.9f, false, 0.8f, 0.22f},
    {0, 1.25f, 8.1f, 0x74604f, 0.8f, 9.0f, false, 1.3f, 0.18f},
    {2000, 1.4f, 2.3f, 0x5c4c42, 1.2f, 9.9f, true, 0.8f, 0.2f},
    {2000, 1.4f, 2.45f, 0x6a6762, 1.4f, 9.9f, true, 0.85f, 0.21f},
    {2000, 1.4f, 3.05f, 0x9a6044, 5.6f, 9.8f, false, 0.8f, 0.2f},
};

// One vertex before packing: position, normal and linear colour, a class (14 for wood, 15 for leaf
// cards), the light's sky value clamped to 0..1, and texture coordinates.
struct Vert {
    Vec3 p, n, c;
    uint8_t cls;
    float sky, u, v;
};

// Collects one mesh with 16-bit indices, so it must stay below 65536 vertices. The largest tree
// here, a conifer, has 77 for the trunk and 7 x 60 x 4 for the cards, 1757 in all.
struct Builder {
    std::vector<Vert> verts;
    std::vector<uint16_t> idx;
    uint32_t state;
    float next() { return terrain::draw(state); }

    // A tapered tube of `sides` columns through the points, u from 0 to 2 around, v the height.
    void tube(const std::vector<Vec4> &path, uint32_t sides, Vec3 colour, const terrain::tree_light::Light &light) {
        const uint16_t first = uint16_t(verts.size());
        for (size_t j = 0; j < path.size(); ++j) {
            const Vec3 c {path[j].x, path[j].y, path[j].z};
            // The direction at a point runs from its previous to its next neighbour; at the two
            // ends the point itself stands in for the missing one.
            const Vec3 t = normalizeOr(Vec3 {path[std::min(j + 1, path.size() - 1)].x, path[std::min(j + 1, path.size() - 1)].y,
                                             path[std::min(j + 1, path.size() - 1)].z} -
                                           Vec3 {path[j ? j - 1 : 0].x, path[j ? j - 1 : 0].y, path[j ? j - 1 : 0].z},
                                       {0, 1, 0});
            // The cross product with the up axis shrinks to nothing for a vertical tube, so steep
            // directions use the x axis instead.
            const Vec3 side = normalizeOr(cross(t, std::fabs(t.y) < 0.9f ? Vec3 {0, 1, 0} : Vec3 {1, 0, 0}), {1, 0, 0});
            const Vec3 bi = cross(t, side);
            const float sky = std::clamp(light.at(c).second, 0.0f, 1.0f);
            // A ring has sides + 1 vertices: the last sits where the first does but carries u = 2
            // instead of 0, so the texture does not run backwards across the seam.
            for (uint32_t k = 0; k <= sides; ++k) {
                const float a = 2 * kPi * float(k) / float(sides);
                const Vec3 d = side * std::cos(a) + bi * std::sin(a);
                // The fourth path component is the radius. Points below ground get v = 0.
                verts.push_back({c + d * path[j].w, d, colour, 14, sky, 2.0f * float(k) / float(sides), std::max(c.y, 0.0f)});
            }
        }
        for (size_t j = 1; j < path.size(); ++j)
            for (uint32_t k = 0; k < sides; ++k) {
                // Rings are sides + 1 apart. With 10 sides and first = 0, the first quad has
                // corners 0, 1, 11 and 12 and gives the triangles 0 1 12 and 0 12 11.
                const uint16_t a = uint16_t(first + (j - 1) * (sides + 1) + k), b = uint16_t(a + 1);
                const uint16_t c = uint16_t(a + sides + 1), d = uint16_t(c + 1);
                idx.insert(idx.end(), {a, b, d, a, d, c});
            }
    }

    // Adds a square leaf card of side `size` about its centre. `along` must be a unit vector at
    // right angles to `normal`, or the card would not lie in the plane its normal describes.
    void card(Vec3 centre, Vec3 normal, Vec3 along, float size, float tileU, float tileV, Vec3 tint, float sky) {
        const Vec3 width = normalizeOr(cross(normal, along), {1, 0, 0}) * (0.5f * size);
        const Vec3 length = along * size;
        const uint16_t first = uint16_t(verts.size());
        const Vec3 corner[4] = {centre - width - length * 0.5f, centre + width - length * 0.5f, centre + width + length * 0.5f,
                                centre - width + length * 0.5f};
        // A tile is an eighth of the texture each way; v is larger at the start of `along` and
        // smaller at its tip.
        const float us[4] = {tileU, tileU + 0.125f, tileU + 0.125f, tileU};
        const float vs[4] = {tileV + 0.125f, tileV + 0.125f, tileV, tileV};
        for (int i = 0; i < 4; ++i) verts.push_back({corner[i], normal, tint, 15, sky, us[i], vs[i]});
        idx.insert(idx.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first, uint16_t(first + 2), uint16_t(first + 3)});
    }
};

// Packs a float into a 16-bit half, rounding to the nearest step. For 1.0, frexp gives m = 0.5 and
// e = 1, so the exponent field is 15, the mantissa 0 and the result 0x3C00.
uint16_t toHalf(float f) {
    uint32_t x;
    std::memcpy(&x, &f, 4);
    const uint16_t sign = uint16_t((x >> 16) & 0x8000u);
    const float a = std::fabs(f);
    // Below 2^-14 a half is subnormal and counts steps of 2^-24. Rounding up to 1024 steps gives
    // the bits of the smallest normal half, so no carry is needed.
    if (a < 6.1035156e-05f) return uint16_t(sign | uint16_t(std::lround(a / 5.9604644775390625e-8f)));
    int e;
    const float m = std::frexp(a, &e); // a = m · 2^e, m in [0.5, 1)
    int exp = e - 1 + 15;
    long mant = std::lround((m * 2 - 1) * 1024);
    // A mantissa that rounds up to 1024 no longer fits 10 bits, so it carries into the exponent.
    if (mant == 1024) mant = 0, ++exp;
    // Values too large for a half become infinity of the same sign.
    if (exp >= 31) return uint16_t(sign | 0x7C00u);
    return uint16_t(sign | uint16_t(exp << 10) | uint16_t(mant));
}

// Low byte first whatever the machine: 0x01020304 is stored as 04 03 02 01.
void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void putF(std::vector<uint8_t> &out, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    put32(out, u);
}
void put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

} // namespace

std::vector<uint8_t> builtinRecord(size_t k) {
    // Numbers past the end wrap round. Three records in a row share a species: k = 7 is species 2,
    // variant 1.
    k %= kBuiltinRecords;
    const SpeciesShape &s = kShapes[k / 3];
    const size_t variant = k % 3;
    Builder b;
    // Setting the lowest bit keeps the seed from being 0, a state a xorshift generator never
    // leaves.
    b.state = uint32_t(0x9E3779B9u * uint32_t(k + 1)) | 1u;
    const float crownMid = 0.5f * (s.base + s.top), crownHalf = 0.5f * (s.top - s.base);
    // Only the bush, at 8.1, is over this cap; the widening step below brings its leaves out to
    // full reach.
    const float spread = std::min(s.crownRadius, 6.0f);

    // Seven crown masses.
    std::array<std::array<float, 7>, 7> masses {};
    for (int i = 0; i < 7; ++i) {
        Vec3 c, r;
        if (s.conifer) {
            // Conifer masses stack along the trunk and narrow upwards. For the spruce the lowest
            // is about 2.03 wide in radius, while the highest would be 0.25 and is held at 0.75.
            const float f = (float(i) + 0.5f) / 7;
            c = {0, s.base + f * (s.top - s.base) * 0.92f, 0};
            const float w = std::clamp(spread * (1.05f - f) * 0.9f, 0.75f, 4.0f);
            r = {w, std::clamp(crownHalf / 3.2f, 0.75f, 4.0f), w};
        } else if (i == 6) {
            c = {0, std::min(s.top - 0.6f * crownHalf * 0.5f, 8.9f), 0};
            const float w = std::clamp(0.45f * spread, 0.75f, 4.0f);
            r = {w, std::clamp(0.45f * crownHalf, 0.75f, 4.0f), w};
        } else {
            // Six masses stand about 60 degrees apart in a ring, turned by variant and jittered;
            // odd ones sit higher than even ones. The seventh, above, caps the crown on the axis.
            const float a = 2 * kPi * float(i) / 6 + 0.7f * float(variant) + 0.4f * b.next();
            const float ring = std::min(0.55f * spread, 6.4f);
            c = {ring * std::cos(a), crownMid + (i % 2 ? 0.25f : -0.2f) * crownHalf + 0.3f * (b.next() - 0.5f), ring * std::sin(a)};
            c.y = std::clamp(c.y, 1.4f, 8.9f);
            const float w = std::clamp(0.5f * spread, 0.75f, 4.0f);
            r = {w, std::clamp(0.55f * crownHalf, 0.75f, 4.0f), w * (0.85f + 0.3f * b.next())};
        }
        c.y = std::clamp(c.y, 1.4f, 8.9f);
        // Centre, radii and weight, in the order in which the limbs, the cards and the record read
        // them.
        masses[size_t(i)] = {c.x, c.y, c.z, r.x, r.y, r.z, s.weight};
    }
    std::vector<terrain::tree_light::Shade> shades;
    // The light takes inverse radii; the lower clamp of 0.75 on each radius keeps these divisions
    // finite.
    for (const auto &m : masses)
        shades.push_back({{m[0], m[1], m[2]}, {1 / m[3], 1 / m[4], 1 / m[5]}, m[6], std::max({m[3], m[4], m[5]})});
    const auto light = terrain::tree_light::Light::make(shades, {}, true, normalizeOr({0.4f, 0.8f, 0.3f}, {0, 1, 0}), 1);
    const Vec3 bark = srgbToLinear(s.bark);

    // Trunk and limbs.
    const float trunkTop = s.conifer ? s.top - 0.1f : std::max(crownMid, s.base + 0.5f);
    std::vector<Vec4> trunk;
    for (int j = 0; j <= 6; ++j) {
        const float t = float(j) / 6;
        // Starts 0.2 below ground so that no gap shows at the base, and leans by t squared, up to
        // 0.1 at the top for variant 2.
        trunk.push_back({0.05f * float(variant) * t * t, -0.2f + (trunkTop + 0.2f) * t, 0,
                         s.trunkRadius * (1 - 0.8f * t) + (s.conifer ? 0.02f : 0.05f) * t});
    }
    b.tube(trunk, 10, bark, light);
    if (!s.conifer)
        for (int i = 0; i < 6; ++i) {
            const auto &m = masses[size_t(i)];
            // Limbs leave the trunk at three heights in turn, bow upwards by 0.4 at the middle and
            // stop at 0.8 of the way out to their mass.
            const float from = s.base + (trunkTop - s.base) * (0.3f + 0.1f * float(i % 3));
            const Vec3 a {0, from, 0}, e {m[0] * 0.8f, m[1], m[2] * 0.8f};
            const Vec3 mid = (a + e) * 0.5f + Vec3 {0, 0.4f, 0};
            b.tube({{a.x, a.y, a.z, 0.45f * s.trunkRadius}, {mid.x, mid.y, mid.z, 0.3f * s.trunkRadius}, {e.x, e.y, e.z, 0.04f}}, 6,
                   bark, light);
        }
    // Wood comes before this index and leaves after it; the widening below relies on that split.
    const size_t firstLeaf = b.verts.size();

    // Crown cards over each mass: a Fibonacci spread over its skin, facing outwards.
    const uint32_t perMass = s.conifer ? 60 : 52;
    const Vec3 crownCentre {0, crownMid, 0};
    for (uint32_t i = 0; i < 7; ++i) {
        const auto &m = masses[i];
        const Vec3 c {m[0], m[1], m[2]}, r {m[3], m[4], m[5]};
        for (uint32_t n = 0; n < perMass; ++n) {
            // Equal steps in height cover equal areas of a sphere, and the golden angle of about
            // 2.4 radians between neighbours keeps the cards from lining up.
            const float y = 1 - 2 * (float(n) + 0.5f) / float(perMass);
            const float rho = std::sqrt(std::max(1 - y * y, 0.0f));
            const float th = 2.399963f * float(n) + 1.3f * float(i) + 0.5f * b.next();
            const Vec3 d {rho * std::cos(th), y, rho * std::sin(th)};
            const float depth = 0.7f + 0.3f * b.next();
            const Vec3 p = c + Vec3 {d.x * r.x, d.y * r.y, d.z * r.z} * depth;
            // Blends the direction from the crown's centre with that from the mass's own; should
            // the two cancel out, the normal falls back to straight up.
            const Vec3 outward = normalizeOr(normalizeOr(p - crownCentre, {0, 1, 0}) + d, {0, 1, 0});
            Vec3 along = s.conifer ? normalizeOr(Vec3 {d.x, -0.45f, d.z}, {1, 0, 0})
                                   : normalizeOr(Vec3 {b.next() - 0.5f, 0.6f, b.next() - 0.5f}, {0, 1, 0});
            // Takes out the part along the normal, which card() needs to keep the card flat
            // against it.
            along = normalizeOr(along - outward * dot(along, outward), {1, 0, 0});
            const float tone = 0.76f + 0.36f * b.next();
            const Vec3 tint {tone * (0.96f + 0.06f * b.next()), tone, tone * (0.92f + 0.08f * b.next())};
            // The modulo keeps the column in 0 to 3. Conifers use the row at 0.375, other species
            // one of the first two rows.
            const float tileU = 0.125f * float(uint32_t(4 * b.next()) % 4);
            const float tileV = s.conifer ? 0.375f : 0.125f * float(uint32_t(2 * b.next()) % 2);
            // The shades were pushed in the order of masses, so i means the same mass in both.
            const float sky = std::clamp(light.inMass(i, p).second, 0.0f, 1.0f);
            b.card(p, outward, along, s.card * (0.8f + 0.4f * b.next()), tileU, tileV, tint, sky);
        }
    }
    // Widen or narrow the leaves so that their 90th percentile reach is the species' crown radius.
    std::vector<float> reach;
    for (size_t i = firstLeaf; i < b.verts.size(); ++i) reach.push_back(std::hypot(b.verts[i].p.x, b.verts[i].p.z));
    std::sort(reach.begin(), reach.end());
    // Reach is measured at card corners: 52 cards on 7 masses give 1456 values, and the one at
    // index 1310 is taken.
    const float p90 = reach[9 * reach.size() / 10];
    // Variants 0, 1 and 2 aim at the crown radius less 0.04, exactly, and plus 0.04. The lower
    // limit on p90 avoids a division by zero.
    const float widen = (s.crownRadius - 0.04f + 0.04f * float(variant)) / std::max(p90, 0.01f);
    for (size_t i = firstLeaf; i < b.verts.size(); ++i) {
        b.verts[i].p.x *= widen;
        b.verts[i].p.z *= widen;
    }

    // Encode.
    Vec3 lo {1e30f, 1e30f, 1e30f}, hi {-1e30f, -1e30f, -1e30f};
    for (const Vert &v : b.verts) {
        lo = {std::min(lo.x, v.p.x), std::min(lo.y, v.p.y), std::min(lo.z, v.p.z)};
        hi = {std::max(hi.x, v.p.x), std::max(hi.y, v.p.y), std::max(hi.z, v.p.z)};
    }
    // A flat axis still gets a small extent, because quant divides by it.
    const Vec3 extent {std::max(hi.x - lo.x, 1e-3f), std::max(hi.y - lo.y, 1e-3f), std::max(hi.z - lo.z, 1e-3f)};
    std::vector<uint8_t> out;
    // The fixed part is 4 tag bytes, 8 floats, 3 counts and 49 mass floats, 244 bytes; a vertex
    // takes 22 and an index 2.
    out.reserve(244 + 22 * b.verts.size() + 2 * b.idx.size());
    for (const char c : {'V', 'W', 'T', '1'}) out.push_back(uint8_t(c)); // not insert: GCC 12 misreads its reserve
    putF(out, kHeight);
    putF(out, s.barkCode);
    for (float f : {lo.x, lo.y, lo.z, extent.x, extent.y, extent.z}) putF(out, f);
    put32(out, 7);
    put32(out, uint32_t(b.verts.size()));
    put32(out, uint32_t(b.idx.size()));
    for (const auto &m : masses)
        for (float f : m) putF(out, f);
    // Maps the box to 0..65535 on each axis: the low edge becomes 0 and the high edge 65535. A
    // reader needs the lo and extent written above to undo it.
    const auto quant = [](float v, float o, float e) {
        return uint16_t(std::clamp(std::lround((v - o) / e * 65535.0f), 0l, 65535l));
    };
    // Maps -1..1 to -127..127, so that opposite normals stay exact opposites; -128 is not used.
    const auto snorm = [](float v) { return uint8_t(int8_t(std::clamp(std::lround(v * 127), -127l, 127l))); };
    for (const Vert &v : b.verts) {
        put16(out, quant(v.p.x, lo.x, extent.x));
        put16(out, quant(v.p.y, lo.y, extent.y));
        put16(out, quant(v.p.z, lo.z, extent.z));
        out.push_back(snorm(v.n.x));
        out.push_back(snorm(v.n.y));
        out.push_back(snorm(v.n.z));
        // Fills the normal up to four bytes, which puts the colour at an even offset in the
        // vertex.
        out.push_back(0);
        put16(out, toHalf(v.c.x));
        put16(out, toHalf(v.c.y));
        put16(out, toHalf(v.c.z));
        out.push_back(v.cls);
        out.push_back(uint8_t(std::lround(std::clamp(v.sky, 0.0f, 1.0f) * 255)));
        put16(out, toHalf(v.u));
        put16(out, toHalf(v.v));
    }
    for (uint16_t i : b.idx) put16(out, i);
    return out;
}

} // namespace vw::tree_asset
