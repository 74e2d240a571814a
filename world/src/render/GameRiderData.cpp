// The built-in rider's skeleton, its poses and clips, and its print artworks (its meshes are in
// GameRiderMeshes.cpp).
#include "render/GameRiderData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/DualQuat.h"
#include "render/GameRiderShape.h"

namespace vw::skinning::game::data {
using namespace shape;
namespace {

constexpr V3 kWaist {0, 1.0f, -0.17f}, kNeckBase {0, 1.40f, 0.20f};

// side is 1 for the left and -1 for the right, which mirrors x about the bike's middle plane.
V3 hip(int side) { return {side * 0.10926f, 0.98f, -0.16f}; }

// The knee of a leg from hip to ankle, bent forward, in the plane of constant x.
V3 knee(V3 h, V3 ankle) {
    // Angles here run from +y towards +z, so a cosine gives height and a sine gives distance
    // forward.
    const float dy = ankle[1] - h[1], dz = ankle[2] - h[2];
    float d = std::hypot(dy, dz);
    // Keeps the hip, knee and ankle a real triangle when the ankle is out of reach; the leg then
    // comes out almost straight.
    d = std::min(d, 0.999f * (kThigh + kShin));
    const float a = std::atan2(dz, dy);
    // The law of cosines gives the angle at the hip between the thigh and the line to the ankle.
    // The clamp keeps rounding from pushing the ratio outside what acos accepts.
    const float b = std::acos(std::clamp((kThigh * kThigh + d * d - kShin * kShin) / (2 * kThigh * d), -1.0f, 1.0f));
    // Of the two bends, the one with the knee in front.
    const float k1 = a + b, k2 = a - b;
    const float z1 = std::sin(k1), z2 = std::sin(k2);
    const float k = z1 > z2 ? k1 : k2;
    return {h[0], h[1] + kThigh * std::cos(k), h[2] + kThigh * std::sin(k)};
}

V3 pedalAt(int side, float theta) {
    // Rotation about +x through the bracket.
    const V3 p = sub(side > 0 ? kLeftPedal : kRightPedal, kBracket);
    // A turn of 0 returns the bind position; a quarter turn carries an offset pointing up (+y) to
    // one pointing forward (+z).
    const float c = std::cos(theta), s = std::sin(theta);
    return add(kBracket, {p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c});
}

std::array<Bone, 45> makeSkeleton() {
    std::array<Bone, 45> b {};
    // Gives each bone a length before the real values are set, so that one left untouched below
    // still has a direction.
    for (auto &bone : b) bone = {{0, 0.5f, 0}, {0, 0.6f, 0}};
    b[Root] = {{0, 0, 0}, {0, 0.1f, 0}};
    b[Pelvis] = {{0, 0.95f, -0.19f}, kWaist};
    for (int side : {1, -1}) {
        const uint32_t thigh = side > 0 ? LThigh : RThigh;
        const V3 h = hip(side);
        const V3 ankle = add(side > 0 ? kLeftPedal : kRightPedal, kAnkleOverPedal);
        // pose() finds its knees with the same function and inputs, so a crank turn of 0 leaves
        // the leg bones in their bind pose.
        const V3 k = knee(h, ankle);
        b[thigh] = {h, k};
        b[thigh + 1] = {k, ankle};
        b[thigh + 2] = {ankle, add(ankle, {0, -0.06f, 0.15f})};
        b[side > 0 ? LToe : RToe] = {add(ankle, {0, -0.06f, 0.15f}), add(ankle, {0, -0.065f, 0.2f})};
    }
    // Cuts the line from waist to neck into four equal bones, each starting where the last ends.
    // The first runs from (0, 1, -0.17) to (0, 1.1, -0.0775).
    for (uint32_t i = 0; i < 4; ++i) b[Spine0 + i] = {lerp(kWaist, kNeckBase, i / 4.0f), lerp(kWaist, kNeckBase, (i + 1) / 4.0f)};
    b[Neck] = {kNeckBase, {0, 1.46f, 0.27f}};
    b[Head] = {{0, 1.46f, 0.27f}, {0, 1.63f, 0.33f}};
    for (int side : {1, -1}) {
        const float x = float(side);
        const uint32_t clav = side > 0 ? LClav : RClav;
        b[clav] = {{0.03f * x, 1.39f, 0.19f}, {0.18f * x, 1.39f, 0.19f}};
        b[clav + 1] = {{0.18f * x, 1.39f, 0.19f}, {0.2f * x, 1.17f, 0.36f}};
        b[clav + 2] = {{0.2f * x, 1.17f, 0.36f}, {0.2f * x, 0.98f, 0.55f}};
        b[clav + 3] = {{0.2f * x, 0.98f, 0.55f}, {0.2f * x, 0.955f, 0.63f}};
    }
    // Copies the head's placement, so it has to follow the line that sets b[Head].
    for (uint32_t i = 24; i <= 30; ++i) b[i] = b[Head];
    b[FrontWheel] = {kFrontAxle, add(kFrontAxle, {0, 0.1f, 0})};
    b[RearWheel] = {kRearAxle, add(kRearAxle, {0, 0.1f, 0})};
    b[Bars] = {{0, 0.86f, 0.49f}, {0, 0.93f, 0.52f}};
    b[Crank] = {kBracket, kRightPedal};
    b[LPedal] = {kLeftPedal, add(kLeftPedal, {0.08f, 0, 0})};
    b[RPedal] = {kRightPedal, add(kRightPedal, {-0.08f, 0, 0})};
    b[Frame] = {kBracket, {0, 0.93f, -0.16f}};
    return b;
}

// ---- Poses -------------------------------------------------------------------------------------

DualQuat translation(V3 t) { return DualQuat::fromRotationTranslation({0, 0, 0, 1}, t); }
// Ignores x, which is why aimed() can only turn a bone within its own plane of constant x.
float angleYZ(V3 d) { return std::atan2(d[2], d[1]); }

// The bone turned about x (keeping its plane) to point along `dir`, its head moved to `head`.
DualQuat aimed(const Bone &bone, V3 head, V3 dir) {
    const float delta = angleYZ(dir) - angleYZ(sub(bone.tail, bone.head));
    // The turn is about the bone's bind head and leaves that point where it is, so the move that
    // follows puts it exactly at the wanted place.
    return translation(sub(head, bone.head)).after(DualQuat::aboutPivot({1, 0, 0}, delta, bone.head));
}

// lean and sway are added together and count only when riding; lift counts only when beside is
// set. theta turns the cranks and pedals in both cases.
struct PoseParams {
    float theta = 0;          // crank turn from the bind pose
    float wheel = 0;          // wheel turn
    float lean = 0, sway = 0; // upper body about the waist
    bool beside = false, lift = false;
};

std::vector<DualQuat> pose(const PoseParams &p) {
    const auto &b = skeleton();
    // Bones that nothing below sets keep their bind pose.
    std::vector<DualQuat> q(45, DualQuat::identity());
    q[FrontWheel] = DualQuat::aboutPivot({1, 0, 0}, p.wheel, kFrontAxle);
    q[RearWheel] = DualQuat::aboutPivot({1, 0, 0}, p.wheel, kRearAxle);
    q[Crank] = DualQuat::aboutPivot({1, 0, 0}, p.theta, kBracket);
    // Pedals are moved but not turned, so they stay level while the crank goes round.
    q[LPedal] = translation(sub(pedalAt(1, p.theta), kLeftPedal));
    q[RPedal] = translation(sub(pedalAt(-1, p.theta), kRightPedal));
    if (!p.beside) {
        for (int side : {1, -1}) {
            const uint32_t thigh = side > 0 ? LThigh : RThigh;
            const V3 ankle = add(pedalAt(side, p.theta), kAnkleOverPedal);
            const V3 k = knee(hip(side), ankle);
            // The hip stays put and the ankle follows the pedal; the knee is solved between them.
            // Foot and toe share one translation, so the foot never tilts.
            q[thigh] = aimed(b[thigh], b[thigh].head, sub(k, b[thigh].head));
            q[thigh + 1] = aimed(b[thigh + 1], k, sub(ankle, k));
            q[thigh + 2] = translation(sub(ankle, b[thigh + 2].head));
            q[side > 0 ? LToe : RToe] = q[thigh + 2];
        }
        const DualQuat upper = DualQuat::aboutPivot({1, 0, 0}, p.lean + p.sway, kWaist);
        // Bones from Spine0 to 30 share one transform, so they lean about the waist as a single
        // rigid piece.
        for (uint32_t i = Spine0; i <= 30; ++i) q[i] = upper;
        return q;
    }
    // Standing on the left of the bike, upright, arms hanging.
    const V3 shift {0.62f, -0.05f, 0.05f};
    for (int side : {1, -1}) {
        const uint32_t thigh = side > 0 ? LThigh : RThigh;
        const V3 h = add(hip(side), shift);
        // Lifting moves the knee 1 cm forward, and the ankle goes with it because it hangs
        // straight below the knee.
        const V3 k = add(h, {0, -kThigh, p.lift ? 0.01f : 0.0f});
        const V3 ankle = add(k, {0, -kShin, 0});
        q[thigh] = aimed(b[thigh], h, sub(k, h));
        q[thigh + 1] = aimed(b[thigh + 1], k, sub(ankle, k));
        q[thigh + 2] = translation(sub(ankle, b[thigh + 2].head));
        q[side > 0 ? LToe : RToe] = q[thigh + 2];
    }
    q[Pelvis] = translation(shift);
    const DualQuat upright = aimed({kWaist, kNeckBase}, add(kWaist, shift), {0, 1, 0.04f});
    for (uint32_t i = Spine0; i <= 30; ++i) q[i] = upright;
    for (int side : {1, -1}) {
        const uint32_t clav = side > 0 ? LClav : RClav;
        // Starts the arm where the upright torso carries the shoulder, so the two stay joined. The
        // 0.28 used below is close to the upper arm's bind length of about 0.279, which matters
        // because aimed() turns and moves a bone but does not stretch it.
        const V3 shoulder = upright.apply(b[clav + 1].head);
        const V3 elbow = add(shoulder, mul(norm({0, -1, 0.08f}), 0.28f));
        const V3 forearmDir = norm({0, -0.9f, p.lift ? 0.45f : 0.35f});
        q[clav + 1] = aimed(b[clav + 1], shoulder, sub(elbow, shoulder));
        q[clav + 2] = aimed(b[clav + 2], elbow, forearmDir);
        q[clav + 3] = aimed(b[clav + 3], add(elbow, mul(forearmDir, 0.28f)), forearmDir);
    }
    return q;
}

// Writes a 20-byte header (tag, bone count, frame count, rate), then 32 bytes per bone: the real
// part and the dual part. Each frame must hold exactly 45 entries, as pose() returns, because the
// buffer is sized for that; 22 frames take 20 + 22 · 1440 = 31,700 bytes.
std::vector<uint8_t> clipBytes(const std::vector<std::vector<DualQuat>> &frames, float rate) {
    std::vector<uint8_t> out(20 + frames.size() * 45 * 32);
    std::memcpy(out.data(), "VGAN0001", 8);
    const uint32_t bones = 45, count = uint32_t(frames.size());
    std::memcpy(out.data() + 8, &bones, 4);
    std::memcpy(out.data() + 12, &count, 4);
    std::memcpy(out.data() + 16, &rate, 4);
    uint8_t *p = out.data() + 20;
    for (const auto &f : frames)
        for (const auto &q : f) {
            std::memcpy(p, q.real.data(), 16);
            std::memcpy(p + 16, q.dual.data(), 16);
            p += 32;
        }
    return out;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::array<Bone, 45> &skeleton() {
    static const std::array<Bone, 45> bones = makeSkeleton();
    return bones;
}

// Roles 0 and 1 differ only in lean and sway. A role other than 0, 1 or 2 gets the standing clip.
std::vector<uint8_t> clipRecord(int role) {
    std::vector<std::vector<DualQuat>> frames;
    if (role == 0 || role == 1) {
        // One turn of the cranks over 22 frames, the last closing the loop.
        for (int f = 0; f < 22; ++f) {
            PoseParams p;
            // Dividing by 21 rather than 22 puts the last frame at a full turn, the same pose as
            // frame 0.
            p.theta = 2 * kPi * float(f) / 21;
            p.lean = role == 1 ? 0.06f : 0.0f;
            // Two sways per crank turn, one for each leg's stroke, and zero at both ends so that
            // the loop closes.
            p.sway = role == 0 ? 0.02f * std::sin(2 * p.theta) : 0.0f;
            frames.push_back(pose(p));
        }
        return clipBytes(frames, 30);
    }
    if (role == 2) {
        // Stopped, cranks level, breathing.
        for (int f = 0; f < 48; ++f) {
            PoseParams p;
            p.theta = kPi / 2;
            // Here the divisor is the frame count, so no frame is repeated: frame 48 would equal
            // frame 0, and the step from 47 back to 0 is like the others.
            p.sway = 0.012f * std::sin(2 * kPi * float(f) / 48);
            frames.push_back(pose(p));
        }
        return clipBytes(frames, 7.5f);
    }
    // Two frames that differ only in lift, which shifts the knees and the forearms slightly.
    for (int f = 0; f < 2; ++f) {
        PoseParams p;
        p.theta = kPi / 2;
        p.beside = true;
        p.lift = f == 1;
        frames.push_back(pose(p));
    }
    return clipBytes(frames, 30);
}

std::vector<prints::Print> artworks() {
    // Print 0, the emblem: one shape, a chevron over a bar (0.8028 wide, 1 high).
    prints::Shape emblem;
    emblem.points = {{0.0f, 1.0f}, {0.4014f, 0.45f}, {0.8028f, 1.0f}, {0.8028f, 0.78f}, {0.4014f, 0.2f}, {0.0f, 0.78f}, {0.1f, 0.12f}, {0.7028f, 0.12f}, {0.7028f, 0.0f}, {0.1f, 0.0f}};
    // The first four triangles cover the chevron (points 0 to 5), the last two the bar (points 6
    // to 9).
    emblem.triangles = {{0, 5, 4}, {0, 4, 1}, {1, 4, 3}, {1, 3, 2}, {6, 9, 8}, {6, 8, 7}};
    // The height is 0.06 m, so the emblem is about 0.8028 · 0.06 = 0.048 m wide on the cloth.
    prints::Print front {{emblem}, 0.588f, 0.64f, 0.8028f, 0.06f};
    // Print 1, the lettering: three block letters over 4.6498 units.
    auto block = [](float x0, std::vector<std::array<float, 4>> rects) {
        prints::Shape s;
        for (const auto &r : rects) {
            // Each rectangle is left, bottom, right, top and adds four points of its own; k is the
            // index of the first, so the two triangles refer to this rectangle only.
            const uint16_t k = uint16_t(s.points.size());
            s.points.push_back({x0 + r[0], r[1]});
            s.points.push_back({x0 + r[2], r[1]});
            s.points.push_back({x0 + r[2], r[3]});
            s.points.push_back({x0 + r[0], r[3]});
            s.triangles.push_back({k, uint16_t(k + 1), uint16_t(k + 2)});
            s.triangles.push_back({k, uint16_t(k + 2), uint16_t(k + 3)});
        }
        return s;
    };
    // "T", "V" (as two strokes and a foot), "K".
    prints::Shape t = block(0.0f, {{0, 0.8f, 1.2f, 1.0f}, {0.5f, 0, 0.7f, 0.8f}});
    prints::Shape v = block(1.72f, {{0, 0.25f, 0.22f, 1.0f}, {0.98f, 0.25f, 1.2f, 1.0f}, {0.22f, 0, 0.98f, 0.25f}});
    // The last letter ends at 3.4498 + 1.2 = 4.6498, exactly the width given to the print, which
    // keeps the lettering centred. At 0.043 m high it is about 0.2 m wide.
    prints::Shape k = block(3.4498f, {{0, 0, 0.22f, 1.0f}, {0.22f, 0.4f, 0.7f, 0.6f}, {0.7f, 0.6f, 0.92f, 1.0f}, {0.7f, 0, 1.2f, 0.4f}});
    prints::Print back {{t, v, k}, 0.847f, 0.787f, 4.6498f, 0.043f};
    return {front, back};
}

} // namespace vw::skinning::game::data
