// World::render and the frame uniforms.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FramePlan.h"
#include "core/FrameRecorder.h"
#include "core/PassDeclaration.h"
#include "core/PassTimer.h"
#include "core/World.h"
#include "core/base/PageAllocator.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/QuerySet.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Texture.h"
#include "render/FineDetail.h"

namespace vw {
namespace {

Vec4 v4(Vec3 v, float w) { return {v.x, v.y, v.z, w}; }

// A pipeline no frame has drawn for this many frames (about fifteen seconds at a ride's frame rate
// on a software GPU) is released, and made again should a frame draw it: what the start, another
// render scale or a passed stretch of the course used then keeps no compiled code.
constexpr uint64_t kIdlePipelineFrames = 300;

// What a frame's world pass sees: the surface's runs near to far, each with the pipeline it
// takes, and the riders in the order they are drawn.
struct Visible {
    std::vector<FrameInputs::SurfaceRun> surface;
    std::vector<const renderer::RiderDraw *> riders;
};

Visible visibleIn(renderer::Renderer &R, const FramePlan &plan, const renderer::Globals &g, const renderer::Planes &planes,
                  const renderer::DetailSwitch &detail, bool broad) {
    // Which surface variants the frame needs: the rider's shadow only on chunks it can reach, map
    // contours and markers only while a map view shows.
    const bool shadowing = plan.draws(planStep("rider shadow"));
    const bool mapView = g.map.x > 0 || g.focus.w > 0 || g.flags.w > 0.5f;
    // and the other riders' dots and ghosts only while there are any.
    const bool mapOthers = mapView && g.map.z > 0;
    std::vector<std::vector<renderer::KindRange>> visible(R.parts().size());
    if (!R.showroom())
        for (size_t i = 0; i < R.parts().size(); ++i)
            visible[i] = renderer::groupedByPipeline(
                renderer::visibleRuns(R.parts()[i].chunks, planes, shadowing ? &g.light_view_proj : nullptr, &detail, true));
    R.prepareSurfaces(visible, mapView, mapOthers, broad);
    const std::vector<renderer::PartRun> surface = renderer::surfaceOrder(visible);
    // Riders outside the shadow's square draw without its lookups.
    const renderer::Planes lightPlanes = renderer::frustumPlanes(g.light_view_proj);
    for (renderer::RiderDraw &rd : R.riders()) rd.shadowed = shadowing && renderer::sphereVisible(lightPlanes, rd.centre, rd.radius);
    Visible out;
    out.riders = renderer::RiderPass::mainPassOrder(R.riders(), planes);
    out.surface.reserve(surface.size());
    for (const auto &[i, run] : surface) {
        const bool land = R.dusk() && i < R.firstRoadPart();
        out.surface.push_back({&R.parts()[i], run.range, &R.surfacePipeline({run.kinds, land, run.shadowed, mapView, mapOthers}, broad)});
    }
    return out;
}

} // namespace

renderer::Globals World::globals() const {
    using look::Key;
    renderer::Globals g {};
    Vec3 E = camera.eye, T = camera.target;
    float fov = camera.fov;
    float aspect = float(width) / float(height);
    if (!(aspect == aspect)) aspect = 0.1f;
    aspect = std::max(aspect, 0.1f);
    g.view_proj = perspectiveReversedInfinite(fov, aspect) * lookAt(E, T);
    g.inv_view_proj = inverse(g.view_proj);
    float az = look.num(Key::sun_azimuth_deg) * 0.017453292f, el = look.num(Key::sun_elevation_deg) * 0.017453292f;
    Vec3 sun {std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
    float s = sizeFactor, m = overviewMarker;
    Vec3 P = riderPosition;
    Vec3 C = P + Vec3 {0, 0.9f * s, 0};
    Vec3 L = C + sun * (20 * s);
    float h = (dusk ? 1.5f : 3.0f) * s;
    g.light_view_proj = orthographic(-h, h, -h, h, 0.1f, 45 * s) * lookAt(L, C);
    // w: the scene's pixels per frame pixel, for what must keep to a whole drawn pixel.
    g.camera_pos = v4(E, renderer ? renderer->renderScale() : 1.0f);
    g.sun_dir = v4(sun, 0);
    g.sun_color = v4(look.color(Key::sun_color).lin() * look.num(Key::sun_intensity), 0);
    g.sky_zenith = v4(look.color(Key::sky_zenith).lin(), 1);
    g.sky_horizon = v4(look.color(Key::sky_horizon).lin(), 1);
    g.sky_below = v4(look.color(Key::sky_below).lin(), 1);
    g.ambient_sky = v4(look.color(Key::ambient_sky).lin() * look.num(Key::ambient_sky_strength), 1);
    g.ambient_ground = v4(look.color(Key::ambient_ground).lin() * look.num(Key::ambient_ground_strength), 1);
    g.params = {rideClock, look.num(Key::exposure) + (dusk ? 0.25f * m : 0.0f), float(width), float(height)};
    float r = m > 0.01f ? m * length(E - P) * 0.02f : 0.0f;
    g.focus = v4(P, r);
    g.accent = {0.1980693f, 0.028426038f, 0.93011087f, 1};
    float D = length(E - T);
    g.haze = {look.num(Key::haze_start) * D, std::max(look.num(Key::haze_end) * D, look.num(Key::haze_end_min_m)),
              look.num(Key::haze_max), 0};
    const std::vector<Vec3> &others = reportGhosts ? *reportGhosts : remotePoints;
    for (size_t i = 0; i < std::min<size_t>(others.size(), 64); ++i) g.others[i] = v4(others[i], 0);
    float count = (r > 0 || reportGhosts) ? float(others.size()) : 0.0f;
    g.map = {m, route.base, count, spectator ? 1.0f : 0.0f};
    g.flags = {quality.rider_shadow ? std::max((1 - m) * 1.02f - 0.02f, 0.0f) : 0.0f, quality.haze ? 1.0f : 0.0f,
               dioramaBlend, reportGhosts ? 1.0f : 0.0f};
    if (dusk) {
        g.sky_glow = v4(look.color(Key::sky_glow).lin(), 1);
        g.sky_mid = v4(look.color(Key::sky_mid).lin(), 1);
        g.moon_dir = {0.29861465f, 0.26875317f, -0.9157516f, 0};
        g.lamp = v4(look.color(Key::lamp_color).lin(), look.num(Key::lamp_intensity));
        Vec3 O {riderMatrix.at(0, 3), riderMatrix.at(1, 3), riderMatrix.at(2, 3)};
        Vec3 Y {riderMatrix.at(0, 1), riderMatrix.at(1, 1), riderMatrix.at(2, 1)};
        Vec3 Z {riderMatrix.at(0, 2), riderMatrix.at(1, 2), riderMatrix.at(2, 2)};
        g.head_pos = v4(O + Y * 0.83f + Z * 0.53f, 4 * (1 - m));
        g.head_dir = v4(normalizeOr(Z - Y * 0.09f, {0, 0, 1}), std::tan(fov / 2));
        g.tail_pos = v4(O + Y * 0.74f - Z * 0.22f, 1.6f * (1 - m));
        g.mist = v4(look.color(Key::mist_color).lin(), look.num(Key::mist_top_m));
        // The route island is measured by the terrain build; the course box stands for it.
        g.island = v4(courseBox.centre, courseBox.halfAlong);
        g.island_axis = {courseBox.axis.x, courseBox.axis.z, courseBox.halfAcross, 0};
    }
    if (lens.state != 2) {
        Vec3 fwd = normalizeOr(T - E, {0, 0, 1});
        float d = std::max(dot(C - E, fwd), 0.5f);
        float fl = 12 / std::tan(fov / 2);
        float S = std::max(1000 * d, 1.01f * fl);
        g.lens = {fl * fl / (lens.aperture * (S - fl)) / 24, d, lens.strength / std::max(lens.dt, 1.0f / 240), 1};
        g.prev_view_proj = lens.previous;
    }
    if (renderer) {
        g.cover = renderer->cover()->cover;
        g.cover_far = renderer->cover()->coverFar;
    }
    return g;
}

// The chunks' horizon looks along the frame's stretches alone: what lies beyond them is outside the
// frame, so that a box is left out when the land hides all of it that the frame could show. Looking
// along all of them took most of a CPU device's encoding of a frame, before any of its drawing can
// start, and kept the boxes across the frame's edges that the land hides within it.
void World::lookOverChunks(const renderer::Globals &g) const {
    if (!horizon) return;
    const renderer::SkyCells::Stretches along = renderer::SkyCells::stretches(g.inv_view_proj);
    horizon->look(camera.eye, along.first, along.count, true);
}

renderer::DetailSwitch World::detailSwitch(const renderer::Globals &g) const {
    lookOverChunks(g);
    renderer::DetailSwitch s {camera.eye, renderer::groundDetailFrom(renderer->setup().groundDetailM, renderer->renderScale()),
                              !renderer->skylinePass(), g.map.x <= 0, horizon.get(), renderer->renderScale()};
    // Measured in the scene as it is drawn, which the render scale shrinks.
    if (renderer->setup().plainFineDetail) s.fineDistance = renderer::fineDetailTo(float(renderer->targets().height), camera.fov);
    s.pixelsPerMetre = renderer::pixelsPerMetre(float(renderer->targets().height), camera.fov);
    return s;
}

World::DrawnTriangles World::drawnTriangles() const {
    const renderer::Renderer &R = *renderer;
    DrawnTriangles out;
    if (R.showroom()) return out;
    const renderer::Globals g = globals();
    const renderer::Planes planes = renderer::frustumPlanes(g.view_proj);
    const renderer::DetailSwitch detail = detailSwitch(g);
    auto count = [&](const std::vector<renderer::Part> &parts, bool switched, std::map<uint32_t, uint64_t> *byKinds) {
        uint64_t n = 0;
        for (const auto &part : parts)
            for (const auto &run : renderer::visibleRuns(part.chunks, planes, nullptr, switched ? &detail : nullptr)) {
                const uint64_t t = (run.range.end - run.range.start) / 3;
                n += t;
                if (byKinds) (*byKinds)[run.kinds] += t;
                ++out.runs;
            }
        return n;
    };
    out.surface = count(R.parts(), true, &out.surfaceByKinds);
    for (const auto &part : R.parts())
        for (const auto &c : part.chunks)
            if (c.detail < out.surfaceByDetail.size() && !renderer::visibleRuns({c}, planes, nullptr, &detail).empty())
                out.surfaceByDetail[c.detail] += c.indexCount / 3;
    if (R.maizeTop())
        for (const auto &face : R.maizeTop()->faces) out.maizeTops += count(face.parts, true, nullptr);
    if (R.leaves()) {
        // The scenery's leaf mesh shows at any distance, its near cards with the near ground.
        for (const bool far : {false, true}) {
            const auto &level = far ? R.leaves()->nearFarParts : R.leaves()->nearParts;
            const auto shown = R.leaves()->nearShown(far, &detail);
            for (size_t i = 0; i < level.size(); ++i)
                for (const auto &run : renderer::visibleRuns(shown[i], planes, nullptr, &detail)) {
                    out.nearLeaves += (run.range.end - run.range.start) / 3;
                    ++out.runs;
                }
        }
        out.leaves = count(R.leaves()->parts, false, nullptr) + out.nearLeaves;
        if (R.leaves()->maize) out.maizeCards = R.leaves()->maize->drawnTriangles(planes, &detail);
        if (R.leaves()->grass)
            for (const auto &r : R.leaves()->grass->visible(planes, camera.eye)) out.grass += 4ull * (r.end - r.start);
    }
    return out;
}

std::vector<renderer::SkyCells::Run> World::skyRuns() const { return skyRuns(globals()); }

std::vector<renderer::SkyCells::Run> World::skyRuns(const renderer::Globals &g) const {
    const renderer::Renderer &R = *renderer;
    const bool map = g.map.x > 0;
    // The ground the frame draws: a skyline leaves out the far field beyond its cut, the map views
    // all the far land.
    renderer::Horizon *ground = horizon.get();
    if (map)
        ground = mapHorizon.get();
    else if (R.skylinePass() && skylineLeavesGround)
        ground = skylineHorizon.get();
    if (!ground || R.showroom())
        return renderer::SkyCells::shown(g.inv_view_proj, nullptr);
    // An eye under the ground (a camera caught in a slope) looks along its underside to the sky; over
    // floating land a line of sight counts only once it is above the ground where a reach begins.
    if (!map)
        if (const auto floor = ground->floorAt(camera.eye.x, camera.eye.z); floor && !(camera.eye.y > *floor))
            return renderer::SkyCells::shown(g.inv_view_proj, nullptr);
    if (ground != horizon.get()) {
        // A horizon of the sky's own looks along the frame's stretches, as the chunks' does.
        const renderer::SkyCells::Stretches along = renderer::SkyCells::stretches(g.inv_view_proj);
        ground->look(camera.eye, along.first, along.count);
    } else {
        lookOverChunks(g);
    }
    return renderer::SkyCells::shown(g.inv_view_proj, ground, map ? renderer::SkyCells::Land::Floating : renderer::SkyCells::Land::Open);
}

FrameOptions World::frameOptions(const gpu::Texture *target, const renderer::Globals *g) const {
    FrameOptions o = allPasses(target, g);
    startUp.mask(o);
    return o;
}

FrameOptions World::allPasses(const gpu::Texture *target, const renderer::Globals *g) const {
    const renderer::Renderer &R = *renderer;
    FrameOptions o;
    o.msaa = R.targets().msaa != nullptr;
    o.scene = R.targets().scene != nullptr;
    o.drawsEncoded = R.setup().drawsEncoded;
    o.vignettedFragments = R.setup().vignettedFragments;
    o.stretch = R.backdrop().compositeStretch && R.targets().sceneGroup;
    o.smoothBeforeStretch = R.backdrop().sceneSmooth && R.targets().smoothedGroup;
    o.smoothMarks = o.smoothBeforeStretch && R.backdrop().sceneSmoothMarks && R.targets().smoothMarks;
    o.opaque = R.backdrop().opaque != nullptr;
    o.skyGrid = R.backdrop().skyVertices == renderer::SkyCells::kVertices;
    o.renderScale = R.renderScale();
    const gpu::Texture *depth = R.targets().depth.get();
    o.fullSizeDepth = target && depth && depth->width() == target->width() && depth->height() == target->height();
    o.backdropColour = R.backdropColour().has_value();
    o.clearBackdrop = R.clearBackdrop();
    o.showroom = R.showroom();
    o.handOverAsked = sceneHandOver;
    // And what the passes own, each as its declaration reads it.
    const passes::Held held {R, g};
    for (const passes::PassDeclaration &d : passes::kDeclarations)
        if (d.held) d.held(held, o);
    return o;
}

bool World::handsOverScene() const { return FramePlan::handsOver(frameOptions(nullptr, nullptr)); }

gpu::Texture &World::picture(gpu::Texture &target) const {
    if (!handedOver) return target;
    return renderer->backdrop().sceneSmooth && renderer->targets().smoothed ? *renderer->targets().smoothed : *renderer->targets().scene;
}

uint64_t World::render(gpu::Texture &target, const std::function<void(gpu::CommandEncoder &)> &finish) {
    renderer::Renderer &R = *renderer;
    if (pendingVegetation && startUp.starting()) {
        // A gradual start's plants are built just before they join, ahead of this frame's uploads:
        // the frames before them show meanwhile, and the device's compiles for the passes before
        // them are over.
        const renderer::Globals now = globals();
        FrameOptions full = allPasses(&target, &now);
        full.leaves = true;
        if (startUp.joining(full, device.completed()) == planStep("leaves")) buildPlants();
    }
    switch (startUp.leftovers()) {
    case StartUpPasses::Leftovers::None:
        if (startUp.starting()) device.releaseIdlePipelines(StartUpPasses::kReplacedFrames, true);
        else device.releaseIdlePipelines(kIdlePipelineFrames);
        break;
    case StartUpPasses::Leftovers::ReleaseIdle: device.releaseIdlePipelines(StartUpPasses::kLeftoverFrames); break;
    case StartUpPasses::Leftovers::TrimHeap:
        device.releaseIdlePipelines(kIdlePipelineFrames);
        PageAllocator::trimHeap();
        break;
    }
    R.uploadPending(device);
    renderer::Globals g = globals();
    if (startUp.starting()) {
        const uint64_t completed = device.completed();
        FrameOptions full = allPasses(&target, &g);
        // Plants still to come count as drawn; when their turn has come they join once built, at
        // the next frame's start (above).
        if (pendingVegetation) full.leaves = true;
        if (!pendingVegetation || startUp.joining(full, completed) != planStep("leaves"))
            startUp.beforeFrame(full, completed);
    }
    // The first frame is out once a pass has joined: the compiles held for the others go on.
    if (compileHold && (startUp.joined() > 0 || !startUp.starting())) compileHold.reset();
    // The frame's passes, in order; what follows records them.
    const FrameOptions options = frameOptions(&target, &g);
    const FramePlan plan = FramePlan::make(options);
    handedOver = plan.handedOver;
    // An encoded world pass that draws the whole frame at its size takes the vignette into each of
    // its fragments (prelude.glsl); one that draws a scene leaves it to the composite, and one
    // handed over at a reduced size to a pass of its own.
    g.haze.w = plan.vignetteInFragments ? 1.0f : 0.0f;
    renderer::Planes planes = renderer::frustumPlanes(g.view_proj);
    // The copy of the per-frame buffers and groups this frame draws with.
    const renderer::FrameBindings F = R.frame();
    const renderer::BackdropPipelines &B = R.backdrop();
    device.writeBuffer(*F.globalsBuffer, 0, &g, sizeof g);
    if (plan.draws(planStep("skyline columns"))) {
        // The azimuths the world pass's picture can see, a column for each of its pixels across.
        const gpu::Texture &drawn = R.targets().scene ? *R.targets().scene : target;
        R.skylinePass()->aim(device, renderer::SkylineColumns::view(g.inv_view_proj, Vec3 {g.camera_pos.x, g.camera_pos.y, g.camera_pos.z},
                                                                    drawn.width(), drawn.height()));
        if (plan.draws(planStep("skyline faces"))) R.skylinePass()->fitFaces(device, drawn.width(), drawn.height());
    }
    R.uploadCover(device);
    // Visibility of the world parts and riders, the ground's near level about the eye read back
    // first (once the parts are stored, nothing else reads their buffers whole).
    if (!partsToStore) R.keepGroundNear(camera.eye);
    const renderer::DetailSwitch detail = detailSwitch(g);
    // Until the surface's own variants join a gradual start, its broad ones draw it.
    const Visible visible = visibleIn(R, plan, g, planes, detail, R.hasBroadSurfaces() && !options.surfaceVariants);
    // The sky's open cells, where a sky drawn by them or a skyline is drawn.
    std::vector<renderer::SkyCells::Run> cells;
    const bool skyDrawn = plan.draws(planStep("sky cells")) || plan.draws(planStep("sky"));
    if (skyDrawn && (R.skylinePass() || B.skyVertices == renderer::SkyCells::kVertices)) cells = skyRuns(g);

    gpu::CommandEncoder enc(device, "velmora-world");
    // A frame whose render passes wait only for what they read or overwrite (see FramePlan::
    // waitsBefore) waits for the frames before it here, first, and so for no timestamp of its own.
    const bool declaredOrder = device.features().oneLayout;
    if (declaredOrder) enc.memoryBarrier();
    std::optional<uint32_t> slot;
    // The frames of a gradual start take the device's compiles into their time: the governor
    // reads none of them, nor those before its leftovers are let go (StartUpPasses::settled).
    if (gpuTimer && startUp.settled()) {
        uint32_t sl = gpuTimer->cursor % 3;
        if (gpuTimer->state[sl]->load(std::memory_order_acquire) == 0) {
            slot = sl;
            ++gpuTimer->cursor;
            enc.resetQueries(*gpuTimer->queries, 2 * sl, 2);
            enc.writeTimestamp(*gpuTimer->queries, 2 * sl);
        }
    }
    if (batchMarks) enc.resetQueries(*batchMarks, 0, kWorldPassBatches);
    if (workCounter) {
        enc.resetQueries(*workCounter, 0, 1);
        enc.beginQuery(*workCounter, 0);
    }
    // Per-group timestamps, when switched on.
    const bool passTimed = passTimer && passTimer->begin(enc);
    const FrameInputs inputs {
        .plan = plan,
        .frame = target,
        .sceneOrFrame = R.targets().scene ? *R.targets().scene : target,
        .globals = g,
        .planes = planes,
        .detail = detail,
        .eye = camera.eye,
        .bindings = F,
        .backdrop = B,
        .targets = R.targets(),
        .backdropColour = R.backdropColour(),
        .clearBackdrop = R.clearBackdrop(),
        .drawsEncoded = R.setup().drawsEncoded,
        .renderScale = R.renderScale(),
        .riderShadow = R.riderShadow(),
        .shadowRider = R.riders().empty() ? nullptr : &R.riders().front(),
        .riders = visible.riders,
        .surface = visible.surface,
        .skyRuns = cells,
        .dusk = R.dusk(),
        .own = FrameInputs::taken(R),
        .batch = batchMarks ? worldPassBatch : 0,
        .batchMarks = batchMarks.get(),
        .mostBatches = kWorldPassBatches,
        .timer = passTimed ? passTimer.get() : nullptr,
        .declaredOrder = declaredOrder,
    };
    batchesMarked = FrameRecorder::record(enc, inputs);
    if (workCounter) enc.endQuery(*workCounter, 0);

    if (slot) {
        enc.writeTimestamp(*gpuTimer->queries, 2 * *slot + 1);
        enc.resolveQueries(*gpuTimer->queries, 2 * *slot, 2, *gpuTimer->resolve, 256 * *slot);
        enc.copyBuffer(*gpuTimer->resolve, 256 * *slot, *gpuTimer->readback[*slot], 0, 16);
    }
    if (passTimed) passTimer->finish(enc);
    if (finish) finish(enc);
    uint64_t value = enc.submit();
    startUp.submitted(value);
    R.nextFrameSlot(device);
    if (passTimed) passTimer->submitted(value);
    if (slot) {
        auto st = gpuTimer->state[*slot];
        st->store(1, std::memory_order_release);
        device.mapAsync([st] { st->store(2, std::memory_order_release); });
    }
    return value;
}

} // namespace vw
