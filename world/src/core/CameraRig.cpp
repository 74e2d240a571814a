/*
 * Turns the rider's position and route distance into the camera's eye, target and fov on each
 * update. A pose function for the current mode proposes a view, the rig eases toward it relative
 * to a smoothed anchor at the rider, and a mode change is blended from the last output view. The
 * showroom pose, when on, replaces that result, and the lens history is recorded last, from the
 * final eye and target. The steps share rigValid: while it is false, anchor and rig snap instead
 * of easing, so their order in update matters.
 */
#include "core/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "core/Contact.h"

namespace vw {
namespace {

constexpr float kDeg = float(M_PI) / 180.0f;

// Horizontal unit direction of v; a vertical or zero v falls back to +z, so callers can count on a
// usable direction.
Vec3 ground(Vec3 v) { return normalizeOr({v.x, 0, v.z}, {0, 0, 1}); }

// Compares in reduced distances. Near a turn, update takes the heading from the rider instead of
// the route, and the chase pose looks along that heading.
bool nearTurn(const route::Route &r, float d) {
    float w = r.reduce(d);
    for (float t : r.turns)
        if (std::fabs(w - t) < 16) return true;
    return false;
}

// Rotates unit vector a toward unit vector b by fraction s of the shortest rotation.
Vec3 slerpDir(Vec3 a, Vec3 b, float s) {
    float c = std::clamp(dot(a, b), -1.0f, 1.0f);
    if (c > 0.99999976f) return b;
    Vec3 axis;
    float angle;
    // For opposite vectors cross(a, b) vanishes, so any axis perpendicular to a must do: the one
    // from the up vector, or from x when a itself is vertical.
    if (c < -0.99999976f) {
        axis = normalizeOr(cross(a, {0, 1, 0}), {1, 0, 0});
        if (length(cross(a, {0, 1, 0})) < 1e-3f) axis = normalizeOr(cross(a, {1, 0, 0}), {0, 0, 1});
        angle = float(M_PI);
    } else {
        axis = normalizeOr(cross(a, b), {0, 1, 0});
        angle = std::acos(c);
    }
    return normalizeOr(rotateAbout(a, axis, angle * s), b);
}

// Where a mode wants the eye and the look point, and its field of view.
struct Pose {
    Vec3 eye, look;
    // Vertical angle in radians.
    float fov;
};

// The chase pose of tall windows: further back and higher, on the rider's side of the road, the
// rider low in the picture so the road ahead fills the height. Its `fov` is the widening that is
// added to the chase field of view.
Pose portraitPose(const route::Route &route, Vec3 A, float c, float d, float chaseFov) {
    auto sideOf = [&](float at) {
        auto s = route.sample(at);
        return Vec3 {-s.dz, 0, s.dx};
    };
    // A quarter of the rider's sideways distance from the route; the sampled points are shifted by
    // it, so the camera follows the rider's side only partly.
    float o = 0.25f * dot(A - route.pointAt(d), sideOf(d));
    auto shifted = [&](float at) { return route.pointAt(at) + sideOf(at) * o; };
    Vec3 sb = shifted(c - 9), sc = shifted(c), sa = shifted(c + 30);
    Vec3 u3 = ground(sb - sc), u4 = ground(route.pointAt(c) - route.pointAt(c + 18));
    Vec3 F = normalizeOr(u3 * 0.35f + u4 * 0.65f, u4);
    float chord = std::hypot(sb.x - sc.x, sb.z - sc.z);
    auto s0 = route.sample(c), s30 = route.sample(c + 30);
    // Signed heading change over the next 30 m. Its size drives s, which is 0 up to 15 degrees and
    // reaches 1 at 70, and s then raises the eye, widens the view and allows more turn toward the
    // road.
    float bend = std::atan2(s0.dx * s30.dz - s0.dz * s30.dx, s0.dx * s30.dx + s0.dz * s30.dz);
    float s = smoothstep01((std::fabs(bend) - 15 * kDeg) / (55 * kDeg));
    // On a bend the straight line to the point 9 m back is shorter than 9, so the eye comes
    // closer, though not below 6.5, and rises to make up for it. A chord of 8 gives distance 8 and
    // (1 - 8/9) * 12 = 1.33 of extra lift; the extra stops at 1.5.
    float near = std::min(chord, 9.0f);
    float distance = std::max(near, 6.5f);
    float lift = std::min((1 - near / 9) * 12, 1.5f) + 2 * s + 2.35f + std::clamp(route.pointAt(c - 9).y - route.pointAt(c).y, -0.8f, 0.8f);
    Pose tall {{}, {}, 10 * kDeg * s};
    tall.eye = A + F * distance + Vec3 {0, lift, 0};
    // Toward the rider, turned toward the road 30 m ahead by a bounded angle, then pitched at the
    // rider's middle and raised so the rider sits below the centre.
    Vec3 toRider = ground(A - tall.eye), toAhead = ground(sa - tall.eye);
    float turn = std::atan2(toRider.z * toAhead.x - toRider.x * toAhead.z, dot(toRider, toAhead));
    float most = (10 + 5 * s) * kDeg;
    Vec3 heading = rotateAbout(toRider, {0, 1, 0}, std::clamp(turn, -most, most));
    Vec3 aim = A + Vec3 {0, 0.9f, 0} - tall.eye;
    float pitch = std::atan2(aim.y, std::hypot(aim.x, aim.z));
    // Pitching up by this angle puts the rider's middle about 16 % of the half picture height
    // below the centre, whatever the field of view.
    pitch += std::atan(0.16f * std::tan((chaseFov + tall.fov) / 2));
    Vec3 dir = heading * std::cos(pitch) + Vec3 {0, std::sin(pitch), 0};
    tall.look = tall.eye + dir * 20;
    return tall;
}

// Behind and above the rider, looking a little ahead along the route; through the lens, moved
// back along the line to the rider so that the rider keeps its size.
Pose chasePose(const route::Route &route, const LensState &lens, Vec3 A, float c, float d, float hx, float hz, bool turn,
               float p, float routeSpeed) {
    Pose want {{}, {}, 0};
    Vec3 pc = route.pointAt(c), pb = route.pointAt(c - 5.5f), p14 = route.pointAt(c + 14), p22 = route.pointAt(c + 22);
    Vec3 u1 = ground(pb - pc), u2 = ground(pc - p22);
    // Points backward: mostly from the road 22 m ahead, so the camera swings early into a bend,
    // and a fifth from the road just behind.
    Vec3 B = normalizeOr(u1 * 0.2f + u2 * 0.8f, u1);
    float h = std::clamp(pb.y - pc.y, -0.8f, 0.8f);
    Vec3 L = p14 - pc;
    if (length(L) > 10) L = normalizeOr(L, {hx, 0, hz}) * 10;
    if (turn) L = Vec3 {hx, 0, hz} * 10;
    want.eye = A + B * 5.5f + Vec3 {0, 2.4f + h, 0};
    want.look = A + L * 0.3f + Vec3 {0, 1.2f, 0};
    float v = routeSpeed * 3.6f;
    // Widens with speed up to v = 100. At a routeSpeed of 10, v is 36 and the wide window gets 52
    // + 4.32 = 56.32 degrees, the tall one 60 + 2.88 = 62.88; p blends between them.
    want.fov = ((1 - p) * (52 + std::min(0.12f * v, 12.0f)) + p * (60 + std::min(0.08f * v, 8.0f))) * kDeg;
    if (p > 0) {
        Pose tall = portraitPose(route, A, c, d, want.fov);
        want.eye = want.eye * (1 - p) + tall.eye * p;
        want.look = want.look * (1 - p) + tall.look * p;
        want.fov += p * tall.fov;
    }
    if (lens.enabled) {
        // Ratio of the lens's half-angle tangent to that of the base view. With focus 50 and p = 0
        // it is 0.24 / 0.488 = 0.49, so the view narrows to about half and the eye moves about
        // twice as far from P. Both use the same q, which is why the rider's size holds.
        float q = (12 / lens.focus) / std::tan((52 + 8 * p) * kDeg / 2);
        float nf = 2 * std::atan(std::tan(want.fov / 2) * q);
        Vec3 P = A + Vec3 {0, 0.9f, 0};
        Vec3 ne = P + (want.eye - P) / q;
        Vec3 oldDir = normalizeOr(want.look - want.eye, {0, 0, 1});
        Vec3 toP = normalizeOr(P - want.eye, oldDir);
        float oldAngle = std::acos(std::clamp(dot(oldDir, toP), -1.0f, 1.0f));
        // Scaling the tangent by q as well keeps the rider at the same place in the picture, not
        // just at the same size.
        float newAngle = std::atan(q * std::tan(oldAngle));
        Vec3 nToP = normalizeOr(P - ne, oldDir);
        Vec3 axis = normalizeOr(cross(toP, oldDir), {0, 1, 0});
        // With the rider already on the view axis the cross product gives no axis, so the rotation
        // is skipped.
        Vec3 ndir = oldAngle > 1e-5f ? rotateAbout(nToP, axis, newAngle) : nToP;
        float dist = length(want.look - want.eye);
        want.eye = ne;
        want.look = ne + ndir * dist;
        want.fov = nf;
    }
    return want;
}

// Beside the rider, a little ahead in tall windows.
Pose sidePose(Vec3 A, float hx, float hz, float p) {
    Pose want {{}, {}, 0};
    float ds = 5 + 0.6f * p, fs = 0.6f * p, hs = 1 + 0.35f * p;
    want.eye = A + Vec3 {-hz, 0, hx} * ds + Vec3 {hx, 0, hz} * fs + Vec3 {0, hs, 0};
    want.look = A + Vec3 {0, 0.8f - 0.05f * p, 0};
    want.fov = (42 + 16 * p) * kDeg;
    return want;
}

// High above the rider, turning slowly around it.
Pose dioramaPose(Vec3 A, float orbit, float p) {
    Pose want {{}, {}, 0};
    want.eye = A + Vec3 {std::cos(orbit), 0, std::sin(orbit)} * (420 - 90 * p) + Vec3 {0, 300 + 80 * p, 0};
    want.look = A;
    want.fov = (36 + 18 * p) * kDeg;
    return want;
}

// The whole course's box in view, from above its long side, swaying with the orbit.
Pose overviewPose(const CourseBox &box, float orbit, float a, float p) {
    Pose want {{}, {}, 0};
    // A tall window looks along the course's long axis so that it runs up the picture; otherwise
    // the view is across it and the axis runs from side to side.
    Vec3 w = a < 1 ? box.axis : Vec3 {-box.axis.z, 0, box.axis.x};
    w = rotateAbout(w, {0, 1, 0}, 0.22f * std::sin(1.4f * orbit));
    float down = (38 + 20 * p) * kDeg;
    want.fov = (40 + 8 * p) * kDeg;
    Vec3 back = normalizeOr(Vec3 {-w.x * std::cos(down), std::sin(down), -w.z * std::cos(down)}, {0, 1, 0});
    Vec3 fwd = -back;
    Vec3 right = normalizeOr(cross(fwd, {0, 1, 0}), {1, 0, 0});
    Vec3 upv = cross(right, fwd);
    // The factor 0.86 leaves a margin between the box and the picture's edge.
    float t = 0.86f * std::tan(want.fov / 2);
    Vec3 across {-box.axis.z, 0, box.axis.x};
    float need = 1;
    for (int i = 0; i < 8; ++i) {
        Vec3 k = box.axis * (i & 1 ? box.halfAlong : -box.halfAlong) + across * (i & 2 ? box.halfAcross : -box.halfAcross) +
                 Vec3 {0, i & 4 ? box.halfVertical : -box.halfVertical, 0};
        // A corner k lies need - dot(k, back) in front of the eye, and its sideways and upward
        // offsets must fit within that depth times the tangents. A corner 100 nearer the eye and
        // 200 to the side, with t * a = 0.5, needs 100 + 400 = 500. The largest need over the
        // eight corners wins.
        need = std::max(need, dot(k, back) + std::max(std::fabs(dot(k, right)) / (t * std::max(a, 0.1f)), std::fabs(dot(k, upv)) / t));
    }
    want.eye = box.centre + back * need;
    want.look = box.centre;
    return want;
}

// The lens pass's view-projection of this frame and of the one before (this one again after a
// reset or a jump of the eye).
void recordLens(LensState &lens, Vec3 eye, Vec3 target, float fov, float a, float dt) {
    Mat4 vp = perspectiveReversedInfinite(fov, std::max(a, 0.1f)) * lookAt(eye, target);
    // With previous equal to current the lens pass sees no camera motion, so a cut does not count
    // as a fast move. State 1 asks for this once, as it is cleared below.
    if (lens.state == 1 || length(eye - lens.previousEye) > 4) lens.previous = vp;
    else lens.previous = lens.current;
    lens.current = vp;
    lens.previousEye = eye;
    lens.dt = dt;
    lens.state = 0;
}

} // namespace

// Captures the view as last output, even in the middle of another transition, so the next blend
// starts where the picture is now. Without a valid rig there is no view to blend from, and the
// next update simply snaps to the new mode.
void CameraRig::setMode(CameraMode m) {
    if (m == mode) return;
    mode = m;
    if (!rigValid) return;
    Vec3 offset = target - anchor_;
    transition_.active = true;
    transition_.offset = offset;
    transition_.dir = normalizeOr(eye - target, {0, 1, 0});
    transition_.distance = std::max(length(eye - target), 0.01f);
    transition_.fov = fov;
    transition_.progress = 0;
    // Zero marks the duration as not yet known; place sets it once the new mode's distance exists.
    transition_.duration = 0;
    rigValid = false;
}

// Turning on starts at the given yaw directly; later calls only move the goal that showroomPose
// eases toward. A yaw that is not finite turns the showroom off.
void CameraRig::setShowroom(bool on, float yaw) {
    if (on && std::isfinite(yaw)) {
        if (!showroomOn) showroomCurrent = yaw;
        showroomOn = true;
        showroomYaw = yaw;
    } else {
        showroomOn = false;
        showroomPoseValid = false;
    }
}

void CameraRig::update(const route::Route &route, const CourseBox &box, LensState &lens, const CameraInputs &in) {
    float dt = in.dt;
    float a = float(in.width) / float(std::max(in.height, 1u));
    // Tallness of the window: 0 when square or wider, 1 from half as wide as high. A 9:16 window
    // gives 2 * (1 - 0.5625) = 0.875.
    float p = std::clamp(2 * (1 - a), 0.0f, 1.0f);
    // 1. Look anchor.
    followAnchor(in);
    // 2. Orbit.
    if ((mode == CameraMode::Diorama || mode == CameraMode::Overview) && !in.paused) orbit_ += 0.08f * dt;
    // 3. Camera progress.
    followProgress(in);
    float c = float(camDistance_);
    // 4. Heading pair.
    auto sd = route.sample(in.d);
    float hx = sd.dx, hz = sd.dz;
    bool turn = nearTurn(route, in.d);
    if (turn) {
        Vec3 f = ground(in.riderForward);
        hx = f.x;
        hz = f.z;
    }
    // 5. Desired pose.
    Vec3 A = anchor_;
    Pose want {{}, {}, 52 * kDeg}; // every mode below sets its own
    switch (mode) {
    case CameraMode::Chase: want = chasePose(route, lens, A, c, in.d, hx, hz, turn, p, in.routeSpeed); break;
    case CameraMode::Side: want = sidePose(A, hx, hz, p); break;
    case CameraMode::Diorama: want = dioramaPose(A, orbit_, p); break;
    case CameraMode::Overview: want = overviewPose(box, orbit_, a, p); break;
    }
    // 6. Rig.
    Vec3 off = want.look - A, dir = normalizeOr(want.eye - want.look, {0, 1, 0});
    float dist = std::max(length(want.eye - want.look), 0.01f);
    // Must follow followProgress, which clears rigValid on a jump so that the rig snaps in the
    // same frame.
    settleRig(off, dir, dist, want.fov, dt);
    // 7-8. Transition and output.
    place(A, dt);
    // 9. Showroom.
    if (showroomOn) showroomPose(in);
    // 10. Lens history.
    if (lens.state != 2) recordLens(lens, eye, target, fov, a, dt);
}

// A damped spring pulls the anchor after the rider. It snaps, with its velocity cleared, when
// paused, when the rig is not valid or when the rider is 2 or more away.
void CameraRig::followAnchor(const CameraInputs &in) {
    const float dt = in.dt;
    const Vec3 r = in.rider;
    if (anchorValid_ && rigValid && !in.paused && length(anchor_ - r) < 2) {
        Vec3 x = anchor_ + velocity_ * dt;
        float c = std::min(10 * dt, 1.0f);
        velocity_ += (r - x) * (25 * dt);
        anchor_ = x + (r - x) * c;
    } else {
        anchor_ = r;
        velocity_ = {};
    }
    anchorValid_ = true;
}

// Smooths the route distance that the chase pose samples. Jumps of more than 40 either way, or
// more than 3 back, are taken over at once; otherwise the distance never runs backward, and a
// small step back just makes it wait.
void CameraRig::followProgress(const CameraInputs &in) {
    const float dt = in.dt;
    if (!progressValid_) {
        camDistance_ = in.d;
        camSpeed_ = 0;
        progressValid_ = true;
    } else {
        float step = float(double(in.d) - camDistance_);
        if (std::fabs(step) > 40) rigValid = false;
        if (step < -3 || std::fabs(step) > 40) {
            camDistance_ = in.d;
            if (in.paused) camSpeed_ = 0;
        } else if (in.paused) {
            camSpeed_ *= std::exp(-10 * dt);
            // While paused the camera coasts to a stop and may not pass the rider's distance.
            camDistance_ += std::min(camSpeed_ * dt, std::max(step, 0.0f));
        } else {
            float old = camSpeed_;
            float error = step - camSpeed_ * dt;
            // The extra braking starts once the camera runs 0.2 ahead and is full at 0.8.
            camSpeed_ = std::max(camSpeed_ + dt * error, 0.0f) * std::exp(-8 * dt * smoothstep01((-0.2f - error) / 0.6f));
            camDistance_ += std::max(old * dt + 2 * error * dt, 0.0f);
        }
    }
}

void CameraRig::settleRig(Vec3 off, Vec3 dir, float dist, float dfov, float dt) {
    if (rigValid) {
        float k = approach(4.5f, dt);
        // Look offset and eye are eased as points, and direction and distance are derived from
        // them again. The distance stays at 0.01 or more because place takes its logarithm.
        Vec3 eyeOff = rigOffset_ + rigDir_ * rigDistance_;
        Vec3 wantEye = off + dir * dist;
        rigOffset_ = rigOffset_ + (off - rigOffset_) * k;
        eyeOff = eyeOff + (wantEye - eyeOff) * k;
        rigDir_ = normalizeOr(eyeOff - rigOffset_, rigDir_);
        rigDistance_ = std::max(length(eyeOff - rigOffset_), 0.01f);
        rigFov_ += (dfov - rigFov_) * k;
    } else {
        rigOffset_ = off;
        rigDir_ = dir;
        rigDistance_ = dist;
        rigFov_ = dfov;
    }
    rigValid = true;
}

void CameraRig::place(Vec3 A, float dt) {
    Vec3 outOff = rigOffset_, outDir = rigDir_;
    float outDist = rigDistance_, outFov = rigFov_;
    // 7. Transition.
    if (transition_.active) {
        if (transition_.duration == 0)
            transition_.duration = std::clamp(0.75f + 0.16f * std::fabs(std::log(rigDistance_ / transition_.distance)), 0.75f, 1.8f);
        transition_.progress += dt / transition_.duration;
        float t = clamp01(transition_.progress);
        // Has zero speed and acceleration at both ends, so the blend starts and stops without a
        // jerk.
        float s = t * t * t * (t * (6 * t - 15) + 10);
        outDir = slerpDir(transition_.dir, rigDir_, s);
        // Interpolates the logarithm, so zooming feels even across scales: from 5 to 500, the
        // halfway point is 50, not 252.5.
        outDist = std::exp(std::log(transition_.distance) + s * (std::log(rigDistance_) - std::log(transition_.distance)));
        // The look offset follows the share of distance covered, 45 / 495 = 0.09 in that example,
        // so it shifts little while the camera is still close. For nearly equal distances the
        // division is meaningless and s is used.
        float w = std::fabs(rigDistance_ - transition_.distance) > 1
                      ? clamp01((outDist - transition_.distance) / (rigDistance_ - transition_.distance))
                      : s;
        outOff = rigOffset_ * w + transition_.offset * (1 - w);
        outFov = transition_.fov + s * (rigFov_ - transition_.fov);
        if (transition_.progress >= 1) transition_.active = false;
    }
    // 8. Output.
    target = A + outOff;
    eye = target + outDir * outDist;
    fov = outFov;
}

void CameraRig::showroomPose(const CameraInputs &in) {
    const float dt = in.dt;
    // Takes the shorter way round: from 0.1 to 6.2 it turns by -0.18, not 6.1. Exactly half a turn
    // is made positive so its direction is fixed.
    float diff = std::remainder(showroomYaw - showroomCurrent, 2 * float(M_PI));
    if (diff <= -float(M_PI)) diff += 2 * float(M_PI);
    showroomCurrent += diff * approach(6, dt);
    float b = smoothstep01(in.besideFade);
    Vec3 lookOff {0.2f * b, 0.8f + 0.12f * b, 0.1f * (1 - b)};
    // Scaled before lookOff is added, so the eye circles the look point and backs away from it by
    // up to 12 %.
    Vec3 e0 = rotateAbout({-3.6f, 1.6f, 3.7f}, {0, 1, 0}, showroomCurrent) * (1 + 0.12f * b) + lookOff;
    auto toWorld = [&](Vec3 v) {
        // With fixed axes the pose stays in its own coordinates, and the rider's position and
        // attitude are ignored.
        if (fixedAxes) return v;
        return in.rider + in.riderSide * v.x + in.riderUp * v.y + in.riderForward * v.z;
    };
    target = toWorld(lookOff);
    eye = toWorld(e0);
    fov = 24 * kDeg;
    showroomPoseValid = true;
}

} // namespace vw
