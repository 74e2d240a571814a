// The world's timed step: the GPU timer's readings and the governor, progress, cornering,
// animation, pose, contact, remotes, the frame's writes and the camera.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "core/GroupHeading.h"
#include "core/PassTimer.h"
#include "core/World.h"
#include "gpu/Buffer.h"
#include "gpu/Device.h"
#include "render/RiderPass.h"

namespace vw {

namespace {

// 4. The shown distance follows the ridden one smoothly, its speed filtered; one that jumps back
// or far is taken at once. The shown distance before the step.
double filterProgress(double target, bool paused, float dt, double &shown, float &speed, bool &valid) {
    double oldShown = shown;
    if (!valid) {
        shown = target;
        speed = 0;
        oldShown = target;
    } else {
        float stepM = float(target - shown);
        double move = 0;
        if (stepM < -3 || std::fabs(stepM) > 40) {
            shown = target;
            if (paused) speed = 0;
        } else if (paused) {
            speed *= std::exp(-10 * dt);
            move = std::min(speed * dt, std::max(stepM, 0.0f));
            shown += move;
        } else {
            float predicted = speed * dt;
            float error = stepM - predicted;
            speed = std::max(speed + dt * error * 4.84f, 0.0f);
            float overshoot = smoothstep01((-0.2f - error) / 0.6f);
            speed *= std::exp(-8 * dt * overshoot);
            move = std::max(predicted + error * 4.4f * dt, 0.0f);
            shown += move;
        }
    }
    valid = true;
    return oldShown;
}

// 6. The lateral line the rider aims for: a lane asked for, drifting back to the racing line over
// the next 40 m ridden.
float lateralTargetOf(LaneBlend &blend, const std::optional<float> &requested, bool stopped, float advance) {
    bool hasLane = requested && std::isfinite(*requested);
    if (!blend.initialised) {
        blend = {true, hasLane, hasLane ? *requested : 0.0f, stopped ? 0.0f : 40.0f};
    } else if ((hasLane && (!blend.hadLane || *requested != blend.lane)) || (!hasLane && blend.hadLane)) {
        blend.hadLane = hasLane;
        blend.lane = hasLane ? *requested : 0.0f;
        blend.ridden = stopped ? 0.0f : 40.0f;
    } else if (!stopped) {
        blend.ridden += advance;
    }
    return hasLane ? blend.lane + (1.3f - blend.lane) * smoothstep01(blend.ridden / 40) : 1.3f;
}

// 12. The rider's model matrix: its frame scaled by the size factor, at its position.
Mat4 modelMatrix(const BikeFrame &frame, Vec3 position, float sp) {
    Mat4 m = Mat4::identity();
    Vec3 cols[3] = {frame.side * sp, frame.up * sp, frame.forward * sp};
    for (int c = 0; c < 3; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    m.at(0, 3) = position.x;
    m.at(1, 3) = position.y;
    m.at(2, 3) = position.z;
    return m;
}

// 17. The dusk lights near the rider, 60 m behind to 90 m ahead, as ranges of their sorted
// distances (two where a loop wraps) into `b`; none while the overview marker shows.
void duskRanges(const std::vector<float> &L, const route::Route &route, float d, bool shown, uint32_t b[4]) {
    if (shown && !L.empty()) {
        auto below = [&](float x) { return uint32_t(std::lower_bound(L.begin(), L.end(), x) - L.begin()); };
        if (route.isLoop) {
            float len = route.length;
            b[0] = below(std::max(d - 60, 0.0f));
            b[1] = below(std::min(d + 90, len));
            if (d - 60 < 0) {
                b[2] = below(len + (d - 60));
                b[3] = below(len);
            } else if (d + 90 > len) {
                b[2] = below(0);
                b[3] = below(d + 90 - len);
            }
        } else {
            b[0] = below(d - 60);
            b[1] = below(d + 90);
        }
    }
}

} // namespace

void World::readGpu() {
    if (!gpuTimer) return;
    device.poll();
    double period = device.timestampPeriod();
    std::optional<float> reading;
    for (uint32_t i = 0; i < 3; ++i) {
        uint32_t slot = (gpuTimer->cursor + i) % 3;
        if (gpuTimer->state[slot]->load(std::memory_order_acquire) != 2) continue;
        uint64_t v[2];
        std::memcpy(v, gpuTimer->readback[slot]->mapped(), 16);
        gpuTimer->state[slot]->store(0, std::memory_order_release);
        uint64_t mask = device.timestampMask();
        uint64_t b = v[0] & mask, e = v[1] & mask;
        if (e > b && gpuTimer->warm.exchange(true)) reading = float(period * double(e - b) / 1e6);
    }
    if (!reading) return;
    governor.smooth(smoothedGpu, *reading);
    float g = *smoothedGpu;
    float old = renderer->renderScale();
    if (auto s = governor.run(g, old)) {
        float ns = std::isfinite(*s) ? std::clamp(*s, 0.25f, 1.0f) : 1.0f;
        if (ns != old) {
            renderer->rebuildTargets(renderer->width(), renderer->height(), ns);
            startUp.scaleChanged();
        }
        smoothedGpu = governor.predict(g, old, ns);
    }
}

void World::step(const RideState &state, float dtIn) {
    float dt = std::isfinite(dtIn) ? std::clamp(dtIn, 0.0f, 0.1f) : 0.0f;
    readGpu();
    if (passTimer) passTimer->collect();
    if (!state.paused) rideClock += dt;
    // 4. Progress filter.
    double target = std::isfinite(state.distance) ? state.distance : (progressValid ? shownDistance : 0.0);
    double oldShown = filterProgress(target, state.paused, dt, shownDistance, shownSpeed, progressValid);
    // 5. World-route mapping.
    float d = route.atHost(shownDistance);
    float advance = 0;
    float delta = float(shownDistance - oldShown);
    if (delta >= 0 && delta < 40) {
        float a0 = route.atHost(oldShown), a1 = d;
        advance = a1 - a0;
        if (route.isLoop && advance < 0) advance += route.length;
        advance = std::max(advance, 0.0f);
    }
    float stretch = route.stretchAt(shownDistance);
    routeDistance = d;
    routeSpeed = shownSpeed * stretch;
    // 6. Lateral target.
    bool stopped = state.paused || state.speed < 1;
    float lateralTarget = lateralTargetOf(laneBlend, requestedLane, stopped, advance);
    // 7. Cornering.
    motion.follow(route, line, lateralTarget, d, routeSpeed, animation.crank, dt);
    animation.steer = motion.knee;
    animation.lean = motion.lean;
    animation.cornerLead = motion.lead;
    // 8. Animation.
    animation.advance(state.paused, state.cadence, state.power, state.speed, advance * motion.scale, dt);
    // 9-10. Heading and bike pose: the heading follows the spread's drift as well as the line.
    Cornering pose = motion;
    pose.heading = group::heading(route, d, motion.slope, motion.lateral, spread.offset, spread.rate, routeSpeed);
    pose.lean = motion.lean - 0.09f * smootherstep01((animation.stopBlend - 0.25f) / 0.41666663f);
    pose.lateral = motion.lateral + spread.offset;
    BikeFrame f = bikeFrame(route, pose, d);
    Settled s = contact.settle(contactMemory, f.origin, f.side, f.up, f.forward, dt);
    riderFrame = {s.origin, f.side, s.up, s.forward};
    riderPosition = s.origin;
    // 11. Size factor and blends.
    float k = approach(3, dt);
    bool far = camera.mode == CameraMode::Diorama || camera.mode == CameraMode::Overview;
    float wantSize = far ? std::clamp(length(camera.eye - riderPosition) / 70, 1.0f, 3.0f) : 1.0f;
    sizeFactor += (wantSize - sizeFactor) * k;
    overviewMarker += ((far ? 1.0f : 0.0f) - overviewMarker) * k;
    dioramaBlend += ((camera.mode == CameraMode::Diorama ? 1.0f : 0.0f) - dioramaBlend) * k;
    // 12. Model matrix.
    float sp = spectator ? 0.0f : sizeFactor;
    riderMatrix = modelMatrix(riderFrame, riderPosition, sp);
    // 13. Beside-bike fade.
    besideFade = std::clamp(besideFade + (besideBike ? 2 : -2) * dt, 0.0f, 1.0f);
    // 14. Rider lists.
    riderMatrices.clear();
    skinPoses.clear();
    renderer->riders().clear();
    renderer->riders().reserve(std::min<size_t>(remoteRiders.size(), 64) + 1);
    riderMatrices.push_back(riderMatrix);
    skinPoses.push_back(poseBytes(animation, smoothstep01(besideFade)));
    {
        float dist = std::max(length(camera.eye - riderPosition), 0.1f);
        float h = quality.rider_detail * 1.9f * sp * 0.5f * float(renderer->targets().height) / std::tan(camera.fov / 2) / dist;
        renderer->riders().push_back({riderPosition + riderFrame.up * (0.9f * sp), 1.3f * sp, renderer::RiderPass::levelFor(h), 0, 0});
    }
    // 15. Remote riders.
    auto hide = updateRemotes(d, dt);
    // 16. Uploads: one 256-byte slot per rider, the matrix then the fade at byte 64.
    {
        size_t n = std::min<size_t>(riderMatrices.size(), 65);
        std::vector<uint8_t> slots(n * 256, 0);
        for (size_t i = 0; i < n; ++i) std::memcpy(slots.data() + i * 256, riderMatrices[i].m.data(), 64);
        for (auto [slot, fade] : hide)
            if (slot < n) std::memcpy(slots.data() + size_t(slot) * 256 + 64, &fade, 4);
        device.writeBuffer(*renderer->frame().modelsBuffer, 0, slots.data(), slots.size());
        const size_t poses = std::min<size_t>(skinPoses.size(), 65);
        if (poses) device.writeBuffer(*renderer->frame().skeletonsBuffer, 0, skinPoses.data(), poses * 1536);
        if (renderer->riders().size() > 65) renderer->riders().resize(65);
    }
    // 17. The bike's lamps and the dusk lights.
    if (dusk && renderer->glowPass()) {
        // A warm front lamp and a red rear lamp; none for a spectator, who has no bike.
        const float lit = spectator ? 0.0f : 1.0f;
        auto at = [&](Vec3 p) {
            Vec4 q = riderMatrix * Vec4 {p.x, p.y, p.z, 1};
            return Vec3 {q.x, q.y, q.z};
        };
        const Vec3 front = at({0, 0.83f, 0.55f}), rear = at({0, 0.74f, -0.21f});
        const renderer::GlowInstance lamps[kBikeLampGlows] = {
            {{front.x, front.y, front.z, 0.06f * sizeFactor}, {0.9f * lit, 0.855f * lit, 0.765f * lit, 3}},
            {{rear.x, rear.y, rear.z, 0.07f * sizeFactor}, {1.3f * lit, 0.104f * lit, 0.078f * lit, 3}},
        };
        device.writeBuffer(*renderer->glowPass()->buffer, 0, lamps, sizeof lamps);
    }
    if (dusk && renderer->dusk()) {
        uint32_t b[4] = {0, 0, 0, 0};
        duskRanges(duskLightDistances, route, d, overviewMarker <= 0.5f, b);
        std::copy(b, b + 4, duskBounds);
        renderer->setDuskLightRanges(b);
    }
    // 18. Camera.
    CameraInputs ci;
    ci.rider = riderPosition;
    ci.riderForward = riderFrame.forward;
    ci.riderSide = riderFrame.side;
    ci.riderUp = riderFrame.up;
    ci.routeSpeed = routeSpeed;
    ci.d = d;
    ci.paused = state.paused;
    ci.dt = dt;
    ci.width = width;
    ci.height = height;
    ci.besideFade = besideFade;
    camera.update(route, courseBox, lens, ci);
    stepSkyline(dt);
}

} // namespace vw
