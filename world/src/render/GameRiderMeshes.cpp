// The built-in rider's meshes: the body, and the bike with the helmet and glasses, as "VGRD0001"
// records of skinned corners built from tubes, rods, cards and wheels.
#include "render/GameRiderData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "render/GameRiderShape.h"

namespace vw::skinning::game::data {
using namespace shape;
namespace {

// ---- Meshes ------------------------------------------------------------------------------------

struct Skin {
    uint32_t a, b;
    float wa;
};

class MeshWriter {
public:
    MeshWriter() { bytes.resize(16); }

    struct Corner {
        V3 p, n;
        V2 uv;
        Skin skin;
    };

    void triangle(const Corner &a, const Corner &b, const Corner &c, uint8_t region) {
        for (const Corner *k : {&a, &b, &c}) put(*k, region);
    }
    void quad(const Corner &a, const Corner &b, const Corner &c, const Corner &d, uint8_t region) {
        triangle(a, b, c, region);
        triangle(a, c, d, region);
    }

    std::vector<uint8_t> finish() {
        std::memcpy(bytes.data(), "VGRD0001", 8);
        const uint32_t bones = 45;
        std::memcpy(bytes.data() + 8, &corners, 4);
        std::memcpy(bytes.data() + 12, &bones, 4);
        return std::move(bytes);
    }

private:
    void put(const Corner &c, uint8_t region) {
        uint8_t rec[49];
        const V3 n = norm(c.n);
        std::memcpy(rec, c.p.data(), 12);
        std::memcpy(rec + 12, n.data(), 12);
        const float u = std::clamp(c.uv[0], 0.0f, 1.0f), v = std::clamp(c.uv[1], 0.0f, 1.0f);
        std::memcpy(rec + 24, &u, 4);
        std::memcpy(rec + 28, &v, 4);
        rec[32] = region;
        const float wb = 1 - c.skin.wa;
        std::memcpy(rec + 33, &c.skin.a, 4);
        std::memcpy(rec + 37, &c.skin.b, 4);
        std::memcpy(rec + 41, &c.skin.wa, 4);
        std::memcpy(rec + 45, &wb, 4);
        bytes.insert(bytes.end(), rec, rec + 49);
        ++corners;
    }
    std::vector<uint8_t> bytes;
    uint32_t corners = 0;
};

// A closed tube along a → b: rings at the fractions s with radius r(s) (zero closes an end),
// `front` the direction of angle 0, `uv` the texture place of (angle, s), `skin` the binding of s.
struct Tube {
    V3 a, b;
    V3 front {0, 0, 1};
    int sides = 8;
    std::vector<float> rings;
    std::function<float(float)> radius;
    // The texture place of a corner at (angle, s) on a face whose middle lies at angle `mid`.
    std::function<V2(float, float, float)> uv = [](float angle, float s, float) { return V2 {(angle + kPi) / (2 * kPi) * 0.45f, s}; };
    std::function<Skin(float)> skin;
    float flatten = 1; // the side-to-side radius as a share of the front-to-back one
};

void tube(MeshWriter &w, const Tube &t, uint8_t region) {
    const V3 axis = norm(sub(t.b, t.a));
    V3 f = sub(t.front, mul(axis, dot(t.front, axis)));
    if (dot(f, f) < 1e-8f) f = std::fabs(axis[0]) < 0.9f ? cross(axis, V3 {1, 0, 0}) : cross(axis, V3 {0, 1, 0});
    f = norm(f);
    const V3 side = norm(cross(axis, f));
    const float len = std::sqrt(dot(sub(t.b, t.a), sub(t.b, t.a)));
    auto corner = [&](float angle, float s, float mid) {
        const float r = t.radius(s);
        // Normals lean along the axis where the radius changes.
        const float dr = (t.radius(std::min(s + 0.01f, 1.0f)) - t.radius(std::max(s - 0.01f, 0.0f))) /
                         ((std::min(s + 0.01f, 1.0f) - std::max(s - 0.01f, 0.0f)) * len);
        const V3 radial = add(mul(f, std::cos(angle)), mul(side, std::sin(angle) * t.flatten));
        const V3 p = add(lerp(t.a, t.b, s), mul(radial, r));
        const V3 n = add(norm(add(mul(f, std::cos(angle)), mul(side, std::sin(angle) / t.flatten))), mul(axis, -dr));
        return MeshWriter::Corner {p, n, t.uv(angle, s, mid), t.skin(s)};
    };
    for (size_t i = 0; i + 1 < t.rings.size(); ++i)
        for (int k = 0; k < t.sides; ++k) {
            // Angles from −π; each face takes its texture from its own half, so seams stay put.
            const float a0 = -kPi + 2 * kPi * k / t.sides, a1 = -kPi + 2 * kPi * (k + 1) / t.sides;
            const float s0 = t.rings[i], s1 = t.rings[i + 1];
            const float mid = (a0 + a1) / 2;
            w.quad(corner(a0, s0, mid), corner(a1, s0, mid), corner(a1, s1, mid), corner(a0, s1, mid), region);
        }
}

std::vector<float> evenRings(int n) {
    std::vector<float> r;
    for (int i = 0; i <= n; ++i) r.push_back(float(i) / float(n));
    return r;
}

Skin rigid(uint32_t bone) { return {bone, bone == 0 ? 1u : 0u, 1}; }
// Rigid to `bone` except near the head, which blends with `parent`.
std::function<Skin(float)> blendIn(uint32_t bone, uint32_t parent) {
    return [=](float s) { return s < 0.12f ? Skin {bone, parent, 0.6f} : rigid(bone); };
}

std::function<float(float)> capsule(float r0, float r1) {
    return [=](float s) {
        const float r = r0 + (r1 - r0) * s;
        const float e = std::min(s, 1 - s) / 0.12f;
        return e >= 1 ? r : r * std::sqrt(std::max(1 - (1 - e) * (1 - e), 0.0f));
    };
}

using UvOf = std::function<V2(float, float, float)>;

// A sleeve's texture place: in the shoulder strip (v 0.6 to 0.68), running out from the body's
// edge to the sleeve's end at the island's outer edge, the front half in the front island and
// the back half in the back one. `t0` … `t1` is this piece's share of the sleeve's length.
UvOf sleeveUv(int side, float t0, float t1) {
    return [=](float angle, float s, float mid) {
        const float t = t0 + (t1 - t0) * std::clamp(s, 0.0f, 1.0f);
        const bool front = std::fabs(mid) < kPi / 2;
        float around = front ? angle : (angle < 0 ? angle + 2 * kPi : angle) - kPi;
        const float v = 0.602f + 0.076f * std::min(std::fabs(around) / (kPi / 2), 1.0f);
        float u;
        if (front) u = side > 0 ? 0.62f + 0.075f * t : 0.475f - 0.075f * t;
        else u = side > 0 ? 0.745f - 0.045f * t : 0.946f + 0.054f * t;
        return V2 {u, v};
    };
}

std::function<float(float)> ellipsoid(float r) {
    return [=](float s) { return r * std::sqrt(std::max(1 - (2 * s - 1) * (2 * s - 1), 0.0f)); };
}

void limb(MeshWriter &w, const Bone &bone, uint32_t index, uint32_t parent, float r0, float r1, uint8_t region,
          float from = 0, float to = 1, int sides = 8, const UvOf &uv = {}) {
    Tube t;
    if (uv) t.uv = uv;
    t.a = lerp(bone.head, bone.tail, from);
    t.b = lerp(bone.head, bone.tail, to);
    t.sides = sides;
    t.rings = {0, 0.06f, 0.12f, 0.3f, 0.5f, 0.7f, 0.88f, 0.94f, 1};
    t.radius = capsule(r0, r1);
    t.skin = blendIn(index, parent);
    tube(w, t, region);
}

// A straight tube of the bike, rigid to one bone.
void rod(MeshWriter &w, V3 a, V3 b, float r, uint32_t bone, uint8_t region, int sides = 6) {
    Tube t;
    t.a = a;
    t.b = b;
    t.sides = sides;
    t.rings = {0, 0.05f, 0.95f, 1};
    t.radius = [r](float s) { return s <= 0 || s >= 1 ? r * 0.4f : r; };
    t.skin = [bone](float) { return rigid(bone); };
    tube(w, t, region);
}

// A thin two-sided card from a to b, `width` wide across `across`.
void card(MeshWriter &w, V3 a, V3 b, V3 across, float width, uint32_t bone, uint8_t region) {
    const V3 h = mul(norm(across), width / 2);
    const V3 n = norm(cross(sub(b, a), across));
    const Skin s = rigid(bone);
    const V3 back = mul(n, -1);
    w.quad({sub(a, h), n, {0, 0}, s}, {add(a, h), n, {1, 0}, s}, {add(b, h), n, {1, 1}, s}, {sub(b, h), n, {0, 1}, s}, region);
    w.quad({sub(a, h), back, {0, 0}, s}, {sub(b, h), back, {0, 1}, s}, {add(b, h), back, {1, 1}, s}, {add(a, h), back, {1, 0}, s},
           region);
}

// A wheel: the tyre as a ring of tube about the axle (x), spokes as cards.
void wheel(MeshWriter &w, V3 axle, uint32_t bone) {
    const int n = 24;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const V3 p0 = add(axle, {0, kWheel * 0.96f * std::cos(a0), kWheel * 0.96f * std::sin(a0)});
        const V3 p1 = add(axle, {0, kWheel * 0.96f * std::cos(a1), kWheel * 0.96f * std::sin(a1)});
        Tube t;
        t.a = p0;
        t.b = p1;
        t.front = sub(p0, axle);
        t.sides = 6;
        t.rings = {0, 1};
        t.radius = [](float) { return 0.014f; };
        t.skin = [bone](float) { return rigid(bone); };
        tube(w, t, 11);
        rod(w, add(axle, {0, 0.9f * kWheel * std::cos(a0), 0.9f * kWheel * std::sin(a0)}),
            add(axle, {0, 0.9f * kWheel * std::cos(a1), 0.9f * kWheel * std::sin(a1)}), 0.01f, bone, 12, 4);
    }
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * (i + 0.5f) / 16;
        const V3 rim = add(axle, {(i % 2 ? 0.02f : -0.02f), 0.9f * kWheel * std::cos(a), 0.9f * kWheel * std::sin(a)});
        card(w, add(axle, {0, 0, 0}), rim, {1, 0, 0}, 0.004f, bone, i % 2 ? 21 : 22);
    }
    rod(w, add(axle, {-0.05f, 0, 0}), add(axle, {0.05f, 0, 0}), 0.02f, bone, 16);
}

} // namespace

