// One tick of the render thread: the world held for the light and size, the rider's asset and
// look applied, the world moved on, the frame drawn, published and reported, and the budget it keeps.

#include "WorldRenderer.h"

#include "GuiFramePacer.h"
#include "GuiThreadYield.h"
#include "ShownFrame.h"
#include "WorldChildLink.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <condition_variable>
#include <cmath>
#include <limits>
#include <set>

#include <malloc.h>

namespace tarvik {

// What a tick reads of the shared state for the riders' tags and the frame's report, at once.
struct WorldRenderer::TickReads {
    std::map<uint32_t, std::string> names, emotes;
    std::map<uint32_t, QImage> flags;
    std::set<uint32_t> rookies;
    Viewport viewport;
    std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)> positionCallback;
    std::function<void(const VelmoraWorldFrame&)> frameCallback;
    int displayFps = 0;
};

bool WorldRenderer::trimsHeapAfter(int published)
{
    // The first frame finished: so did the device's compiles for it, whose scratch goes back too.
    // Again once the world has let go of what only the start drew: their code's pages would
    // otherwise stay in the heap's free lists. And then now and then: the software GPU's frames
    // free blocks under the page-sized threshold of their own all the time, spread over both
    // arenas, and the holes they leave stayed resident (some 30 MB within a minute of a ride,
    // which took it over 500 MB). The memory governor weighs the heap's peak between two trims:
    // 100 frames apart (under two seconds at 55 frames a second) a trim gave back 18 to 28 MB,
    // enough to hold a ride in a 1920x1054 window at its floor; 50 apart, 11 to 26 MB, and the
    // ride's peak there came 12 MB lower, for 2 to 5 ms of the world's thread each (under 0.5 %).
    constexpr int afterTheStart = 400;
    if (startEnded(published))
        return true;
    return published > afterTheStart && (published - afterTheStart) % trimEveryFrames == 0;
}

bool WorldRenderer::startEnded(int published)
{
    return published == 1 || published == 400;
}

std::optional<float> WorldRenderer::frameBudget(int fps, int displayFps)
{
    const int rate = displayFps > 0 && fps > 0 ? std::min(fps, displayFps) : fps;
    if (rate <= 0)
        return std::nullopt;
    return float(1000.0 / rate);
}

void WorldRenderer::applyFrameBudget(VwWorld* world, int fps, int displayFps)
{
    // The world's governor trades render scale for time against one frame of the rate shown, so
    // a slow device draws softer pictures rather than fewer.
    const std::optional<float> budget = frameBudget(fps, displayFps);
    if (heldScale || !budget || budget == appliedBudget)
        return;
    appliedBudget = budget;
    governed = vw_world_set_frame_budget(world, *budget);
}

void WorldRenderer::updateRemotes(VwWorld* world)
{
    std::vector<Shared::Remote> remotes;
    int64_t version = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        remotes = shared.remotes;
        version = shared.remotesVersion;
    }
    if (remotes.empty()) {
        if (version != appliedRemotesVersion) {
            appliedRemotesVersion = version;
            nativeRemotes.clear();
            vw_world_set_remote_riders(world, nullptr, 0);
            ++remoteCalls;
        }
        return;
    }
    appliedRemotesVersion = version;
    const double t = now();
    nativeRemotes.clear();
    for (const auto& [rider, at] : remotes) {
        const double extra = rider.paused ? 0 : rider.speedMetersPerSecond * std::min(std::max(t - at, 0.0), 3.0);
        VwRemoteRider n {};
        n.id = rider.id;
        n.distance_m = rider.distanceMeters + extra;
        n.speed_mps = float(rider.speedMetersPerSecond);
        n.cadence_rpm = float(rider.cadenceRPM);
        n.paused = rider.paused;
        n.standing = rider.standing;
        n.lane_m = rider.laneMeters ? float(*rider.laneMeters) : std::numeric_limits<float>::quiet_NaN();
        nativeRemotes.push_back(n);
    }
    vw_world_set_remote_riders(world, nativeRemotes.data(), nativeRemotes.size());
    ++remoteCalls;
}

bool WorldRenderer::holdWorld(uint32_t width, uint32_t height, VelmoraWorldAppearance appearance)
{
    if (handle && appearance != appliedAppearance) {
        float scale = 1;
        vw_world_gpu_frame_ms(handle, &scale);
        carriedScale = scale;
        destroyWorld();
    }
    if (!handle) {
        create(width, height, appearance);
        lastTimestamp.reset();
        if (!handle)
            return false;
        if (onBuilt)
            onBuilt();
    }
    return true;
}

