/*
 * Builds foliage from textured quads, called cards: over the leaf masses of a crown, around its
 * middle, and along the drooping branches of a spruce. Each builder picks a place, a length and a
 * half-width for a card, and card() turns them into two triangles with atlas coordinates and light
 * at the base and the tip. Randomness is a pure hash of the tree's seeds, an index and a constant,
 * so there is no generator state: the same input gives the same cards, whatever order the trees
 * are built in. Output is only ever appended.
 */
#include "trees/Twigs.h"

#include <cmath>

#include "trees/Xorshift.h"

namespace vw::terrain::twigs {
namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kUp {0, 1, 0};

// Hashes two integers with a key. The keys differ from use to use so that the same index pair
// gives unrelated values; reusing one would tie two properties together.
float h(int32_t ix, int32_t iz, uint32_t k) { return mixUnit((uint32_t(ix) * 0x8DA6B343u) ^ (uint32_t(iz) * 0xD8163841u) ^ k); }
float jit(int32_t ix, int32_t iz, uint32_t k) { return h(ix, iz, k) - 0.5f; }

Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 div(Vec3 a, Vec3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

// A unit vector perpendicular to the unit vector t, the fallback where a projection vanishes. The
// sign of s keeps the divisor at least 1 in size.
Vec3 branchless(Vec3 t) {
    const float s = std::copysign(1.0f, t.z);
    const float a = -1 / (s + t.z);
    return {1 + s * t.x * t.x * a, s * t.x * t.y * a, -s * t.x};
}

// An empty palette gives code 0. The remainder keeps the index valid even if u reaches 1.
uint32_t pick(std::span<const uint32_t> palette, float u) {
    if (palette.empty()) return 0;
    const uint32_t len = uint32_t(palette.size());
    return palette[uint32_t(u * float(len)) % len];
}

// Appends one card: c0 = base − W, c1 = base + W, c2 = base + W + L, c3 = base − W + L.
template <class Normal>
void card(std::vector<mesh::Vertex> &out, Vec3 base, Vec3 w, Vec3 l, uint32_t code, Vec3 colour,
          tree_light::Sample atBase, tree_light::Sample atTip, Normal normalOf) {
    const Tile t = tileOf(code);
    // Tiles are counted in eighths of the texture. The inset of 1/4096 on every edge keeps
    // filtering from picking up the neighbouring tile.
    const float ua = float(t.u) / 8 + 1.0f / 4096, ub = float(t.u + t.n) / 8 - 1.0f / 4096;
    const float va = float(t.v) / 8 + 1.0f / 4096, vb = float(t.v + t.n) / 8 - 1.0f / 4096;
    const Vec3 c[4] = {base - w, base + w, base + w + l, base - w + l};
    // v runs from the tile's far edge at the base to its near edge at the tip, so a card's picture
    // stands with its foot at the base.
    const float us[4] = {ua, ub, ub, ua}, vs[4] = {vb, vb, va, va};
    const auto vertex = [&](int i) {
        // Corners 0 and 1 lie at the base and 2 and 3 at the tip, so light blends along the card.
        const tree_light::Sample s = i < 2 ? atBase : atTip;
        return mesh::Vertex {c[i], normalOf(c[i]), colour, {15 + 0.4f * std::clamp(s.second, 0.0f, 1.0f), 1 - s.first, us[i], vs[i]}};
    };
    const mesh::Vertex v0 = vertex(0), v1 = vertex(1), v2 = vertex(2), v3 = vertex(3);
    out.push_back(v0);
    out.push_back(v1);
    out.push_back(v2);
    out.push_back(v0);
    out.push_back(v2);
    out.push_back(v3);
}

} // namespace

// Codes below 100 are single tiles in four columns: 13 is column 1, row 3. Codes from 100 are
// tiles of double size in three blocks of four: 107 falls into the second block, at column 0 + 2
// and row 4 + 2. Codes from 200 are single tiles from column 4, row 6: 205 is column 7, row 6.
Tile tileOf(uint32_t code) {
    if (code < 100) return {code & 3, code / 4, 1};
    if (code < 200) {
        static constexpr uint32_t kBlocks[3][2] = {{4, 0}, {0, 4}, {4, 4}};
        const uint32_t k = ((code / 4) - 25) % 3;
        return {kBlocks[k][0] + 2 * (code & 1), kBlocks[k][1] + (code & 2), 2};
    }
    return {((code - 200) / 4) * 2 + (code & 1) + 4, 6 + ((code / 2) & 1), 1};
}

uint32_t cardCount(Vec3 r, float density) {
    const float s = 4 * kPi * std::pow((2 * std::pow(r.x * r.y, 1.6f) + std::pow(r.x * r.z, 1.6f)) / 3, 0.625f);
    const float n = std::round(density * s);
    return uint32_t(std::clamp(std::isnan(n) ? 3.0f : n, 3.0f, 90.0f));
}

void mass(std::vector<mesh::Vertex> &out, const TwigContext &ctx, uint32_t m, float cardSize, float density) {
    const tree_light::Light &light = *ctx.light;
    // A mass without a shade of its own gets no cards.
    if (m >= light.ownCount()) return;
    const tree_light::Shade &shade = light.shades()[m];
    const Vec3 c = shade.centre;
    const Vec3 r {1 / shade.inverseAxes.x, 1 / shade.inverseAxes.y, 1 / shade.inverseAxes.z};
    const uint32_t count = cardCount(r, density);
    const Vec3 n = normalizeOr(c - ctx.centre, kUp);
    // The arithmetic is unsigned because it may overflow: unsigned values wrap, while signed
    // overflow is undefined.
    const auto ixOf = [&](int32_t k) { return int32_t(uint32_t(ctx.seedX) + 13u * uint32_t(k + 97 * int32_t(m))); };
    const auto izOf = [&](int32_t k) { return int32_t(uint32_t(ctx.seedZ) - 7u * uint32_t(k + 31 * int32_t(m))); };
    const int32_t ix0 = ixOf(0), iz0 = izOf(0);
    // The factor 2.99 stays below 3, so there are two to four sub-clumps and the arrays of four
    // always suffice.
    const uint32_t subs = 2 + uint32_t(2.99f * h(ix0, iz0, 0xFB9214A1u));
    std::array<Vec3, 4> subOffset {}, subCentre {};
    const Vec3 subRadii = r * 0.64f;
    for (uint32_t j = 0; j < subs; ++j) {
        const int32_t ix = ixOf(int32_t(j)), iz = izOf(int32_t(j));
        // Sub-clumps lean away from the crown's centre and a little upwards, with strong jitter.
        // At 0.4 of the radii outwards and 0.64 in size, they reach at most about 1.04 of the
        // mass's radii.
        const Vec3 o = normalizeOr(
            n + Vec3 {jit(ix, iz, 0xC6ACC7C0u), jit(ix, iz, 0x91C77ADFu), jit(ix, iz, 0x5CE22DFEu)} * 2.2f + Vec3 {0, 0.3f, 0},
            kUp);
        subOffset[j] = mul(r, o) * 0.4f;
        subCentre[j] = c + subOffset[j];
    }
    const float phase = 6.3f * h(ix0, iz0, 0x150195D0u);
    const Vec3 inner = c - n * (0.6f * r.x);
    const Vec3 subRadii2 = mul(subRadii, subRadii), r2 = mul(r, r);
    out.reserve(out.size() + size_t(count) * 6);
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t ix = ixOf(int32_t(i)), iz = izOf(int32_t(i));
        // Cards are spread over the sphere in a spiral: equal steps in y from top to bottom,
        // turned by the golden angle each time, which avoids rows and bare patches. Jitter then
        // hides the regularity.
        const float y = 1 - 2 * (float(i) + 0.5f) / float(count);
        const float rho = std::sqrt(std::max(1 - y * y, 0.0f));
        const float theta = phase + 2.399963f * float(i) + 0.8f * h(ix, iz, 0xE01C48EFu);
        const Vec3 d = normalizeOr({rho * std::cos(theta) + 0.35f * jit(ix, iz, 0xAB36FC0Eu), y + 0.35f * jit(ix, iz, 0x7651AF2Du),
                                    rho * std::sin(theta) + 0.35f * jit(ix, iz, 0x416C624Cu)},
                                   kUp);
        // Some of the cards facing the crown's centre are dropped, as they are mostly hidden. The
        // count is therefore an upper limit.
        if (dot(d, n) < -0.35f && h(ix, iz, 0x0C87156Bu) < 0.3f) continue;
        uint32_t sub = 0;
        float best = -INFINITY;
        // The card goes to the sub-clump lying furthest in its direction; on a tie the later one
        // wins.
        for (uint32_t j = 0; j < subs; ++j)
            if (const float s = dot(subOffset[j], d); s >= best) best = s, sub = j;
        const Vec3 sc = subCentre[sub];
        // The square root favours the outside of the shell between 0.6 and 1 of the sub-clump's
        // radii.
        const Vec3 p = sc + mul(subRadii, d) * (0.6f + 0.4f * std::sqrt(h(ix, iz, 0xD7A1C88Au)));
        // Dividing by the radii turns the direction into the ellipsoid's surface normal at that
        // point.
        const Vec3 e = normalizeOr(div(d, subRadii), kUp);
        const Vec3 jitter = Vec3 {jit(ix, iz, 0x6DD72EC8u), jit(ix, iz, 0x38F1E1E7u), jit(ix, iz, 0x040C9506u)} * 2.0f;
        Vec3 along, width;
        float setback;
        // Cards with a hash below 0.3 stand out from the surface, turned about their own axis.
        // Half a turn covers all positions, as a card's width runs both ways from its middle. They
        // start a quarter of their length inside the surface.
        if (h(ix, iz, 0xCF274825u) < 0.3f) {
            const Vec3 a = normalizeOr(e + jitter * 0.45f + Vec3 {0, -0.2f, 0}, kUp);
            const Vec3 ref = std::fabs(a.y) < 0.9f ? kUp : Vec3 {1, 0, 0};
            const Vec3 t = normalizeOr(cross(a, ref), {1, 0, 0});
            const float turn = kPi * h(ix, iz, 0x9A41FB44u);
            along = a;
            width = t * std::cos(turn) + cross(a, t) * std::sin(turn);
            setback = 0.25f;
        } else {
            // The other cards lie along the surface, facing out along a. Their length follows the
            // direction away from the inner point, slightly lowered and projected into the card's
            // plane, and they are centred on p.
            const Vec3 a = normalizeOr(e + jitter * 0.55f, kUp);
            const Vec3 o = normalizeOr(p - inner, kUp) - Vec3 {0, 0.3f, 0};
            const Vec3 b = normalizeOr(o - a * dot(a, o), branchless(a));
            along = b;
            width = cross(a, b);
            setback = 0.5f;
        }
        const float size = cardSize * (0.8f + 0.45f * h(ix, iz, 0xA2BC7BA9u));
        // w is half the width, so these cards are square.
        const Vec3 l = along * size, w = width * (0.5f * size);
        const Vec3 base = p - l * setback;
        const uint32_t code = pick(ctx.palette, h(ix, iz, 0x655CAE63u));
        const Vec3 colour = ctx.tint * (0.9f + 0.2f * h(ix, iz, 0x30776182u));
        // Shading normals ignore the card's own plane and blend the roundness of sub-clump, mass
        // and crown, so that flat cards read as one volume.
        const auto normalOf = [&](Vec3 v) {
            const Vec3 e1 = normalizeOr(div(v - sc, subRadii2), kUp);
            const Vec3 e2 = normalizeOr(div(v - c, r2), kUp);
            const Vec3 e3 = normalizeOr(v - ctx.centre, kUp);
            return normalizeOr(e1 * 0.55f + e2 * 0.3f + e3 * 0.15f, kUp);
        };
        card(out, base, w, l, code, colour, light.inMass(m, base), light.inMass(m, base + l), normalOf);
    }
}

