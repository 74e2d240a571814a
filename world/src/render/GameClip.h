#pragma once
// The built-in rider's animation clips, "VGAN0001": frames of 45 dual quaternions at a rate. The
// two crank clips (pedalling, coasting) are indexed by crank angle: each frame's angle is read
// from the crank and pedal bones, and the clip must turn the cranks exactly once.
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "render/DualQuat.h"
#include "render/GameMesh.h"

namespace vw::skinning::game::clip {

using Pose = std::vector<DualQuat>; // kBones

struct Clip {
    std::vector<Pose> frames;
    std::vector<float> crank; // one angle per frame for the crank clips, else empty
    float rate = 0;

    // `crankClip`: read and check the crank angles, then damp the upper body towards the mean pose.
    static std::variant<Clip, ParseError> parse(const uint8_t *bytes, size_t length, bool crankClip);

    // The blend of frames a and b at t (0 … 1), each bone normalised back to a rigid transform.
    Pose between(size_t a, size_t b, float t) const;
    // Frame `index` blended towards the next by t (clamped, NaN 0); the next of the second-last
    // frame is frame 0, so the last frame, which repeats the first, is never read.
    Pose between(size_t index, float t) const;
    // One bone of that blend, without building the whole pose.
    DualQuat boneBetween(size_t index, float t, uint32_t bone) const;
};

// The crank angle of a pose: the left pedal's offset from the crank axis, in the bike's frame.
float crankAngle(const Pose &pose);

// Bones that read and carry the crank.
// The crank is measured in the rear wheel bone's frame, which the clips carry with the bike.
constexpr uint32_t kCrankBone = 40, kPedalBone = 42, kFrameBone = 43;

} // namespace vw::skinning::game::clip
