/*
 * Appends the leaves, needles and simplified trunks of one tree to a vertex list, reading
 * everything from its TreeContext. A light is built first from ellipsoid shades in world space,
 * since both the stem tubes and the twigs are lit by it. Broadleaves then get an optional inner
 * core and leaves over each crown mass, conifers a stem and needle tiers. simpleTree does both
 * jobs with fewer parts. The context's plan pointer is read without a null test, so it has to be
 * set before any call.
 */
#include "trees/TreeFoliage.h"

#include <cmath>

#include "trees/ProceduralTree.h"
#include "trees/TreeTube.h"
#include "trees/Twigs.h"
#include "trees/Xorshift.h"

namespace vw::terrain::vegetation_trees {
namespace {

using tree_plan::Species;
constexpr float kPi = 3.14159265f;

Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// The result holds the address of light, so light has to outlive the context; the callers here
// pass it on as a temporary while their light is still in scope.
twigs::TwigContext twigContext(const TreeContext &t, const tree_light::Light &light, Vec3 colour) {
    const Vec3 c = t.plan->envelope.centre;
    return {t.leafKinds, &light, t.qx, t.qz, colour, {t.wx + c.x, t.y0 + c.y, t.wz + c.z}};
}

// Stores one over each semi-axis and, last, the largest semi-axis. Axes (4, 2, 4) give (0.25, 0.5,
// 0.25) and 4. The 0.05 floor keeps a flat mass from dividing by zero and caps the reciprocals at
// 20.
tree_light::Shade shadeOf(Vec3 centre, Vec3 semi, float density) {
    return {centre,
            {1 / std::max(semi.x, 0.05f), 1 / std::max(semi.y, 0.05f), 1 / std::max(semi.z, 0.05f)},
            density,
            std::max({semi.x, semi.y, semi.z})};
}

} // namespace

tree_light::Light crownLight(const TreeContext &t, bool probe) {
    std::vector<tree_light::Shade> own;
    // Mass centres are relative to the trunk foot, so the foot is added to bring them into the
    // same world space as the sun and the neighbours' shades.
    for (const auto &m : t.plan->masses)
        own.push_back(shadeOf(Vec3 {t.wx, t.y0, t.wz} + m.centre, m.radii, m.density));
    return tree_light::Light::make(std::move(own), t.neighbours, probe, t.sun, t.sunVisibility);
}

tree_light::Light coniferLight(const TreeContext &t) {
    const auto &e = t.plan->envelope;
    // The sides are drawn in to three quarters of the envelope while the height stays: radii (4,
    // 10, 4) become (3, 10, 3).
    const Vec3 semi {0.75f * e.radii.x, e.radii.y, 0.75f * e.radii.z};
    return tree_light::Light::make({shadeOf(Vec3 {t.wx, t.y0, t.wz} + e.centre, semi, 0.9f)}, t.neighbours, false, t.sun,
                                   t.sunVisibility);
}

Vec3 massColour(const TreeContext &t, uint32_t i, bool vary) {
    if (!vary) return t.tint;
    const auto &e = t.plan->envelope;
    const Vec3 m = t.plan->masses[i].centre;
    // Height within the crown from -1 at the bottom to 1 at the top; r is the distance from the
    // axis, from 0 to 1. The 0.1 floors keep a tiny envelope from dividing by zero.
    const float q = std::clamp((m.y - e.centre.y) / std::max(e.radii.y, 0.1f), -1.0f, 1.0f);
    const float r = std::min(std::hypot(m.x - e.centre.x, m.z - e.centre.z) / std::max(e.radii.x, 0.1f), 1.0f);
    // Hashes the tree's cell with the mass index, so a mass gets the same brightness offset
    // whenever the tree is rebuilt, while its siblings differ.
    const uint32_t a = (uint32_t(t.qx + 41 * int32_t(i)) * 0x8DA6B343u) ^ (uint32_t(t.qz - 23 * int32_t(i)) * 0xD8163841u) ^
                       0x3622AB0Fu;
    const float u = mixUnit(a);
    // With u at 0.5 and the mass on the axis, the top gets 0.7 + 0.28 = 0.98 and the bottom 0.42.
    // The tint also shifts from bluish below to yellowish above.
    const float b = 0.7f + 0.28f * q + 0.12f * r + 0.2f * (u - 0.5f);
    const float top = 0.5f * q + 0.5f;
    const Vec3 warm {1.08f * top + 0.9f * (1 - top), 1.03f * top + (1 - top), 0.84f * top + 1.08f * (1 - top)};
    return mul(t.tint, warm) * b;
}

void broadleafFoliage(std::vector<mesh::Vertex> &out, const TreeContext &t, const tree_light::Light &light) {
    using tree_limbs::Detail;
    const Detail d = t.detail.value_or(Detail::Far);
    float f = d == Detail::Near ? 0.62f : d == Detail::Mid ? 0.55f
                                                           : 0.5f;
    const float g = d == Detail::Near ? 0.45f : d == Detail::Mid ? 1.1f
                                                                 : 1.8f;
    if (t.level != 0) f *= 1.35f;
    const auto &e = t.plan->envelope;
    if (t.level != 0 && t.plan->form != Species::Bush)
        twigs::core(out, twigContext(t, light, t.tint * 0.85f), e.radii, 6, std::clamp(0.8f * e.radii.x, 0.8f, 4.0f));
    for (uint32_t i = 0; i < t.plan->masses.size(); ++i) {
        const float size = std::clamp(t.plan->masses[i].radii.x * g, 0.45f, 4.0f);
        // Divides by the leaf size squared, so larger leaves come in smaller numbers. With mass
        // radius 2, Near detail at level 0 gives size 0.9 and amount 1.70; Mid detail at level 1
        // gives size 2.2 and amount 0.34.
        const float amount = f / (0.45f * size * size);
        twigs::mass(out, twigContext(t, light, massColour(t, i, t.level != 0)), i, size, amount);
    }
}

void conifer(std::vector<mesh::Vertex> &out, const TreeContext &t) {
    const auto light = coniferLight(t);
    const float h = t.height;
    // The fourth value of a path point is its radius. A 20 m tree starts 0.2 m below the foot with
    // radius 0.34 and ends at 19 m with 0.03.
    const round::Path stem {{t.wx, t.y0 - 0.2f, t.wz, 0.013f * h + 0.08f}, {t.wx, t.y0 + 0.95f * h, t.wz, 0.03f}};
    round::TubeOptions o;
    o.limbStyle = false;
    o.stem = true;
    if (t.level == 0) {
        o.sides = 7;
        o.barkCode = 2100;
        o.barkColour = {0.14412849f, 0.06847818f, 0.036889445f};
    } else {
        o.sides = t.level == 1 ? 8 : 5;
        o.barkCode = t.level == 1 ? 2000 : 2100;
        o.barkColour = greyed(srgbToLinear(t.species == Species::Fir ? 0x6a6762u : 0x5c4c42u));
    }
    round::tubeFrom(out, stem, o, round::stemLight(light));
    using tree_limbs::Detail;
    const Detail d = t.detail.value_or(Detail::Far);
    const float density = d == Detail::Near ? 1.0f : d == Detail::Mid ? 0.7f
                                                                      : 0.5f;
    twigs::spruce(out, {t.wx, t.y0, t.wz}, t.tint * 0.95f, light, t.qx, t.qz, h, t.plan->envelope.radii.x, density, 0.15f,
                  t.level == 0 ? 1.0f : 1.3f);
}

void simpleTree(std::vector<mesh::Vertex> &out, const TreeContext &t) {
    const auto &e = t.plan->envelope;
    const float h = t.height, d = t.roadDistance;
    const Bark bark = simpleBarkOf(t.species, t.island);
    const bool needles = t.species == Species::Spruce || t.species == Species::Fir || t.species == Species::Pine;
    if (needles) {
        const auto light = coniferLight(t);
        const float r = 0.013f * h + 0.08f;
        round::Path stem;
        if (d < 40) {
            // Near the road an extra ring widens the foot: at 20 m height the radius falls from
            // 0.425 to 0.34 over the lowest part, then tapers to the tip.
            stem = {{t.wx, t.y0 - 0.2f, t.wz, 1.25f * r}, {t.wx, t.y0 + 0.5f, t.wz, r}, {t.wx, t.y0 + 0.95f * h, t.wz, 0.03f}};
        } else {
            stem = {{t.wx, t.y0 - 0.2f, t.wz, r}, {t.wx, t.y0 + 0.95f * h, t.wz, 0.03f}};
        }
        round::TubeOptions o;
        o.sides = d < 40 ? 7 : 5;
        o.barkColour = bark.colour;
        o.barkCode = bark.code + 100;
        o.limbStyle = false;
        o.stem = true;
        round::tubeFrom(out, stem, o, round::stemLight(light));
        const bool pine = t.species == Species::Pine;
        const Vec3 tint = pine ? mul(t.tint, {1.06f, 1.04f, 0.86f}) : t.tint;
        twigs::spruce(out, {t.wx, t.y0, t.wz}, tint * 0.95f, light, t.qx, t.qz, h, pine ? 0.85f * e.radii.x : e.radii.x,
                      t.level == 5 ? 0.12f : 0.2f, pine ? 0.38f : 0.15f, 1.3f);
        return;
    }
    const auto light = crownLight(t, false);
    if (t.plan->form != Species::Bush) {
        // Crown radius 6 and height 15 give 6 / 24 + 0.03 = 0.28, times 1.4 is 0.392. The clamp
        // holds the trunk between 0.042 and 0.77.
        const float radius = 1.4f * std::clamp(e.radii.x / 24 + 0.002f * h, 0.03f, 0.55f);
        // Ends the trunk a little below the crown centre, so its open tip lies inside the leaves.
        const float top = e.centre.y - 0.2f * e.radii.y;
        round::Path trunk;
        if (d < 40) {
            trunk = {{t.wx, t.y0 - 0.25f, t.wz, radius}, {t.wx, t.y0 + 0.7f, t.wz, 0.93f * radius}, {t.wx, t.y0 + top, t.wz, 0.55f * radius}};
        } else {
            trunk = {{t.wx, t.y0 - 0.25f, t.wz, radius}, {t.wx, t.y0 + top, t.wz, 0.55f * radius}};
        }
        round::TubeOptions o;
        o.sides = d < 40 ? 7 : 5;
        o.barkColour = bark.colour;
        o.barkCode = bark.code + 100;
        o.limbStyle = true;
        o.stem = true;
        round::tubeFrom(out, trunk, o, round::stemLight(light));
        twigs::core(out, twigContext(t, light, t.tint * 0.85f), e.radii, t.level == 5 ? 2 : 3,
                    std::clamp(0.9f * e.radii.x, 0.8f, 4.5f));
    }
    const uint32_t n = uint32_t(t.plan->masses.size());
    const uint32_t m = t.level == 5 ? 4 : 6;
    // Rounds up so that at most m masses are drawn: 14 masses with m = 6 give stride 3 and masses
    // 0, 3, 6, 9 and 12.
    const uint32_t stride = std::max<uint32_t>((n + m - 1) / m, 1);
    const float amount = t.level == 5 ? 0.0f : d < 40 ? 6.0f
                                                      : 5.0f;
    for (uint32_t i = 0; i < n; i += stride) {
        const Vec3 r = t.plan->masses[i].radii;
        // The square root lets kept masses cover the area of the skipped ones: stride 4 doubles
        // the size. The last argument spreads amount over the area 4π · x · z, so 6 on radii of 2
        // m becomes about 0.12 per square metre.
        twigs::mass(out, twigContext(t, light, massColour(t, i, true)), i, std::clamp(2 * r.x * std::sqrt(float(stride)), 0.6f, 6.0f),
                    amount / (4 * kPi * std::max(r.x * r.z, 0.05f)));
    }
}

} // namespace vw::terrain::vegetation_trees
