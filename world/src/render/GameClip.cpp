/*
 * Reads rider clips from bytes and blends their frames bone by bone. Parsing validates the header
 * and every pose first; for a crank clip it then derives a rising angle per frame, checks that
 * they span one turn, and finally damps the upper body. The blends rely on what parsing ensures:
 * at least two frames, each with kBones near-unit dual quaternions.
 */
#include "render/GameClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vw::skinning::game::clip {
namespace {

constexpr uint32_t kMaxFrames = 1800;
// Eight floats a bone, real part then dual: 45 bones make 1440 bytes a frame.
constexpr size_t kFrameBytes = size_t(kBones) * 32;
constexpr float kTwoPi = 6.2831853f;

float dot4(const std::array<float, 4> &a, const std::array<float, 4> &b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

void addAgreeing(DualQuat &sum, const DualQuat &q, float weight) { DualQuat::addAligned(sum, q, weight); }

} // namespace

Pose Clip::between(size_t a, size_t b, float t) const {
    Pose out(kBones);
    const Pose &A = frames[a], &B = frames[b];
    for (uint32_t k = 0; k < kBones; ++k) {
        DualQuat q;
        for (int i = 0; i < 4; ++i) {
            q.real[i] = (1 - t) * A[k].real[i];
            q.dual[i] = (1 - t) * A[k].dual[i];
        }
        // A dual quaternion and its negation are the same transform, so B's sign is matched to
        // A's; otherwise the two could cancel out.
        addAgreeing(q, B[k], t);
        out[k] = q.normalised();
    }
    return out;
}

Pose Clip::between(size_t index, float t) const {
    Pose out(kBones);
    for (uint32_t k = 0; k < kBones; ++k) out[k] = boneBetween(index, t, k);
    return out;
}

DualQuat Clip::boneBetween(size_t index, float t, uint32_t bone) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    // With 5 frames, index 3 leads to frame 0, and an index of 4 or more reads frame 4 and leads
    // to frame 1. A single frame would make the modulus zero.
    const size_t a = std::min(index, frames.size() - 1), b = (a + 1) % (frames.size() - 1);
    DualQuat q;
    // The default real part is the identity, which would otherwise leak into the sum.
    q.real = {0, 0, 0, 0};
    if (1 - t > 0) addAgreeing(q, frames[a][bone], 1 - t);
    if (t > 0) addAgreeing(q, frames[b][bone], t);
    return q.normalised();
}

float crankAngle(const Pose &pose) {
    constexpr std::array<float, 3> A {-0.10926f, 0.42708f, 0.00143f}, B {0, 0.25624f, 0};
    const auto a = pose[kPedalBone].apply(A), b = pose[kCrankBone].apply(B);
    // The conjugate undoes the frame bone's rotation, so the bike's lean or heading does not alter
    // the angle.
    const std::array<float, 3> d = DualQuat::rotate(DualQuat::conjugate(pose[kFrameBone].real),
                                                    {a[0] - b[0], a[1] - b[1], a[2] - b[2]});
    return std::atan2(-d[2], -d[1]);
}

std::variant<Clip, ParseError> Clip::parse(const uint8_t *bytes, size_t length, bool crankClip) {
    if (!bytes || length < 20 || std::memcmp(bytes, "VGAN0001", 8) != 0) return ParseError {"unsupported game rider clip header"};
    uint32_t bones, frames;
    float rate;
    std::memcpy(&bones, bytes + 8, 4);
    std::memcpy(&frames, bytes + 12, 4);
    std::memcpy(&rate, bytes + 16, 4);
    // The size is computed in 64 bits and must match exactly, so the reads below stay within the
    // buffer: two frames need 20 + 2 * 1440 = 2900 bytes.
    if (bones != kBones || frames < 2 || frames > kMaxFrames || !std::isfinite(rate) || !(rate > 0) ||
        uint64_t(length) != 20 + uint64_t(kFrameBytes) * frames)
        return ParseError {"game rider clip counts do not match its length"};
    Clip c;
    c.rate = rate;
    c.frames.assign(frames, Pose(kBones));
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t b = 0; b < kBones; ++b) {
            DualQuat &q = c.frames[f][b];
            const uint8_t *p = bytes + 20 + f * kFrameBytes + b * 32;
            std::memcpy(q.real.data(), p, 16);
            std::memcpy(q.dual.data(), p + 16, 16);
            for (int i = 0; i < 4; ++i)
                if (!std::isfinite(q.real[i]) || !std::isfinite(q.dual[i])) return ParseError {"invalid game rider clip pose"};
            if (!(std::fabs(std::sqrt(dot4(q.real, q.real)) - 1) <= 0.001f)) return ParseError {"invalid game rider clip pose"};
        }
    if (!crankClip) return c;

    c.crank.resize(frames);
    for (uint32_t f = 0; f < frames; ++f) {
        const float raw = crankAngle(c.frames[f]);
        if (f == 0) {
            c.crank[0] = raw;
            continue;
        }
        const float prev = c.crank[f - 1];
        // Unwraps the atan2 result into a forward step: from 3.0 to a raw -3.0 the step is -6.0,
        // which becomes 0.283 and gives 3.283. A small backward move turns into nearly a full
        // turn, which the total below then rejects.
        float step = std::fmod(raw - prev, kTwoPi);
        if (step < 0) step += kTwoPi;
        c.crank[f] = prev + step;
    }
    for (uint32_t f = 1; f < frames; ++f)
        if (!(c.crank[f] > c.crank[f - 1])) return ParseError {"game rider crank clip does not turn its cranks once"};
    if (!(std::fabs(c.crank.back() - (c.crank.front() + kTwoPi)) <= 0.05f))
        return ParseError {"game rider crank clip does not turn its cranks once"};
    c.crank.back() = c.crank.front() + kTwoPi; // the last frame closes the loop

    // The upper body (bones 10 to 30) halfway to the mean pose keeps it from rocking with the legs.
    Pose mean(kBones);
    for (uint32_t b = 0; b < kBones; ++b) {
        DualQuat sum;
        sum.real = {0, 0, 0, 0};
        // The last frame is left out because it repeats the first, which would otherwise count
        // twice in the mean.
        for (uint32_t f = 0; f + 1 < frames; ++f) {
            if (f == 0) sum = c.frames[f][b];
            else addAgreeing(sum, c.frames[f][b], 1);
        }
        mean[b] = sum.normalised();
    }
    // The bones that crankAngle reads (40, 42, 43) lie outside this range, so the angles stored
    // above still match the damped frames.
    for (auto &frame : c.frames)
        for (uint32_t b = 10; b <= 30; ++b) {
            DualQuat blend;
            for (int i = 0; i < 4; ++i) {
                blend.real[i] = 0.5f * mean[b].real[i];
                blend.dual[i] = 0.5f * mean[b].dual[i];
            }
            addAgreeing(blend, frame[b], 0.5f);
            frame[b] = blend.normalised();
        }
    return c;
}

} // namespace vw::skinning::game::clip
