/*
 * Turns a species, height and radius into a crown envelope, then into leaf masses spread over its
 * skin and a few inside it. The envelope's radii set the mass size, which in turn sets how many
 * candidates go on the shell. Species are folded before the rule tables are consulted, so a
 * Hornbeam gets the Oak numbers. Random values come from the caller's state in a fixed sequence:
 * adding, removing or reordering a draw changes the plans that follow from a given state.
 */
#include "trees/TreePlan.h"

#include <cmath>

#include "trees/Xorshift.h"

namespace vw::terrain::tree_plan {
namespace {

constexpr float kPi = 3.14159265f;

// Mass radius is k times the cube root of the crown's r * h * r, held between lo and hi metres;
// density is the base for the plan's masses.
struct MassRule {
    float k, lo, hi, density;
};

MassRule massRule(Species s) {
    switch (s) {
    case Species::Oak: return {0.36f, 0.55f, 2.7f, 1.25f};
    case Species::Ash: return {0.30f, 0.45f, 2.2f, 1.05f};
    case Species::Birch: return {0.30f, 0.45f, 2.2f, 0.85f};
    case Species::Poplar: return {0.33f, 0.5f, 2.5f, 1.3f};
    case Species::Fruit: return {0.33f, 0.5f, 2.5f, 1.25f};
    case Species::Pine: return {0.33f, 0.5f, 2.5f, 1.4f};
    case Species::Bush: return {0.5f, 0.35f, 1.2f, 1.25f};
    default: return {0.33f, 0.5f, 2.5f, 1.5f};
    }
}

// Height of the crown's underside, for a folded species: an unfolded Beech would land in the Bush
// case. The lower clamps can exceed the height of a very small tree.
float crownBase(Species s, float h) {
    switch (s) {
    case Species::Linden: return std::clamp(0.24f * h, 1.3f, 5.5f);
    case Species::Oak: return std::clamp(0.24f * h, 1.3f, 5.0f);
    case Species::Ash: return std::clamp(0.3f * h, 1.6f, 7.0f);
    case Species::Birch: return std::clamp(0.3f * h, 1.5f, 6.0f);
    case Species::Poplar: return std::clamp(0.16f * h, 1.2f, 4.0f);
    case Species::Fruit: return std::clamp(0.24f * h, 0.9f, 2.0f);
    case Species::Spruce: return 0.1f * h;
    case Species::Pine: return 0.55f * h;
    default: return 0.08f * h; // Bush
    }
}

float magnitude(Vec3 v) { return length(v); }

} // namespace

float massSize(Species species, const CrownEnvelope &e) {
    const MassRule rule = massRule(folded(species));
    const float r = e.radii.x, h = e.radii.y;
    return std::clamp(std::cbrt(r * h * r) * rule.k, rule.lo, rule.hi);
}

uint32_t candidateCount(Species species, const CrownEnvelope &e) {
    const float r = e.radii.x, h = e.radii.y, m = massSize(species, e);
    // Thomsen's approximation of an ellipsoid's surface. A negative half-height makes pow return
    // NaN, which ends as a count of 4. A 20 m Linden of radius 5 has about 427 square metres, and
    // discs of radius 1.897 m cover 11.3 each, giving 38.
    const float surface =
        4 * kPi * std::pow((std::pow(r * h, 1.6f) + std::pow(r * r, 1.6f) + std::pow(h * r, 1.6f)) / 3, 1 / 1.6f);
    const float n = std::round(surface / (kPi * m * m));
    return uint32_t(std::min(std::max(std::isnan(n) ? 4.0f : n, 4.0f), 64.0f));
}

std::string_view name(Species s) {
    static constexpr std::string_view kNames[kSpeciesCount] = {"Linden", "Oak", "Ash", "Birch", "Poplar",
                                                               "Fruit", "Spruce", "Fir", "Pine", "Bush",
                                                               "Beech", "Maple", "Hornbeam"};
    const auto i = uint8_t(s);
    return i < kSpeciesCount ? kNames[i] : std::string_view {};
}

Species folded(Species s) {
    switch (s) {
    case Species::Fir: return Species::Spruce;
    case Species::Beech:
    case Species::Maple: return Species::Linden;
    case Species::Hornbeam: return Species::Oak;
    default: return s;
    }
}

CrownEnvelope envelope(Species species, bool inForest, float height, float radius) {
    const Species s = folded(species);
    const float h = std::isnan(height) ? 0.8f : std::max(height, 0.8f);
    const float w = std::min(std::max(radius, 0.4f), 0.6f * h);
    float b = crownBase(s, h);
    // Forest crowns start higher: a 20 m Linden's base rises from 4.8 to 9 m.
    if (inForest && s != Species::Spruce && s != Species::Bush) b = std::max(b, 0.45f * h);
    float r = w;
    if (s == Species::Spruce) r = 1.1f * std::max(std::min(radius, 0.32f * h), 1.0f);
    else if (s == Species::Poplar) r = std::min(w, 0.3f * h);
    // Negative when the base lies above the top, as for an Oak of 0.8 m: (0.8 - 1.3) / 2 = -0.25.
    const float half = (h - b) / 2;
    return {{0, b + half, 0}, {r, half, r}};
}

Plan crownPlan(Species species, bool inForest, uint32_t &state, float height, float radius) {
    Plan plan;
    plan.envelope = envelope(species, inForest, height, radius);
    plan.form = folded(species);
    const Species s = plan.form;
    // Leaves before the first draw, so the state stays as it was.
    if (s == Species::Spruce) return plan;
    const Vec3 c = plan.envelope.centre;
    const float r = plan.envelope.radii.x, h = plan.envelope.radii.y;
    const MassRule rule = massRule(s);
    const float m = massSize(s, plan.envelope);
    const uint32_t count = candidateCount(s, plan.envelope);
    const float phi1 = 2 * kPi * draw(state);
    const float phi2 = 2 * kPi * draw(state);
    const float phi3 = 2 * kPi * draw(state);
    const float v = rule.density;
    // Distance from the centre to the ellipsoid's surface along the unit vector d.
    const auto skin = [&](Vec3 d) {
        return 1 / std::max(magnitude({d.x / r, d.y / h, d.z / r}), 0.0001f);
    };
    for (uint32_t i = 0; i < count; ++i) {
        // Even steps in y cover equal areas of a sphere, and the golden angle in theta keeps
        // neighbours apart.
        const float y = 1 - 2 * (float(i) + 0.5f) / float(count);
        const float rho = std::sqrt(std::max(1 - y * y, 0.0f));
        const float theta = phi3 + 2.399963f * float(i) + (0.7f * draw(state) - 0.35f);
        const float yy = y + (0.24f * draw(state) - 0.12f);
        const Vec3 d = normalizeOr({rho * std::cos(theta), yy, rho * std::sin(theta)}, {0, 1, 0});
        const float drop = d.y < -0.4f ? 0.75f : d.y < -0.1f ? 0.4f
                                             : d.y > 0.6f    ? 0.05f
                                                             : 0.16f;
        // Drawn for a Bush too, although it keeps its candidates; a dropped one takes no further
        // draws.
        const float u = draw(state);
        if (s != Species::Bush && u < drop) continue;
        const float su = draw(state);
        const float a = std::atan2(d.z, d.x);
        const float w1 = std::sin(a + phi1), w2 = std::sin(2 * a + phi2), w3 = std::sin(3 * a + 2 * phi1);
        const float inset = d.y < -0.3f ? 0.4f : 0.45f + 0.25f * draw(state);
        const float vertical = s == Species::Poplar ? 0.85f : 0.6f + 0.18f * draw(state);
        const float size = m * (0.65f + 0.7f * su);
        const float t = skin(d);
        // Waves around the trunk swell or pinch the skin by at most 27 percent.
        const float f = 1 + 0.14f * w1 + 0.08f * w2 + 0.05f * w3;
        const Vec3 q = c + d * (t * f);
        const Vec3 rel = q - c;
        // The ellipsoid's gradient gives the outward normal; the mass is then pulled in along it
        // by part of its size.
        const Vec3 normal = normalizeOr({rel.x / (r * r), rel.y / (h * h), rel.z / (r * r)}, {0, 1, 0});
        const Vec3 centre = q - normal * (size * inset);
        plan.masses.push_back({centre, {size, size * vertical, size}, v * (0.85f + 0.3f * draw(state))});
    }
    // One inner mass per eight candidates, so 38 give 4 and fewer than 8 give none.
    for (uint32_t i = 0; i < count / 8; ++i) {
        const float u1 = draw(state), u2 = draw(state), u3 = draw(state);
        const Vec3 raw {2 * u1 - 1, 0.7f * u2 + 0.2f, 2 * u3 - 1};
        const float l = length(raw);
        const float inv = 1 / l;
        const Vec3 d = (l > 0 && std::isnormal(inv)) ? raw * inv : Vec3 {0, 1, 0};
        const float t = skin(d);
        const Vec3 centre = c + d * (t * (0.3f + 0.3f * draw(state)));
        const float size = m * (0.6f + 0.3f * draw(state));
        plan.masses.push_back({centre, {size, 0.7f * size, size}, 0.6f * v});
    }
    const float floor = (s == Species::Fruit || s == Species::Bush) ? 0.25f : std::min(c.y - 0.6f * h, 1.9f);
    // Runs last to cover shell and inner masses alike; it lifts low ones and leaves the rest.
    for (Mass &mass : plan.masses) mass.centre.y = std::max(mass.centre.y, floor + 0.7f * mass.radii.y);
    return plan;
}

} // namespace vw::terrain::tree_plan
