// The remote riders: their progress, lanes, spread and poses each step, and where they stand on
// the screen.
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "core/GroupHeading.h"
#include "core/World.h"
#include "render/RiderPass.h"

namespace vw {

// Works in two passes: the first moves each listed rider's kept state on by dt, the second poses
// and queues the nearest 64 once spreadRiders has run over them. State lives in remotes by id
// between frames, and labels is left behind for remoteScreenPositions. The returned pairs are a
// slot in riderMatrices and how far that rider is faded.
std::vector<std::pair<uint32_t, float>> World::updateRemotes(float localPosition, float dt) {
    ++frameNumber;
    std::vector<std::pair<uint32_t, float>> hide;
    std::vector<std::pair<float, size_t>> candidates;
    candidates.reserve(remoteRiders.size());
    bool wide = camera.mode == CameraMode::Diorama || camera.mode == CameraMode::Overview;
    for (size_t idx = 0; idx < remoteRiders.size(); ++idx) {
        const RemoteRider &rr = remoteRiders[idx];
        auto [it, fresh] = remotes.try_emplace(rr.id);
        Remote &rm = it->second;
        if (fresh) {
            rm.lastSeen = frameNumber;
            // Ids start their clocks apart, so riders who appear together do not move in step: id
            // 3 starts at 21.93.
            rm.animation.clock = float(rr.id % 101) * 7.31f;
        }
        rm.lastSeen = frameNumber;
        float v = rr.paused ? 0.0f : std::max(rr.speed, 0.0f);
        double oldShown = rm.shown;
        float advance = 0;
        if (!rm.valid) {
            rm.shown = rr.distance;
            rm.speed = rm.targetSpeed = v;
        } else {
            double gap = rr.distance - rm.shown;
            // Too far off to ride back smoothly, so the rider jumps. advance stays 0, so neither
            // the lane blend nor the animation counts the jump as riding.
            if (std::fabs(gap) > 40) {
                rm.shown = rr.distance;
            } else {
                float catchUp = std::max(0.1f * v, 0.3f);
                // Ahead closes faster than behind. At v = 10, a gap of 4 adds 2, while a gap of -2
                // takes off 0.5.
                float correction = gap > 0 ? std::min(float(gap) / 2, std::max(catchUp, 3.0f)) : std::max(float(gap) / 4, -catchUp);
                // A rider shown too far ahead slows to wait: the factor starts falling at a gap of
                // -5 and reaches 0 at -12.
                float desired = (v + correction) * (1 - smoothstep01((-5 - float(gap)) / 7));
                if (rr.paused) desired = 0;
                float k = approach(2, dt);
                rm.targetSpeed += (desired - rm.targetSpeed) * k;
                // Smoothed a second time and capped: with dt = 0.1 the speed gains at most 0.3 or
                // loses at most 0.4. The floor of 0 below keeps a rider from rolling backwards.
                float change = std::clamp((rm.targetSpeed - rm.speed) * k, -4 * dt, 3 * dt);
                rm.speed = std::max(rm.speed + change, 0.0f);
                rm.shown += double(dt) * rm.speed;
                float moved = float(rm.shown - oldShown);
                if (moved >= 0 && moved < 40) {
                    advance = route.atHost(rm.shown) - route.atHost(oldShown);
                    // Crossing the start of a loop makes the difference negative: from 990 to 5 on
                    // a length of 1000 gives -985, put right to 15.
                    if (route.isLoop && advance < 0) advance += route.length;
                    advance = std::max(advance, 0.0f);
                }
            }
        }
        rm.valid = true;
        rm.routePosition = route.atHost(rm.shown);
        float rs = rm.speed * route.stretchAt(rm.shown);
        rm.routeSpeed = rs;
        bool stopped = rr.paused || rr.speed < 1;
        bool hasLane = rr.lane && std::isfinite(*rr.lane);
        LaneBlend &lb = rm.lane;
        if (!lb.initialised) {
            // ridden starts at 0 for a standing rider, who holds the reported lane and then merges
            // to 1.3 over 40 units ridden. A moving rider starts at 40, already merged. From lane
            // 3, after 20 units, base is 2.15.
            lb = {true, hasLane, hasLane ? *rr.lane : 0.0f, stopped ? 0.0f : 40.0f};
        } else if ((hasLane && (!lb.hadLane || *rr.lane != lb.lane)) || (!hasLane && lb.hadLane)) {
            lb = {true, hasLane, hasLane ? *rr.lane : 0.0f, stopped ? 0.0f : 40.0f};
        } else if (!stopped) {
            lb.ridden += advance;
        }
        float base = hasLane ? lb.lane + (1.3f - lb.lane) * smoothstep01(lb.ridden / 40) : 1.3f;
        // The sway comes from the id alone, so a rider keeps the same one without storing it. mixr
        // maps 16 bits of the hash to -1..1.
        uint32_t h = rr.id * 0x9e3779b9u;
        auto mixr = [&](uint32_t k) {
            uint32_t x = h ^ k;
            x ^= x >> 15;
            x *= 0x2c1b3c6du;
            x ^= x >> 12;
            return float(x & 0xffff) / 32767.5f - 1;
        };
        float r1 = mixr(0xa97288edu), r2 = mixr(0x85ebca6bu), r3 = mixr(0x0bd794d6u), r4 = mixr(0x91c35f41u), r5 = mixr(0x17af29acu);
        float p1 = 19 * (1 + 0.35f * r2), p2 = 8 * (1 + 0.35f * r4);
        float t = rideClock;
        float sway = 0.03f * r1 + 0.11f * (0.6f * std::sin(2 * float(M_PI) * (t / p1 + r3)) + 0.4f * std::sin(2 * float(M_PI) * (t / p2 + r5)));
        float lat = base + sway * smoothstep01((rs - 1) / 3);
        // follow comes first: its knee, lean, lead and scale feed the animation below.
        rm.motion.follow(route, line, lat, rm.routePosition, rs, rm.animation.crank, dt);
        rm.animation.steer = rm.motion.knee;
        rm.animation.lean = rm.motion.lean;
        rm.animation.cornerLead = rm.motion.lead;
        rm.animation.advance(rr.paused, rr.cadence, 0, rr.speed, advance * rm.motion.scale, dt);
        float sep = std::fabs(rm.routePosition - localPosition);
        // The shorter way round: 990 and 10 on a loop of 1000 are 20 apart.
        if (route.isLoop) sep = std::min(sep, route.length - sep);
        if (wide || sep <= 400) candidates.emplace_back(sep, idx);
    }
    // Riders no longer in the list go before the spread is worked out. Candidates were stamped
    // this frame, so the at() lookup below finds them.
    for (auto it = remotes.begin(); it != remotes.end();)
        it = it->second.lastSeen != frameNumber ? remotes.erase(it) : std::next(it);
    spreadRiders(dt);
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
        // Bits of non-negative floats sort as the floats do, and comparing integers keeps the
        // order valid even for a NaN. Equal distances keep their list order.
        return std::bit_cast<int32_t>(a.first) < std::bit_cast<int32_t>(b.first);
    });
    if (candidates.size() > 64) candidates.resize(64);
    remoteCount = uint32_t(candidates.size());
    remotePoints.clear();
    labels.clear();
    if (reportGhosts) reportGhosts->clear();
    float D = length(camera.eye - (riderPosition + Vec3 {0, 0.9f, 0}));
    float s = sizeFactor;
    for (const auto &[sep, idx] : candidates) {
        const RemoteRider &rr = remoteRiders[idx];
        Remote &rm = remotes.at(rr.id);
        Vec3 pc = route.sample(rm.routePosition).position;
        float dist = std::max(length(camera.eye - pc), 0.1f);
        // The rider's height on screen in pixels, which picks the level of detail. With both size
        // factors at 1, a target 1080 high, a 90 degree view and a distance of 10, it is about
        // 103.
        float hpx = quality.rider_detail * 1.9f * s * 0.5f * float(renderer->targets().height) / std::tan(camera.fov / 2) / dist;
        uint64_t lod = renderer::RiderPass::levelFor(hpx);
        // A copy, so that the stopping lean and the spread offset do not build up in the motion
        // that follow carries to the next frame.
        Cornering pose = rm.motion;
        pose.lean = rm.motion.lean - 0.09f * smootherstep01((rm.animation.stopBlend - 0.25f) / 0.41666663f);
        pose.lateral = rm.motion.lateral + rm.spread.offset;
        pose.heading = group::heading(route, rm.routePosition, rm.motion.slope, rm.motion.lateral, rm.spread.offset,
                                      rm.spread.rate, rm.routeSpeed);
        BikeFrame f = bikeFrame(route, pose, rm.routePosition);
        Settled st = contact.settle(*rm.contact, f.origin, f.side, f.up, f.forward, dt);
        remotePoints.push_back(st.origin);
        if (reportGhosts) {
            // The ghost stands at the reported distance and lane, not at the smoothed place where
            // the rider is drawn.
            float g = route.atHost(rr.distance);
            auto sm = route.sample(g);
            float L = rr.lane && std::isfinite(*rr.lane) ? *rr.lane : 1.3f;
            reportGhosts->push_back({sm.position.x - L * sm.dz, sm.position.y, sm.position.z + L * sm.dx});
        }
        Mat4 m = Mat4::identity();
        Vec3 cl[3] = {f.side * s, st.up * s, st.forward * s};
        for (int c = 0; c < 3; ++c) {
            m.at(0, c) = cl[c].x;
            m.at(1, c) = cl[c].y;
            m.at(2, c) = cl[c].z;
        }
        m.at(0, 3) = st.origin.x;
        m.at(1, 3) = st.origin.y;
        m.at(2, 3) = st.origin.z;
        // Slots are taken before the push, so they index the entry about to be added.
        uint32_t slot = uint32_t(riderMatrices.size());
        riderMatrices.push_back(m);
        uint32_t poseSlot = uint32_t(skinPoses.size());
        const skinning::SkinPose posed = World::pose(rm.animation, 0);
        skinPoses.push_back(poseBytes(posed));
        Vec3 b = st.origin + st.up * (0.9f * s);
        float fade = 0;
        if (!wide) {
            // Fades riders nearer the camera than the local rider. With D = 10 the fade is 0 at
            // 7.8, a half at 7.35 and 1 at 6.9.
            fade = smoothstep01((length(camera.eye - b) - 0.78f * D) / (0.69f * D - 0.78f * D));
            if (fade > 0) hide.emplace_back(slot, fade);
        }
        if (wide || fade < 0.5f) {
            // Above the head as posed, so a name follows a rider who stands or leans.
            const auto h = posed.bones[30].apply({0, 1.61f, 0.287f});
            Vec4 a = m * Vec4 {h[0], h[1], h[2], 1};
            labels.push_back({rr.id, Vec3 {a.x, a.y, a.z} + Vec3 {0, 0.12f * s, 0}, b});
        }
        renderer->riders().push_back({b, 1.3f * s, lod, slot, poseSlot});
    }
    return hide;
}