void core(std::vector<mesh::Vertex> &out, const TwigContext &ctx, Vec3 radii, uint32_t count, float cardSize) {
    const tree_light::Light &light = *ctx.light;
    const Vec3 g = ctx.centre;
    const float phase = 6.3f * h(ctx.seedX, ctx.seedZ, 0x2A032BA0u);
    const Vec3 colour = ctx.tint * 0.8f;
    for (uint32_t d = 0; d < count; ++d) {
        const int32_t ix = int32_t(uint32_t(ctx.seedX) + 19u * d), iz = int32_t(uint32_t(ctx.seedZ) - 29u * d);
        // Heights run from just under 0.6 down to just above -0.5, leaving out the top and the
        // bottom of the sphere.
        const float y = 0.6f - 1.1f * (float(d) + 0.5f) / float(count);
        const float rho = std::sqrt(std::max(1 - y * y, 0.0f));
        const float theta = phase + 2.3999631f * float(d);
        const Vec3 dir = normalizeOr({rho * std::cos(theta) + 0.6f * jit(ix, iz, 0xC03891DEu), y + 0.6f * jit(ix, iz, 0x8B5344FDu),
                                      rho * std::sin(theta) + 0.6f * jit(ix, iz, 0x566DF81Cu)},
                                     kUp);
        const float size = cardSize * (0.85f + 0.3f * h(ix, iz, 0x2188AB3Bu));
        const float shell = 0.4f + 0.25f * h(ix, iz, 0xF51DDEBFu);
        // The card stands as upright as its facing direction allows; if that direction is
        // vertical, another perpendicular is used.
        const Vec3 t = normalizeOr(kUp - dir * dot(dir, kUp), branchless(dir));
        const Vec3 l = t * size, w = cross(dir, t) * (0.55f * size);
        // The position uses the spiral without jitter, at 0.4 to 0.65 of the radii; the jitter
        // only tilts the card. Half the length is taken off to centre it.
        const Vec3 base = g + mul(radii, {rho * std::cos(theta), y, rho * std::sin(theta)}) * shell - l * 0.5f;
        const uint32_t code = pick(ctx.palette, h(ix, iz, 0xECA35E5Au));
        card(out, base, w, l, code, colour, light.at(base), light.at(base + l),
             [&](Vec3 v) { return normalizeOr(v - g, kUp); });
    }
}