std::vector<uint8_t> bodyRecord() {
    const auto &b = skeleton();
    MeshWriter w;
    // The torso, one tube over the four spine bones. Its jersey texture puts the front (around
    // angle 0, facing the belly) below u 0.695, centred on 0.5475, and the back above it, centred
    // on 0.8455; v runs down from the shoulders (0.6) to the hem (0.81).
    Tube torso;
    torso.a = {0, 0.95f, -0.2f};
    torso.b = {0, 1.43f, 0.22f};
    torso.front = {0, -1, 0.3f};
    torso.sides = 24;
    torso.rings = evenRings(16);
    for (float v : {0.64f, 0.787f}) torso.rings.push_back((0.81f - v) / 0.21f); // under the prints
    std::sort(torso.rings.begin(), torso.rings.end());
    torso.radius = [](float s) {
        const float r = 0.125f + 0.03f * s;
        return s > 0.93f ? r * std::sqrt(std::max(1 - std::pow((s - 0.93f) / 0.07f, 2.0f), 0.05f)) : r;
    };
    torso.flatten = 1.15f;
    torso.uv = [](float angle, float s, float mid) {
        const float v = 0.81f - 0.21f * s;
        if (std::fabs(mid) < kPi / 2) return V2 {0.5475f + angle / (kPi / 2) * 0.0725f, v};
        const float back = angle < 0 ? angle + 2 * kPi : angle; // π/2 … 3π/2
        return V2 {0.8455f + (back - kPi) / (kPi / 2) * 0.1005f, v};
    };
    torso.skin = [](float s) {
        const float x = std::clamp(s * 4 - 0.5f, 0.0f, 2.999f);
        const uint32_t i = uint32_t(x);
        return Skin {Spine0 + i, Spine0 + i + 1, 1 - (x - float(i)) * 0.5f};
    };
    // Each face takes its texture from the half its middle lies in, so the side seams (on ring
    // corners at ±π/2 with 24 sides) never stretch a face across the texture.
    tube(w, torso, 1);
    // Bib shorts over the hips and thighs, skin and socks on the shins, shoes on the feet.
    limb(w, b[Pelvis], Pelvis, Spine0, 0.13f, 0.13f, 2, -0.2f, 1.1f, 10);
    for (int side : {1, -1}) {
        const uint32_t thigh = side > 0 ? LThigh : RThigh, toe = side > 0 ? LToe : RToe;
        // The shorts end on the hem plane from which the kit shading measures the grippers.
        const V3 hemMiddle {side * 0.0975f, 0.8678f, 0.0674f}, hemDown {side * 0.0653f, -0.5438f, 0.8366f};
        const V3 along = sub(b[thigh].tail, b[thigh].head);
        const float hem = std::clamp(dot(sub(hemMiddle, b[thigh].head), hemDown) / dot(along, hemDown), 0.5f, 0.95f);
        limb(w, b[thigh], thigh, Pelvis, 0.075f, 0.055f, 2, 0, hem);
        limb(w, b[thigh], thigh, Pelvis, 0.055f, 0.05f, 0, hem - 0.05f, 1.05f);
        limb(w, b[thigh + 1], thigh + 1, thigh, 0.05f, 0.04f, 0, 0, 0.75f);
        limb(w, b[thigh + 1], thigh + 1, thigh, 0.04f, 0.035f, 4, 0.7f, 1.02f);
        limb(w, {sub(b[thigh + 2].head, {0, 0.02f, 0.07f}), b[toe].tail}, thigh + 2, thigh + 1, 0.045f, 0.035f, 7);
        card(w, add(b[thigh + 2].head, {0, -0.07f, -0.05f}), add(b[toe].tail, {0, -0.03f, 0}), {1, 0, 0}, 0.07f, thigh + 2, 8);
        // Jersey sleeves, bare forearms, gloves.
        const uint32_t clav = side > 0 ? LClav : RClav;
        limb(w, b[clav], clav, Spine0 + 3, 0.06f, 0.06f, 1, -0.1f, 1.0f, 8, sleeveUv(side, 0, 0.4f));
        limb(w, b[clav + 1], clav + 1, clav, 0.055f, 0.045f, 1, -0.05f, 0.6f, 8, sleeveUv(side, 0.4f, 1));
        limb(w, b[clav + 1], clav + 1, clav, 0.045f, 0.04f, 0, 0.55f, 1.02f);
        limb(w, b[clav + 2], clav + 2, clav + 1, 0.04f, 0.03f, 0, 0, 0.95f);
        limb(w, {b[clav + 3].head, add(b[clav + 3].tail, {0, -0.01f, 0.02f})}, clav + 3, clav + 2, 0.035f, 0.03f, 3, -0.1f,
             1.0f);
        // Straps on the shoes.
        card(w, add(b[thigh + 2].head, {0, -0.02f, 0.05f}), add(b[thigh + 2].head, {0, -0.03f, 0.1f}), {1, 0, 0}, 0.09f,
             thigh + 2, 9);
    }
    // Neck and head, hair at the back.
    limb(w, b[Neck], Neck, Spine0 + 3, 0.05f, 0.05f, 0, -0.1f, 1.1f);
    {
        Tube head;
        head.a = {0, 1.43f, 0.27f};
        head.b = {0, 1.64f, 0.35f};
        head.front = {0, 0, 1};
        head.sides = 12;
        head.rings = evenRings(8);
        head.radius = ellipsoid(0.1f);
        head.skin = [](float) { return rigid(Head); };
        tube(w, head, 0);
        Tube hair = head;
        hair.a = {0, 1.5f, 0.24f};
        hair.b = {0, 1.62f, 0.30f};
        hair.front = {0, 0, -1};
        hair.radius = ellipsoid(0.085f);
        tube(w, hair, 5);
    }
    return w.finish();
}

