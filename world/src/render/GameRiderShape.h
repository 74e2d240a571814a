#pragma once
// What the built-in rider's skeleton, clips and meshes share: the small vector helpers, the
// bones' numbers and the measurements of the bind pose.
#include <array>
#include <cmath>
#include <cstdint>

namespace vw::skinning::game::data::shape {

using V3 = std::array<float, 3>;
using V2 = std::array<float, 2>;
inline constexpr float kPi = 3.14159265f;

inline V3 add(V3 a, V3 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline V3 sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline V3 mul(V3 a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline float dot(V3 a, V3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline V3 cross(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
inline V3 norm(V3 a) {
    float l = std::sqrt(dot(a, a));
    return l > 0 ? mul(a, 1 / l) : V3 {0, 1, 0};
}
inline V3 lerp(V3 a, V3 b, float t) { return add(a, mul(sub(b, a), t)); }

// Bones. The rider: 1 pelvis, 2-4 left thigh, shin, foot, 5-7 the right, 8-9 toes, 10-13 spine,
// 14 neck, 15 head, 16-19 left clavicle, upper arm, forearm, hand, 20-23 the right, 24-30 helpers
// that follow the head. The bike: 33 bars, 39 front wheel, 40 crank, 41 left pedal, 42 right
// pedal, 43 rear wheel, 44 frame; 31, 32 and 34-38 spare. 0 is the root. The pose turns the wheels
// about their hubs, so the clips leave them still.
enum : uint32_t {
    Root = 0,
    Pelvis = 1,
    LThigh = 2,
    LShin = 3,
    LFoot = 4,
    RThigh = 5,
    RShin = 6,
    RFoot = 7,
    LToe = 8,
    RToe = 9,
    Spine0 = 10,
    Neck = 14,
    Head = 15,
    LClav = 16,
    LUpper = 17,
    LFore = 18,
    LHand = 19,
    RClav = 20,
    RUpper = 21,
    RFore = 22,
    RHand = 23,
    FrontWheel = 39,
    RearWheel = 43,
    Bars = 33,
    Crank = 40,
    LPedal = 41,
    RPedal = 42,
    Frame = 44
};

// Measurements of the bind pose.
inline constexpr V3 kBracket {0, 0.25624f, 0};
inline constexpr V3 kRightPedal {-0.10926f, 0.42708f, 0.00143f}; // at the top in the bind pose
inline constexpr V3 kLeftPedal {0.10926f, 0.0854f, -0.00143f};
inline constexpr V3 kAnkleOverPedal {0, 0.075f, -0.02f};
inline constexpr float kThigh = 0.43f, kShin = 0.43f;
inline constexpr V3 kRearAxle {-0.00087f, 0.32316f, -0.39549f}, kFrontAxle {-0.00087f, 0.32316f, 0.57861f};
inline constexpr float kWheel = 0.32316f;

} // namespace vw::skinning::game::data::shape