void WorldRenderer::applyRiderAsset(VwWorld* w)
{
    std::shared_ptr<const VelmoraWorldRiderAsset> asset;
    int64_t assetVersion;
    {
        std::lock_guard<std::mutex> hold(lock);
        asset = shared.riderAsset;
        assetVersion = shared.riderAssetVersion;
    }
    if (assetVersion != appliedRiderAssetVersion) {
        if (vw_world_set_rider_asset(w, asset ? asset->pointer() : nullptr) < 0 && onError)
            onError(vw_last_error());
        appliedRiderAssetVersion = assetVersion;
    }
}

void WorldRenderer::applySize(VwWorld* w, uint32_t width, uint32_t height)
{
    if (width != appliedWidth || height != appliedHeight) {
        vw_world_resize(w, width, height);
        appliedWidth = width;
        appliedHeight = height;
        // The resize waited for the device and made a new ring, whose sequences count from 1
        // again: newer frames would otherwise stay hidden behind the old ring's last one.
        lastSequence = 0;
        framesSubmitted = 0;
        settleCharge();
    }
}

void WorldRenderer::applyRiderLook(VwWorld* w)
{
    std::optional<VelmoraWorldKit> kit;
    std::optional<double> showroom;
    bool beside, gear;
    {
        std::lock_guard<std::mutex> hold(lock);
        kit = shared.kit;
        showroom = shared.showroom;
        beside = shared.beside;
        gear = shared.gear;
    }
    if (!appliedGear || *appliedGear != gear) {
        if (vw_world_set_gear_textures(w, gear) < 0 && onError)
            onError(vw_last_error());
        appliedGear = gear;
    }
    if (!appliedBeside || *appliedBeside != beside) {
        vw_world_set_rider_beside_bike(w, beside);
        appliedBeside = beside;
    }
    const bool kitUnchanged = (appliedKitState == KitState::none && !kit) ||
                              (appliedKitState == KitState::kit && kit && *kit == appliedKit);
    if (!kitUnchanged) {
        VelmoraWorldKit send;
        if (kit) {
            send = *kit;
        } else {
            send.jersey = VelmoraWorldKit::Jersey::tarvik;
            send.jerseyColors = {style.jersey, style.accent, style.accent};
            send.bib = VelmoraWorldKit::Bib::plain;
            send.bibColors = {0x181B23, 0x181B23};
            send.frame = style.frame;
        }
        const VwRiderKit native = send.native();
        if (vw_world_set_rider_kit(w, &native) < 0 && onError)
            onError(vw_last_error());
        appliedKitState = kit ? KitState::kit : KitState::none;
        if (kit)
            appliedKit = *kit;
    }
    const bool sendShowroom = appliedShowroomState == ShowroomState::never ||
                              (appliedShowroomState == ShowroomState::off && showroom) ||
                              (appliedShowroomState == ShowroomState::yaw && (!showroom || *showroom != appliedShowroom));
    if (sendShowroom) {
        vw_world_set_showroom(w, showroom.has_value(), showroom ? float(*showroom) : 0.f);
        appliedShowroomState = showroom ? ShowroomState::yaw : ShowroomState::off;
        appliedShowroom = showroom.value_or(0);
    }
}

double WorldRenderer::advanceWorld(VwWorld* w, const StateProvider& provider)
{
    const double t = now();
    const float dt = lastTimestamp ? float(t - *lastTimestamp) : 0.f;
    lastTimestamp = t;
    lastTimeStep = dt;
    updateRemotes(w);
    const VelmoraWorldRideState state = provider ? provider() : VelmoraWorldRideState {};
    vw_world_set_rider_ftp(w, float(state.ftpWatts));
    vw_world_set_rider_lane(w, state.laneMeters ? float(*state.laneMeters) : std::numeric_limits<float>::quiet_NaN());
    const VwRideState native = nativeRideState(state);
    vw_world_update(w, &native, dt);
    lastDistance = native.distance_m;
    const bool standing = vw_world_rider_standing(w);
    if (standing != reportedStanding) {
        reportedStanding = standing;
        auto callback = read([](const Shared& s) { return s.standingCallback; });
        if (callback)
            postToMain([callback, standing] { callback(standing); });
    }
    return t;
}

void WorldRenderer::publishRiders(VwWorld* w, VelmoraWorldCamera camera, const TickReads& reads)
{
    std::vector<VelmoraWorldRiderScreenPosition> positions;
    if (!reads.names.empty() || reads.positionCallback) {
        VwRiderScreenPosition buffer[64] = {};
        const size_t count = std::min<size_t>(vw_world_remote_screen_positions(w, buffer, 64), 64);
        positions.reserve(count);
        for (size_t i = 0; i < count; ++i)
            positions.push_back(screenPosition(buffer[i]));
    }
    publishNameTags(positions, reads.names, reads.flags, reads.emotes, reads.rookies, reads.viewport, camera,
                    reads.positionCallback);
}