// Projects the labels of the last updateRemotes with the camera as it is now. Riders that
// updateRemotes gave no label are therefore missing here too.
std::vector<ScreenPosition> World::remoteScreenPositions() const {
    Mat4 view = lookAt(camera.eye, camera.target);
    float aspect = std::max(float(width) / float(std::max(height, 1u)), 0.1f);
    Mat4 M = perspectiveReversedInfinite(camera.fov, aspect) * view;
    std::vector<ScreenPosition> out;
    auto project = [&](Vec3 p, Vec3 &ndc) {
        Vec4 c = M * Vec4 {p.x, p.y, p.z, 1};
        // Points behind the camera have w <= 0; dividing by it would mirror them onto the screen.
        if (c.w <= 0) return false;
        ndc = {c.x / c.w, c.y / c.w, c.z / c.w};
        return std::isfinite(ndc.x) && std::isfinite(ndc.y) && std::isfinite(ndc.z) && ndc.z >= 0 && ndc.z <= 1;
    };
    for (const auto &l : labels) {
        Vec3 nb, na;
        if (!project(l.body, nb) || !project(l.anchor, na)) continue;
        float d = length(camera.eye - l.anchor);
        float e = std::max(std::fabs(nb.x), std::fabs(nb.y));
        // Full up to a distance of 90 and gone at 120, and likewise from 0.9 to 1.1 towards the
        // screen's edge. At 105 in mid-screen alpha is 0.5.
        float alpha = (1 - smoothstep01((d - 90) / 30)) * (1 - smoothstep01((e - 0.9f) / 0.20000005f));
        if (alpha <= 0) continue;
        // From -1..1 with y up to 0..1 with y down: (0, 0.5) becomes (0.5, 0.25).
        out.push_back({l.id, (na.x + 1) / 2, (1 - na.y) / 2, d, alpha});
    }
    return out;
}

} // namespace vw
