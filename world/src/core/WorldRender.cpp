// World::render and the frame uniforms.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FramePlan.h"
#include "core/PassTimer.h"
#include "core/base/Fault.h"
#include "core/World.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/QuerySet.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Texture.h"
#include "render/FineDetail.h"
#include "render/LensPass.h"
#include "textures/TextureUpload.h"

namespace vw {
namespace {

Vec4 v4(Vec3 v, float w) { return {v.x, v.y, v.z, w}; }

// A pipeline no frame has drawn for this many frames (about fifteen seconds at a ride's frame rate
// on a software GPU) is released, and made again should a frame draw it: what the start, another
// render scale or a passed stretch of the course used then keeps no compiled code.
constexpr uint64_t kIdlePipelineFrames = 300;

} // namespace

renderer::Globals World::globals() const {
    using look::Key;
    renderer::Globals g{};
    Vec3 E = camera.eye, T = camera.target;
    float fov = camera.fov;
    float aspect = float(width) / float(height);
    if (!(aspect == aspect)) aspect = 0.1f;
    aspect = std::max(aspect, 0.1f);
    g.view_proj = perspectiveReversedInfinite(fov, aspect) * lookAt(E, T);
    g.inv_view_proj = inverse(g.view_proj);
    float az = look.num(Key::sun_azimuth_deg) * 0.017453292f, el = look.num(Key::sun_elevation_deg) * 0.017453292f;
    Vec3 sun{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
    float s = sizeFactor, m = overviewMarker;
    Vec3 P = riderPosition;
    Vec3 C = P + Vec3{0, 0.9f * s, 0};
    Vec3 L = C + sun * (20 * s);
    float h = (dusk ? 1.5f : 3.0f) * s;
    g.light_view_proj = orthographic(-h, h, -h, h, 0.1f, 45 * s) * lookAt(L, C);
    g.camera_pos = v4(E, 1);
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
        Vec3 O{riderMatrix.at(0, 3), riderMatrix.at(1, 3), riderMatrix.at(2, 3)};
        Vec3 Y{riderMatrix.at(0, 1), riderMatrix.at(1, 1), riderMatrix.at(2, 1)};
        Vec3 Z{riderMatrix.at(0, 2), riderMatrix.at(1, 2), riderMatrix.at(2, 2)};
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
    if (!horizonAlongFrame) return horizon->look(camera.eye);
    const renderer::SkyCells::Stretches along = renderer::SkyCells::stretches(g.inv_view_proj);
    horizon->look(camera.eye, along.first, along.count, true);
}

renderer::DetailSwitch World::detailSwitch(const renderer::Globals &g) const {
    lookOverChunks(g);
    renderer::DetailSwitch s {camera.eye, renderer::groundDetailFrom(renderer->setup().groundDetailM, renderer->renderScale()),
                              !renderer->skylinePass(), g.map.x <= 0, horizon.get(), renderer->renderScale()};
    // Measured in the scene as it is drawn, which the render scale shrinks.
    if (renderer->setup().plainFineDetail) s.fineDistance = renderer::fineDetailTo(float(renderer->targets().height), camera.fov);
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
    if (!ground || R.showroom() || !skyCellsCulled)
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
    o.lens = R.lensPass() && R.targets().lensGroup;
    o.lensSharp = o.lens && R.lensPass()->sharp;
    o.lensMarks = o.lensSharp && R.lensPass()->sharpMarks && R.targets().edges;
    o.stretch = R.backdrop().compositeStretch && R.targets().sceneGroup;
    o.smoothBeforeStretch = R.backdrop().sceneSmooth && R.targets().smoothedGroup;
    o.opaque = R.backdrop().opaque != nullptr;
    o.skyGrid = R.backdrop().skyVertices == renderer::SkyCells::kVertices;
    o.skyline = R.skylinePass() != nullptr;
    o.glows = R.dusk() && R.glowPass();
    o.maizeTops = R.maizeTop() != nullptr;
    o.leaves = R.leaves() != nullptr;
    o.trees = o.leaves && R.leaves()->trees;
    o.grass = o.leaves && R.leaves()->grass;
    o.maizeCards = o.leaves && R.leaves()->maize;
    o.renderScale = R.renderScale();
    const gpu::Texture *depth = R.targets().depth.get();
    o.fullSizeDepth = target && depth && depth->width() == target->width() && depth->height() == target->height();
    o.shadow = g && R.setup().shadowEnabled && g->flags.x > 0;
    o.backdropColour = R.backdropColour().has_value();
    o.clearBackdrop = R.clearBackdrop();
    o.showroom = R.showroom();
    o.handOverAsked = sceneHandOver;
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
        if (startUp.joining(full, device.completed()) == StartUpPasses::Pass::Leaves) buildPlants();
    }
    device.releaseIdlePipelines(kIdlePipelineFrames);
    R.riderPass()->adoptReady(); // gear maps made on a worker, once they are ready
    if (R.skylinePass()) R.skylinePass()->upload(device);
    if (R.leaves()) R.leaves()->textures->upload(device);
    if (R.leaves() && R.leaves()->maize) R.leaves()->maize->textures->upload(device);
    renderer::Globals g = globals();
    if (startUp.starting()) {
        const uint64_t completed = device.completed();
        FrameOptions full = allPasses(&target, &g);
        // Plants still to come count as drawn; when their turn has come they join once built, at
        // the next frame's start (above).
        if (pendingVegetation) full.leaves = true;
        if (!pendingVegetation || startUp.joining(full, completed) != StartUpPasses::Pass::Leaves)
            startUp.beforeFrame(full, completed);
    }
    // The frame's passes, in order; what follows records them.
    const FramePlan plan = FramePlan::make(frameOptions(&target, &g));
    handedOver = plan.handedOver;
    // An encoded world pass that draws the whole frame at its size takes the vignette into each of
    // its fragments (prelude.glsl); one that draws a scene leaves it to the composite, and one
    // handed over at a reduced size to a pass of its own.
    g.haze.w = plan.vignetteInFragments ? 1.0f : 0.0f;
    renderer::Planes planes = renderer::frustumPlanes(g.view_proj);
    // The copy of the per-frame buffers and groups this frame draws with.
    const renderer::FrameBindings F = R.frame();
    const renderer::BackdropPipelines &B = R.backdrop();
    auto *const plants = R.leaves(); // the leaf pass with its trees, grass and maize cards
    device.writeBuffer(*F.globalsBuffer, 0, &g, sizeof g);
    R.cover()->upload->upload(device);
    // Visibility of the world parts and riders.
    // Which surface variants the frame needs: the rider's shadow only on chunks it can reach, map
    // contours and markers only while a map view shows.
    const bool shadowing = plan.draws(PlanStep::RiderShadow);
    const bool mapView = g.map.x > 0 || g.focus.w > 0 || g.flags.w > 0.5f;
    // and the other riders' dots and ghosts only while there are any.
    const bool mapOthers = mapView && g.map.z > 0;
    std::vector<std::vector<renderer::KindRange>> visible(R.parts().size());
    const renderer::DetailSwitch detail = detailSwitch(g);
    if (!R.showroom())
        for (size_t i = 0; i < R.parts().size(); ++i)
            visible[i] = renderer::groupedByPipeline(
                renderer::visibleRuns(R.parts()[i].chunks, planes, shadowing ? &g.light_view_proj : nullptr, &detail, true));
    R.prepareSurfaces(visible, mapView, mapOthers);
    const std::vector<renderer::PartRun> surface = renderer::surfaceOrder(visible);
    // Riders outside the shadow's square draw without its lookups.
    const renderer::Planes lightPlanes = renderer::frustumPlanes(g.light_view_proj);
    for (renderer::RiderDraw &rd : R.riders()) rd.shadowed = shadowing && renderer::sphereVisible(lightPlanes, rd.centre, rd.radius);
    const std::vector<const renderer::RiderDraw *> riders = renderer::RiderPass::mainPassOrder(R.riders(), planes);

    gpu::CommandEncoder enc(device, "velmora-world");
    std::optional<uint32_t> slot;
    // The frames of a gradual start take the device's compiles into their time: the governor
    // reads none of them.
    if (gpuTimer && !startUp.starting()) {
        uint32_t sl = gpuTimer->cursor % 3;
        if (gpuTimer->state[sl]->load(std::memory_order_acquire) == 0) {
            slot = sl;
            ++gpuTimer->cursor;
            enc.resetQueries(*gpuTimer->queries, 2 * sl, 2);
            enc.writeTimestamp(*gpuTimer->queries, 2 * sl);
        }
    }
    if (batchMarks) enc.resetQueries(*batchMarks, 0, kWorldPassBatches);
    // Per-group timestamps, when switched on: each stamp ends the open group and opens the next.
    const bool passTimed = passTimer && passTimer->begin(enc);
    auto stamp = [&](gpu::RenderPass &pass, std::optional<FramePass> group = std::nullopt) {
        if (passTimed) passTimer->stamp(pass, group);
    };
    const bool transparent = R.clearBackdrop();
    gpu::Texture *sceneOrFrame = R.targets().scene ? R.targets().scene.get() : &target;
    auto drawOnly = [&](gpu::RenderPass &pass, const gpu::RenderPipeline &p, uint32_t vertices) {
        pass.setPipeline(p);
        pass.setBindGroup(0, *F.globals);
        pass.draw(vertices);
    };

    // Lavapipe rasterises draws only once they are flushed, which a timestamp does without
    // waiting for them (a barrier would wait): a CPU device's world pass marks a batch after the
    // riders and after every few thousand triangles of the surface, so its rasteriser threads
    // draw one batch while its one vertex thread sets up the next. The marks go unread.
    const uint32_t batch = batchMarks ? worldPassBatch : 0;
    uint32_t marks = 0, batched = 0; // batches marked, triangles drawn since the last mark
    auto endBatch = [&](gpu::RenderPass &pass) {
        if (batch > 0 && batched > 0 && marks < kWorldPassBatches) pass.writeTimestamp(*batchMarks, marks++);
        batched = 0;
    };
    auto drawSky = [&](gpu::RenderPass &pass, const PlannedPass &p) {
        const bool skyVignetted = p.pipelines.front() == FramePipeline::SkyVignetted;
        pass.setPipeline(skyVignetted ? *B.skyVignetted : *B.sky);
        pass.setBindGroup(0, *F.globals);
        if (B.skyVertices == renderer::SkyCells::kVertices)
            for (const renderer::SkyCells::Run &run : skyRuns(g)) pass.draw(run.vertexCount, 1, run.firstVertex);
        else
            pass.draw(B.skyVertices);
        if (B.sun) {
            pass.setPipeline(skyVignetted ? *B.sunVignetted : *B.sun);
            pass.draw(6);
        }
    };
    auto drawSkyline = [&](gpu::RenderPass &pass) {
        pass.setPipeline(*R.skylinePass()->pipeline);
        pass.setBindGroup(0, *F.globals);
        pass.setBindGroup(1, *R.skylinePass()->group);
        // One triangle over the frame, kept to the cells the ground leaves open: every pixel it
        // shades is shaded as the whole triangle would shade it.
        const uint32_t w = pass.width(), h = pass.height();
        constexpr uint32_t C = renderer::SkyCells::kColumns, Rw = renderer::SkyCells::kRows;
        const std::vector<renderer::SkyCells::Rect> rects = renderer::SkyCells::rects(skyRuns(g));
        for (const renderer::SkyCells::Rect &r : rects) {
            // Rows count from the foot of the frame, pixels from its top; whole pixels about each edge.
            const uint32_t x0 = r.column0 * w / C, x1 = (r.column1 * w + C - 1) / C;
            const uint32_t y0 = h - (r.row1 * h + Rw - 1) / Rw, y1 = h - r.row0 * h / Rw;
            pass.setScissor(x0, y0, x1 - x0, y1 - y0);
            pass.draw(3);
        }
        if (!rects.empty()) pass.setScissor(0, 0, w, h);
    };
    auto drawSurface = [&](gpu::RenderPass &pass) {
        // The surface's runs near to far across the parts, each pipeline bound once a band.
        const gpu::RenderPipeline *current = nullptr;
        const renderer::Part *bound = nullptr;
        std::vector<renderer::Range> ranges;
        auto flush = [&] {
            if (!ranges.empty()) bound->mesh.draw(pass, ranges);
            for (const renderer::Range &r : ranges) batched += (r.end - r.start) / 3;
            ranges.clear();
            if (batch > 0 && batched >= batch) endBatch(pass);
        };
        for (const auto &[i, run] : surface) {
            const bool land = R.dusk() && i < R.firstRoadPart();
            const gpu::RenderPipeline *p = &R.surfacePipeline({run.kinds, land, run.shadowed, mapView, mapOthers});
            if (p != current || &R.parts()[i] != bound) flush();
            if (p != current) {
                pass.setPipeline(*p);
                pass.setBindGroup(0, *F.globals);
                pass.setBindGroup(1, *F.models, {renderer::Renderer::kWorldSlotOffset});
                current = p;
            }
            bound = &R.parts()[i];
            ranges.push_back(run.range);
            if (batch > 0 && batched + (run.range.end - run.range.start) / 3 >= batch) flush();
        }
        flush();
        endBatch(pass);
        batchesMarked = marks;
    };
    auto drawMaizeTops = [&](gpu::RenderPass &pass) {
        // Near-only tops (a CPU device's) only while the ground's full mesh shows; each face's
        // pipeline bound only when some of it is in view.
        for (const auto &face : R.maizeTop()->faces) {
            bool bound = false;
            for (const auto &part : face.parts) {
                std::vector<renderer::Range> ranges;
                for (const auto &run : renderer::visibleRuns(part.chunks, planes, nullptr, &detail)) ranges.push_back(run.range);
                if (ranges.empty()) continue;
                if (!bound) {
                    pass.setPipeline(*face.pipeline);
                    pass.setBindGroup(0, *F.globals);
                    pass.setBindGroup(1, *F.models, {renderer::Renderer::kWorldSlotOffset});
                    bound = true;
                }
                part.mesh.draw(pass, ranges);
            }
        }
    };
    auto drawGlows = [&](gpu::RenderPass &pass) {
        pass.setPipeline(*R.glowPass()->pipeline);
        pass.setBindGroup(0, *F.globals);
        const uint32_t n = R.dusk()->glowCount, *r = R.dusk()->ranges;
        R.glowPass()->draw(pass, 0, n);
        R.glowPass()->draw(pass, n + r[0], n + r[1]);
        R.glowPass()->draw(pass, n + r[2], n + r[3]);
    };
    auto vignette = [&](const PlannedPass &p) -> const gpu::RenderPipeline & {
        return p.pipelines.front() == FramePipeline::LandVignette ? *B.landVignette : *B.vignette;
    };

    // The composite's lens over a single-sampled depth of the frame's size: the gather only where
    // the depth test finds pixels that can blur, the rest without it.
    gpu::Texture *depth = R.targets().depth.get();
    renderer::LensGate gate;
    bool marked = false, gathersAfter = false;
    gpu::ColorAttachment compositeColor;
    auto drawOver = [&](gpu::RenderPass &into, const gpu::RenderPipeline &p, float near, float far) {
        into.setPipeline(p);
        into.setBindGroup(0, *F.globals);
        into.setBindGroup(1, *R.targets().lensGroup);
        into.setDepthRange(near, far);
        into.draw(3);
    };

    auto begin = [&](GpuPass kind) -> gpu::RenderPass {
        switch (kind) {
        case GpuPass::Shadow: return enc.beginRenderPass("rider shadow", {}, gpu::DepthAttachment {R.riderShadow(), 1.0f, true});
        case GpuPass::World: {
            gpu::ColorAttachment color;
            if (R.targets().msaa) {
                color.view = R.targets().msaa.get();
                color.resolve = sceneOrFrame;
                color.store = false;
            } else {
                color.view = sceneOrFrame;
                color.encoded = R.setup().drawsEncoded;
            }
            if (R.backdropColour())
                color.clear = std::array<float, 4> {float((*R.backdropColour())[0]), float((*R.backdropColour())[1]),
                                                    float((*R.backdropColour())[2]), float((*R.backdropColour())[3])};
            else if (transparent || R.lensPass())
                color.clear = std::array<float, 4>{0, 0, 0, 0};
            else
                color.clear = std::array<float, 4>{0, 0, 0, 1};
            // The lens reads the depth back, and the vignette's own pass tests the land's: only then is it stored.
            const bool keepDepth = R.lensPass() != nullptr || plan.draws(PlanStep::VignetteOver);
            return enc.beginRenderPass("world", {color}, gpu::DepthAttachment {R.targets().depth.get(), 0.0f, keepDepth});
        }
        case GpuPass::Vignette: {
            // The vignette blends, so over the sRGB view of what the encoded world pass drew; the
            // land's over the depth that pass stored, the sky having taken its own.
            std::optional<gpu::DepthAttachment> over;
            if (plan.at(PlanStep::VignetteOver).pipelines.front() == FramePipeline::LandVignette)
                over = gpu::DepthAttachment {R.targets().depth.get(), 0.0f, false, true};
            return enc.beginRenderPass("vignette", {gpu::ColorAttachment{sceneOrFrame, nullptr, std::nullopt, true}}, over);
        }
        case GpuPass::Smoothing: {
            gpu::ColorAttachment into {R.targets().smoothed.get(), nullptr, std::array<float, 4> {0, 0, 0, 1}, true};
            return enc.beginRenderPass("scene smoothing", {into}, std::nullopt);
        }
        case GpuPass::Composite: {
            compositeColor = gpu::ColorAttachment {&target, nullptr, std::array<float, 4> {0, 0, 0, transparent ? 0.0f : 1.0f}, true,
                                                   R.setup().drawsEncoded};
            if (plan.lensGated) gate = renderer::LensPass::gate(g.lens.x, g.lens.y, g.lens.z, float(depth->height()));
            if (plan.lensed) R.lensPass()->prepare(plan.lensGated ? &gate : nullptr);
            // Where the lens smooths the edges, the sharp lens is drawn over the edges it marks in
            // a depth of their own, and the gathers after it over the scene's.
            marked = plan.lensGated && !gate.everywhere && plan.binds(PlanStep::Composite, FramePipeline::LensMarks);
            std::optional<gpu::DepthAttachment> depthRead;
            if (marked) depthRead = gpu::DepthAttachment {R.targets().edges.get(), 0.0f, false, false};
            else if (plan.lensGated) depthRead = gpu::DepthAttachment{depth, 0.0f, false, true};
            return enc.beginRenderPass("composite", {compositeColor}, depthRead);
        }
        }
        VW_FAULT("a render pass the frame does not know");
    };

    // What each planned pass records into the open render pass.
    auto record = [&](const PlannedPass &p, std::optional<gpu::RenderPass> &open) {
        gpu::RenderPass &pass = *open;
        switch (p.step) {
        case PlanStep::RiderShadow: {
            std::vector<const renderer::RiderDraw *> first;
            if (!R.riders().empty()) first.push_back(&R.riders().front());
            R.drawSkin(pass, true, first);
            break;
        }
        case PlanStep::SkyCells:
            // In a batch of its own: the rasteriser threads fill its pixels while the vertex thread
            // sets up the riders and the land, which draw over it, instead of waiting for them.
            drawSky(pass, p);
            ++batched;
            endBatch(pass);
            break;
        case PlanStep::Riders:
            R.drawSkin(pass, false, riders);
            batched += uint32_t(riders.size()); // the riders, whatever their triangles, a batch of their own
            endBatch(pass);
            break;
        case PlanStep::Surface: drawSurface(pass); break;
        case PlanStep::MaizeTops: drawMaizeTops(pass); break;
        case PlanStep::Leaves:
            plants->draw(pass, planes, *F.globals, *F.models, renderer::Renderer::kWorldSlotOffset, &detail);
            break;
        case PlanStep::Trees:
            if (plants->trees->refill(planes, Vec3 {g.camera_pos.x, g.camera_pos.y, g.camera_pos.z}))
                plants->trees->draw(pass, *F.globals, *F.models, renderer::Renderer::kWorldSlotOffset, *plants->bindGroup);
            break;
        case PlanStep::Grass:
            plants->drawGrass(pass, planes, camera.eye, *F.globals, *F.models, renderer::Renderer::kWorldSlotOffset);
            break;
        case PlanStep::MaizeCards:
            plants->drawMaize(pass, planes, *F.globals, *F.models, renderer::Renderer::kWorldSlotOffset, &detail);
            break;
        case PlanStep::Sky:
            // A sky by vertex takes the vignette into its own pixels, worked out at its corners, be
            // the land's drawn over it afterwards or taken in the land's own fragments.
            if (p.pipelines.front() == FramePipeline::Skyline) drawSkyline(pass);
            else drawSky(pass, p);
            break;
        case PlanStep::Glows: drawGlows(pass); break;
        case PlanStep::Vignette:
        case PlanStep::VignetteOver: drawOnly(pass, vignette(p), B.vignetteVertices); break;
        case PlanStep::Opaque:
            // Over a picture that is the frame's, alpha one throughout; a vignette after it keeps that.
            drawOnly(pass, *B.opaque, 3);
            break;
        case PlanStep::SceneSmoothing:
            // A CPU device below full scale stretches the scene by its filtering alone (see
            // backdrop.glsl), or hands it to a host that stretches it; either way its edges are
            // smoothed first, at the scene's own size.
            pass.setPipeline(*B.sceneSmooth);
            pass.setBindGroup(0, *F.globals);
            pass.setBindGroup(1, *R.targets().sceneGroup);
            pass.draw(3);
            break;
        case PlanStep::Composite:
            if (plan.lensGated) {
                if (gate.everywhere) {
                    drawOver(pass, *R.lensPass()->gatherFar, 1.0f, 1.0f); // every stored depth is at most 1
                } else if (marked) {
                    drawOver(pass, *R.lensPass()->sharpMarks, 0.0f, 1.0f); // marks at 1, the rest at 0
                    drawOver(pass, *R.lensPass()->sharp, 0.5f, 0.5f);
                    gathersAfter = gate.near || gate.far;
                } else {
                    drawOver(pass, *R.lensPass()->sharp, 0.0f, 0.0f);
                    if (gate.near) drawOver(pass, *R.lensPass()->gatherNear, *gate.near, *gate.near);
                    if (gate.far) drawOver(pass, *R.lensPass()->gatherFar, *gate.far, *gate.far);
                }
            } else {
                const FramePipeline chosen = p.pipelines.front();
                pass.setPipeline(chosen == FramePipeline::Lens               ? *R.lensPass()->pipeline
                                 : chosen == FramePipeline::CompositeStretch ? *B.compositeStretch
                                 : chosen == FramePipeline::CompositeClear   ? *B.compositeClear
                                                                             : *B.composite);
                pass.setBindGroup(0, *F.globals);
                const bool smoothed = plan.draws(PlanStep::SceneSmoothing);
                pass.setBindGroup(1, plan.lensed ? *R.targets().lensGroup : smoothed ? *R.targets().smoothedGroup
                                                                                     : *R.targets().sceneGroup);
                pass.draw(3);
            }
            if (gathersAfter) {
                // The gathers test the scene's depth: a pass of their own, which the group goes on into.
                open->end();
                open.reset();
                gpu::ColorAttachment over = compositeColor;
                over.clear = std::nullopt;
                open.emplace(enc.beginRenderPass("composite gathers", {over}, gpu::DepthAttachment{depth, 0.0f, false, true}));
                if (gate.near) drawOver(*open, *R.lensPass()->gatherNear, *gate.near, *gate.near);
                if (gate.far) drawOver(*open, *R.lensPass()->gatherFar, *gate.far, *gate.far);
            }
            break;
        }
    };

    // Walk the plan: a render pass begins with the first of its passes and ends after the last,
    // each pass opening its time group as it starts.
    std::optional<gpu::RenderPass> open;
    GpuPass openKind = GpuPass::Shadow;
    auto close = [&] {
        if (!open) return;
        stamp(*open);
        open->end();
        open.reset();
    };
    for (const PlannedPass &p : plan.passes) {
        if (!p.drawn) continue;
        if (!open || openKind != p.pass) {
            close();
            open.emplace(begin(p.pass));
            openKind = p.pass;
        }
        if (p.timed) stamp(*open, *p.timed);
        record(p, open);
    }
    close();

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