void spruce(std::vector<mesh::Vertex> &out, Vec3 b, Vec3 tint, const tree_light::Light &light, int32_t a, int32_t bs,
            float height, float radius, float density, float baseFraction, float widthScale) {
    const bool sparse = density < 0.3f;
    // Tiers follow height times density: 16 m at 0.2 is sparse and gives 3.2 / 0.32 = 10, while 18
    // m at 1 gives 18 / 0.9 = 20. NaN takes the lower limit before the conversion to an integer.
    const float raw = sparse ? std::round(height * density / 0.32f) : std::round(height * density / 0.9f);
    const uint32_t tiers = uint32_t(sparse ? std::clamp(std::isnan(raw) ? 5.0f : raw, 5.0f, 16.0f)
                                           : std::clamp(std::isnan(raw) ? 4.0f : raw, 4.0f, 22.0f));
    const float widthFactor = sparse ? 0.85f : 0.45f;
    const auto hh = [&](int32_t i, uint32_t k) {
        return h(int32_t(5u * uint32_t(i) + uint32_t(a)), int32_t(11u * uint32_t(i) + uint32_t(bs)), k);
    };
    static constexpr uint32_t kNeedles[3] = {12, 13, 15};
    for (uint32_t ti = 0; ti < tiers; ++ti) {
        const int32_t t = int32_t(ti);
        // f is 0 at the lowest tier and stays below 1, so the topmost tier ends short of 0.98 of
        // the height and the power below has a positive base.
        const float f = float(ti) / float(tiers);
        const float y = b.y + height * (baseFraction + (0.98f - baseFraction) * f);
        Vec3 tierColour = tint;
        const float lb = std::max(radius * std::pow(1 - f, 0.9f) + 0.3f, 0.35f);
        uint32_t branches;
        if (sparse) {
            // Sparse trees have few cards, so the tint itself carries depth, dark and bluish
            // below, bright and warm above.
            const float g = std::pow(f, 0.8f);
            const Vec3 mixc = Vec3 {1.14f, 1.1f, 0.9f} * g + Vec3 {0.6f, 0.67f, 0.76f} * (1 - g);
            tierColour = mul(tint, mixc);
            branches = 5;
        } else {
            branches = lb > 1.5f ? 7 : lb > 0.8f ? 5 : 4;
        }
        const float rot = 0.6f * hh(t, 0x4372ACCFu);
        for (uint32_t ki = 0; ki < branches; ++ki) {
            const int32_t k = int32_t(ki);
            // The extra 0.8 radians per tier keep branches from standing straight above each
            // other.
            const float alpha = 2 * kPi * (rot + float(k)) / float(branches) + 0.8f * float(t);
            const float droop = 0.25f + 0.25f * f + 0.15f * hh(k + 9 * t, 0x0E8D5FEEu);
            const Vec3 dk = normalizeOr({std::cos(alpha), -droop, std::sin(alpha)}, {1, 0, 0});
            const float lk = lb * (0.85f + 0.3f * hh(k + 7 * t, 0xD9A8130Du));
            // Long branches are split into up to four cards. A 2 m branch at density 1 gives 2 /
            // 0.75, rounded up to 3 cards of 0.9 m starting about 0.61 m apart, so they overlap
            // and leave no gaps.
            const uint32_t segs = sparse ? 1 : uint32_t(std::clamp(std::ceil(density * lk / 0.75f), 1.0f, 4.0f));
            const float cardLength = 1.35f * lk / float(segs);
            const Vec3 side = normalizeOr(cross(dk, kUp), {1, 0, 0});
            const Vec3 branchColour = tierColour * (0.85f + 0.3f * hh(k + t, 0x3AF82C6Au));
            for (uint32_t si = 0; si < segs; ++si) {
                const int32_t s = int32_t(si);
                const Vec3 start = Vec3 {b.x, y, b.z} + dk * (0.92f * (float(s) / float(segs)) * lk);
                const float j = hh(s + 3 * k + 13 * t, 0xA4C2C62Cu) - 0.5f;
                const Vec3 widthAxis = normalizeOr(side + Vec3 {0, 0.6f * j, 0}, side);
                const Vec3 l = dk * cardLength;
                const Vec3 w = widthAxis * (cardLength * widthScale * widthFactor);
                // The remainder guards the index in case the hash reaches 1.
                const uint32_t code = kNeedles[uint32_t(3 * hh(s + k + 3 * t, 0x6FDD794Bu)) % 3];
                card(out, start, w, l, code, branchColour, light.inMass(0, start), light.inMass(0, start + l), [&](Vec3 v) {
                    // The normal points away from the trunk's axis at the vertex's own height and
                    // is tipped upwards. On the axis itself the radial part is zero and the normal
                    // is straight up.
                    const Vec3 radial = normalizeOr(v - Vec3 {b.x, v.y, b.z}, {0, 0, 0});
                    return normalizeOr(radial + Vec3 {0, 0.6f, 0}, kUp);
                });
            }
        }
    }
}

} // namespace vw::terrain::twigs