std::optional<double> WorldRenderer::drawFrame(VwWorld* w, uint32_t width, uint32_t height)
{
    // With two frames in flight the render would first wait for the older: waited for here, the
    // frame that finishes meanwhile shows now, not after this frame's recording, which during a
    // start waits for the compiles of the pass joining (half a second or more on a fresh install).
    // A wait that runs out leaves the render to the next tick.
    if (options.awaitFrame) {
        const int32_t awaited = options.awaitFrame(w);
        if (awaited < 0) {
            if (onError)
                onError(vw_last_error());
            return std::nullopt;
        }
        if (awaited == 1)
            return std::nullopt;
        if (awaited == 2)
            publishFrame(w, width, height);
    }
    const double cpuStart = cpuNow();
    const int32_t rendered = options.render ? options.render(w) : vw_world_render(w);
    if (rendered < 0) {
        if (onError)
            onError(vw_last_error());
        return std::nullopt;
    }
    if (rendered == 1)
        return std::nullopt;
    return cpuStart;
}

void WorldRenderer::frameDrawn(VwWorld* w, double t, double cpuStart, uint32_t width, uint32_t height)
{
    // A pass of a gradual start joins once the frame that first drew the one before it has
    // finished, with the device's compiles for it, whose scratch goes back then: left in the
    // heap's free lists, the compiles' scratch and that of the plants' build (built after the
    // first frames) would add up to the start's peak, a few tens of megabytes over the ride's.
    if (startPassesLeft > 0) {
        const int32_t left = vw_world_start_passes_left(w);
        if (left < startPassesLeft)
            malloc_trim(0);
        startPassesLeft = left;
    }
    // The frames up to ready finish the build (the device compiles for them, several times a later
    // frame's cost): they are neither held nor charged, but the first charged frame waits for them
    // to finish, so its window does not take in their work.
    lastRender = Charge {t, cpuStart, ++framesSubmitted, std::nullopt, readyTold};
    publishFrame(w, width, height);
    if (presentedFrames <= 1)
        ++presentedFrames;
    // Ready once a frame is on screen.
    if (!readyTold && presentedFrames >= 2 && framesShown > 0) {
        readyTold = true;
        if (onReady)
            onReady();
    }
}

void WorldRenderer::reportFrame(VwWorld* w, const TickReads& reads, double t, int fps, uint32_t width, uint32_t height)
{
    if (reads.frameCallback) {
        float scale = 1;
        const float gpu = vw_world_gpu_frame_ms(w, &scale);
        VelmoraWorldFrame frame;
        frame.timestamp = t;
        frame.framesPerSecond = fps;
        frame.displayFramesPerSecond = reads.displayFps;
        frame.width = width;
        frame.height = height;
        if (gpu >= 0)
            frame.gpuMilliseconds = gpu;
        frame.renderScale = scale;
        reads.frameCallback(frame);
    }
}

void WorldRenderer::step()
{
    StateProvider provider;
    VelmoraWorldCamera camera;
    uint32_t width, height;
    int fps, displayRate;
    VelmoraWorldAppearance appearance;
    {
        std::lock_guard<std::mutex> hold(lock);
        provider = shared.provider;
        camera = shared.camera;
        width = shared.width;
        height = shared.height;
        fps = shared.framesPerSecond;
        displayRate = shared.displayFramesPerSecond;
        appearance = shared.appearance;
    }
    if (width == 0 || height == 0 || failed)
        return;
    if (!options.childProgram.empty()) {
        stepChild(width, height, fps, displayRate, camera, appearance, provider);
        return;
    }
    if (!holdWorld(width, height, appearance))
        return;
    VwWorld* w = handle;
    // A frame that finished since the last tick shows now, not only after this tick's render.
    publishFrame(w, appliedWidth, appliedHeight);
    applyRiderAsset(w);
    applySize(w, width, height);
    if (!appliedCamera || *appliedCamera != camera) {
        vw_world_set_camera(w, static_cast<uint32_t>(camera));
        appliedCamera = camera;
    }
    applyFrameBudget(w, fps, displayRate);
    applyRiderLook(w);
    const double t = advanceWorld(w, provider);
    TickReads reads;
    {
        std::lock_guard<std::mutex> hold(lock);
        reads.names = shared.riderNames;
        reads.flags = shared.riderFlags;
        reads.emotes = shared.riderEmotes;
        reads.rookies = shared.riderRookies;
        reads.viewport = shared.viewport;
        reads.positionCallback = shared.positionCallback;
        reads.frameCallback = shared.frameCallback;
        reads.displayFps = shared.displayFramesPerSecond;
    }
    publishRiders(w, camera, reads);
    if (!withinCoreShare(t)) {
        ++framesHeld;
        return;
    }
    const std::optional<double> cpuStart = drawFrame(w, width, height);
    if (!cpuStart)
        return;
    frameDrawn(w, t, *cpuStart, width, height);
    reportFrame(w, reads, t, fps, width, height);
}

} // namespace tarvik