std::vector<uint8_t> equipmentRecord() {
    MeshWriter w;
    const V3 seatTop {0, 0.93f, -0.16f}, headTop {0, 0.86f, 0.49f}, headLow {0, 0.72f, 0.52f};
    // The frame.
    rod(w, kBracket, seatTop, 0.018f, Frame, 10);
    rod(w, kBracket, headLow, 0.022f, Frame, 10);
    rod(w, {0, 0.88f, -0.14f}, headTop, 0.016f, Frame, 10);
    rod(w, headLow, headTop, 0.02f, Frame, 10);
    for (float x : {0.05f, -0.05f}) {
        rod(w, kBracket, add(kRearAxle, {x, 0, 0}), 0.011f, Frame, 10);
        rod(w, {0, 0.88f, -0.15f}, add(kRearAxle, {x, 0, 0}), 0.009f, Frame, 10);
        rod(w, headLow, add(kFrontAxle, {x, 0, 0}), 0.012f, Bars, 10);
    }
    card(w, add(kBracket, {0.025f, 0.08f, 0.08f}), add(kBracket, {0.025f, 0.38f, 0.38f}), cross(norm(sub(headLow, kBracket)), V3 {1, 0, 0}),
         0.03f, Frame, 20);
    // Saddle, bars with tape, stem.
    rod(w, seatTop, add(seatTop, {0, 0.02f, 0.02f}), 0.01f, Frame, 16);
    {
        Tube saddle;
        saddle.a = {0, 0.955f, -0.26f};
        saddle.b = {0, 0.955f, -0.0f};
        saddle.front = {0, 1, 0};
        saddle.sides = 8;
        saddle.rings = {0, 0.1f, 0.3f, 0.6f, 0.9f, 1};
        saddle.radius = [](float s) { return (0.02f + 0.05f * (1 - s)) * (s < 0.05f || s > 0.95f ? 0.4f : 1.0f); };
        saddle.flatten = 1.0f;
        saddle.skin = [](float) { return rigid(Frame); };
        tube(w, saddle, 16);
    }
    rod(w, headTop, {0, 0.93f, 0.56f}, 0.014f, Bars, 10);
    rod(w, {-0.21f, 0.93f, 0.56f}, {0.21f, 0.93f, 0.56f}, 0.013f, Bars, 16);
    for (float x : {0.2f, -0.2f}) {
        rod(w, {x, 0.93f, 0.56f}, {x, 0.95f, 0.64f}, 0.014f, Bars, 16);
        rod(w, {x, 0.95f, 0.64f}, {x, 0.82f, 0.62f}, 0.013f, Bars, 16);
        rod(w, {x, 0.82f, 0.62f}, {x, 0.80f, 0.54f}, 0.013f, Bars, 16);
    }
    // Wheels.
    wheel(w, kFrontAxle, FrontWheel);
    wheel(w, kRearAxle, RearWheel);
    // Crankset: the chainring card, arms and pedals.
    for (int i = 0; i < 12; ++i) {
        const float a0 = 2 * kPi * i / 12, a1 = 2 * kPi * (i + 1) / 12;
        const V3 c = add(kBracket, {-0.045f, 0, 0});
        const MeshWriter::Corner o {c, {-1, 0, 0}, {0.5f, 0.5f}, rigid(Crank)};
        const MeshWriter::Corner p0 {add(c, {0, 0.1f * std::cos(a0), 0.1f * std::sin(a0)}), {-1, 0, 0}, {1, 0}, rigid(Crank)};
        const MeshWriter::Corner p1 {add(c, {0, 0.1f * std::cos(a1), 0.1f * std::sin(a1)}), {-1, 0, 0}, {0, 1}, rigid(Crank)};
        w.triangle(o, p1, p0, 23);
        w.triangle({c, {1, 0, 0}, {0.5f, 0.5f}, rigid(Crank)}, {p0.p, {1, 0, 0}, {1, 0}, rigid(Crank)},
                   {p1.p, {1, 0, 0}, {0, 1}, rigid(Crank)}, 23);
    }
    rod(w, add(kBracket, {-0.075f, 0, 0}), add(kBracket, {0.075f, 0, 0}), 0.02f, Crank, 13);
    rod(w, add(kBracket, {-0.08f, 0, 0}), add(kRightPedal, {0.02f, 0, 0}), 0.012f, Crank, 13);
    rod(w, add(kBracket, {0.08f, 0, 0}), add(kLeftPedal, {-0.02f, 0, 0}), 0.012f, Crank, 13);
    rod(w, kRightPedal, add(kRightPedal, {-0.09f, 0, 0}), 0.015f, RPedal, 13);
    rod(w, kLeftPedal, add(kLeftPedal, {0.09f, 0, 0}), 0.015f, LPedal, 13);
    // Helmet and glasses, on the head.
    {
        Tube helmet;
        helmet.a = {0, 1.50f, 0.22f};
        helmet.b = {0, 1.68f, 0.39f};
        helmet.front = {0, 0, -1};
        helmet.sides = 14;
        helmet.rings = evenRings(9);
        helmet.radius = [](float s) { return 0.125f * std::sqrt(std::max(1 - (2 * s - 1) * (2 * s - 1), 0.0f)) * (0.8f + 0.2f * s); };
        helmet.flatten = 0.95f;
        helmet.skin = [](float) { return rigid(Head); };
        tube(w, helmet, 14);
        Tube glasses;
        glasses.a = {0.085f, 1.535f, 0.385f};
        glasses.b = {-0.085f, 1.535f, 0.385f};
        glasses.front = {0, 0, 1};
        glasses.sides = 6;
        glasses.rings = {0, 0.15f, 0.5f, 0.85f, 1};
        glasses.radius = [](float s) { return s <= 0 || s >= 1 ? 0.005f : 0.022f; };
        glasses.flatten = 0.4f;
        glasses.skin = [](float) { return rigid(Head); };
        tube(w, glasses, 15);
    }
    return w.finish();
}

} // namespace vw::skinning::game::data
