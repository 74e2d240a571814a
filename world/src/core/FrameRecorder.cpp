#include "core/FrameRecorder.h"

#include <algorithm>

#include "core/PassDeclaration.h"
#include "core/PassTimer.h"
#include "core/base/Fault.h"
#include "gpu/BindGroup.h"
#include "gpu/CommandEncoder.h"
#include "gpu/QuerySet.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Texture.h"
#include "render/BatchedDraw.h"

namespace vw {
namespace {

using renderer::FrameBindings;
using renderer::Renderer;

// The composite's lens over a single-sampled depth of the frame's size: the gather only where the
// depth test finds pixels that can blur, the rest without it.
struct LensDraw {
    renderer::LensGate gate;
    bool marked = false, gathersAfter = false;
    gpu::ColorAttachment color;
};

// One frame's recording: the inputs, the open render pass and what its passes share.
struct Recording {
    const FrameInputs &in;
    gpu::CommandEncoder &enc;
    std::optional<gpu::RenderPass> open;
    renderer::PassBatches batches;
    LensDraw lens;
    gpu::PassOrder order;

    gpu::RenderPass &pass() { return *open; }
    gpu::RenderPass begin(GpuPass kind);
};

void drawOnly(gpu::RenderPass &pass, const gpu::RenderPipeline &p, const gpu::BindGroup &globals, uint32_t vertices) {
    pass.setPipeline(p);
    pass.setBindGroup(0, globals);
    pass.draw(vertices);
}

void drawSky(gpu::RenderPass &pass, const renderer::BackdropPipelines &B, const gpu::BindGroup &globals, bool vignetted,
             const std::vector<renderer::SkyCells::Run> &cells) {
    pass.setPipeline(vignetted ? *B.skyVignetted : *B.sky);
    pass.setBindGroup(0, globals);
    if (B.skyVertices == renderer::SkyCells::kVertices)
        for (const renderer::SkyCells::Run &run : cells) pass.draw(run.vertexCount, 1, run.firstVertex);
    else
        pass.draw(B.skyVertices);
    if (B.sun) {
        pass.setPipeline(vignetted ? *B.sunVignetted : *B.sun);
        pass.draw(6);
    }
}

void drawSky(Recording &r, const PlannedPass &p) {
    drawSky(r.pass(), r.in.backdrop, *r.in.bindings.globals, p.pipelines.front() == pipeline("sky vignetted"), r.in.skyRuns);
}

// Where the skyline draws in a scene of w × h pixels: the rectangles of the cells the ground leaves
// open, each from the row where its land's ceiling begins (`split`) to its foot; above the split,
// with the columns by day, the plain sky.
struct SkylinePart {
    uint32_t x0, y0, x1, y1, split;
};

std::vector<SkylinePart> skylineParts(const renderer::SkylinePass &skyline, const FrameInputs &in, uint32_t w, uint32_t h) {
    constexpr uint32_t C = renderer::SkyCells::kColumns, Rw = renderer::SkyCells::kRows;
    const std::vector<renderer::SkyCells::Rect> rects = renderer::SkyCells::rects(in.skyRuns);
    // Where the plain sky draws the rows above the land's ceiling (and a pixel's own margin, its
    // sky_px), which the skyline would leave as they are, at a fraction of the cost.
    const Mat4 &inv = in.globals.inv_view_proj;
    const Vec3 eye {in.globals.camera_pos.x, in.globals.camera_pos.y, in.globals.camera_pos.z};
    std::vector<SkylinePart> parts;
    for (const renderer::SkyCells::Rect &r : rects) {
        // Rows count from the foot of the frame, pixels from its top; whole pixels about each edge.
        const uint32_t x0 = r.column0 * w / C, x1 = (r.column1 * w + C - 1) / C;
        const uint32_t y0 = h - (r.row1 * h + Rw - 1) / Rw, y1 = h - r.row0 * h / Rw;
        uint32_t split = y0;
        if (skyline.above) {
            const renderer::SkylineColumns::View seen = renderer::SkylineColumns::azimuthsOf(inv, eye, w, h, x0, x1, y0, y1);
            const float ceiling = skyline.ceilingOver(seen) + 2 * skyline.view.pixel;
            split = renderer::SkylineColumns::firstRowUnder(inv, eye, w, h, x0, x1, y0, y1, ceiling);
        }
        parts.push_back({x0, y0, x1, y1, split});
    }
    return parts;
}

void drawSkyline(gpu::RenderPass &pass, const renderer::SkylinePass &skyline, const FrameInputs &in) {
    // One triangle over the frame, kept to the cells the ground leaves open: every pixel it shades
    // is shaded as the whole triangle would shade it.
    const uint32_t w = pass.width(), h = pass.height();
    const std::vector<SkylinePart> parts = skylineParts(skyline, in, w, h);
    using Part = SkylinePart;
    if (skyline.above) {
        pass.setPipeline(*skyline.above);
        pass.setBindGroup(0, *in.bindings.globals);
        for (const Part &p : parts)
            if (p.split > p.y0) {
                pass.setScissor(p.x0, p.y0, p.x1 - p.x0, p.split - p.y0);
                pass.draw(3);
            }
    }
    pass.setPipeline(*skyline.pipeline);
    pass.setBindGroup(0, *in.bindings.globals);
    pass.setBindGroup(1, *skyline.group);
    for (const Part &p : parts)
        if (p.split < p.y1) {
            pass.setScissor(p.x0, p.split, p.x1 - p.x0, p.y1 - p.split);
            pass.draw(3);
        }
    if (!parts.empty()) pass.setScissor(0, 0, w, h);
}

// The skyline's lit faces at a fraction of the scene's size, under the parts the skyline draws,
// with a texel to spare about each for the sky's pixels to blend from; the older sighting's rows
// only while it fades.
void drawSkylineFaces(gpu::RenderPass &pass, const renderer::SkylinePass &skyline, const FrameInputs &in) {
    const uint32_t w = in.sceneOrFrame.width(), h = in.sceneOrFrame.height();
    const uint32_t fw = pass.width(), rows = skyline.faceRows(), s = skyline.faceStep;
    pass.setPipeline(*skyline.facesPipeline);
    pass.setBindGroup(0, *in.bindings.globals);
    pass.setBindGroup(1, *skyline.columnsGroup);
    for (const uint32_t top : {0u, rows}) {
        if (top > 0 && !skyline.fading()) break;
        for (const SkylinePart &p : skylineParts(skyline, in, w, h)) {
            if (p.split >= p.y1) continue;
            const uint32_t x0 = p.x0 / s > 0 ? p.x0 / s - 1 : 0, x1 = std::min((p.x1 + s - 1) / s + 1, fw);
            const uint32_t y0 = p.split / s > 0 ? p.split / s - 1 : 0, y1 = std::min((p.y1 + s - 1) / s + 1, rows);
            if (x1 <= x0 || y1 <= y0) continue;
            pass.setScissor(x0, top + y0, x1 - x0, y1 - y0);
            pass.draw(3);
        }
    }
}

// The surface's runs near to far across the parts, each pipeline bound once a band.
void drawSurface(gpu::RenderPass &pass, const std::vector<FrameInputs::SurfaceRun> &surface, const FrameBindings &F,
                 renderer::PassBatches &batches) {
    const gpu::RenderPipeline *current = nullptr;
    renderer::BatchedDraw draw(pass, batches, batches.size());
    for (const FrameInputs::SurfaceRun &run : surface) {
        if (run.pipeline != current) {
            draw.flush();
            pass.setPipeline(*run.pipeline);
            pass.setBindGroup(0, *F.globals);
            pass.setBindGroup(1, *F.models, {Renderer::kWorldSlotOffset});
            current = run.pipeline;
        }
        draw.add(run.part->mesh, run.range);
    }
    draw.flush();
    batches.end(pass);
}

// Near-only tops (a CPU device's) only while the ground's full mesh shows; each face's pipeline
// bound only when some of it is in view.
void drawMaizeTops(gpu::RenderPass &pass, const renderer::MaizeTopPass &tops, const renderer::Planes &planes,
                   const renderer::DetailSwitch &detail, const FrameBindings &F) {
    for (const auto &face : tops.faces) {
        bool bound = false;
        for (const auto &part : face.parts) {
            std::vector<renderer::Range> ranges;
            for (const auto &run : renderer::visibleRuns(part.chunks, planes, nullptr, &detail)) ranges.push_back(run.range);
            if (ranges.empty()) continue;
            if (!bound) {
                pass.setPipeline(*face.pipeline);
                pass.setBindGroup(0, *F.globals);
                pass.setBindGroup(1, *F.models, {Renderer::kWorldSlotOffset});
                bound = true;
            }
            part.mesh.draw(pass, ranges);
        }
    }
}

void drawGlows(gpu::RenderPass &pass, const renderer::GlowPass &glows, const renderer::DuskPass &dusk, const gpu::BindGroup &globals) {
    pass.setPipeline(*glows.pipeline);
    pass.setBindGroup(0, globals);
    const uint32_t n = dusk.glowCount, *r = dusk.ranges;
    glows.draw(pass, 0, n);
    glows.draw(pass, n + r[0], n + r[1]);
    glows.draw(pass, n + r[2], n + r[3]);
}

void drawVignette(Recording &r, const PlannedPass &p) {
    const renderer::BackdropPipelines &B = r.in.backdrop;
    drawOnly(r.pass(), p.pipelines.front() == pipeline("land vignette") ? *B.landVignette : *B.vignette, *r.in.bindings.globals,
             B.vignetteVertices);
}

void drawOver(gpu::RenderPass &into, const gpu::RenderPipeline &p, const FrameInputs &in, float near, float far) {
    into.setPipeline(p);
    into.setBindGroup(0, *in.bindings.globals);
    into.setBindGroup(1, *in.targets.lensGroup);
    into.setDepthRange(near, far);
    into.draw(3);
}

void drawComposite(Recording &r, const PlannedPass &p, const renderer::LensPass *lensPass) {
    const FrameInputs &in = r.in;
    const FramePlan &plan = in.plan;
    LensDraw &lens = r.lens;
    gpu::RenderPass &pass = r.pass();
    if (plan.lensGated) {
        const renderer::LensPass &L = *lensPass;
        if (lens.gate.everywhere) {
            drawOver(pass, *L.gatherFar, in, 1.0f, 1.0f); // every stored depth is at most 1
        } else if (lens.marked) {
            drawOver(pass, *L.sharpMarks, in, 0.0f, 1.0f); // marks at 1, the rest at 0
            drawOver(pass, *L.sharp, in, 0.5f, 0.5f);
            lens.gathersAfter = lens.gate.near || lens.gate.far;
        } else {
            drawOver(pass, *L.sharp, in, 0.0f, 0.0f);
            if (lens.gate.near) drawOver(pass, *L.gatherNear, in, *lens.gate.near, *lens.gate.near);
            if (lens.gate.far) drawOver(pass, *L.gatherFar, in, *lens.gate.far, *lens.gate.far);
        }
    } else {
        const renderer::BackdropPipelines &B = in.backdrop;
        const FramePipeline chosen = p.pipelines.front();
        pass.setPipeline(chosen == pipeline("lens")                ? *lensPass->pipeline
                         : chosen == pipeline("composite stretch") ? *B.compositeStretch
                         : chosen == pipeline("composite clear")   ? *B.compositeClear
                                                                   : *B.composite);
        pass.setBindGroup(0, *in.bindings.globals);
        const bool smoothed = plan.draws(planStep("scene smoothing"));
        pass.setBindGroup(1, plan.lensed ? *in.targets.lensGroup : smoothed ? *in.targets.smoothedGroup
                                                                            : *in.targets.sceneGroup);
        pass.draw(3);
    }
    if (lens.gathersAfter) {
        // The gathers test the scene's depth: a pass of their own, which the group goes on into.
        r.open->end();
        r.open.reset();
        gpu::ColorAttachment over = lens.color;
        over.clear = std::nullopt;
        r.open.emplace(r.enc.beginRenderPass("composite gathers", {over}, gpu::DepthAttachment {in.targets.depth.get(), 0.0f, false, true}));
        if (lens.gate.near) drawOver(*r.open, *lensPass->gatherNear, in, *lens.gate.near, *lens.gate.near);
        if (lens.gate.far) drawOver(*r.open, *lensPass->gatherFar, in, *lens.gate.far, *lens.gate.far);
    }
}

// How each declared render pass begins, found by its name, which is also its label.
using Begin = gpu::RenderPass (*)(Recording &, const char *label);
struct Begun {
    std::string_view name;
    Begin begin;
};

constexpr Begun kBegins[] = {
    {"skyline columns",
     [](Recording &r, const char *label) {
         return r.enc.beginRenderPass(label, {gpu::ColorAttachment {r.in.input<const renderer::SkylinePass, planStep("skyline columns")>()->columns.get(), nullptr, std::nullopt, true}},
                                      std::nullopt, r.order);
     }},
    {"skyline faces",
     [](Recording &r, const char *label) {
         // Cleared, so that no texel the sky may blend from holds what the memory held before.
         return r.enc.beginRenderPass(label, {gpu::ColorAttachment {r.in.input<const renderer::SkylinePass, planStep("skyline faces")>()->faces.get(), nullptr, std::array<float, 4> {0, 0, 0, 0}, true}},
                                      std::nullopt, r.order);
     }},
    {"rider shadow",
     [](Recording &r, const char *label) {
         return r.enc.beginRenderPass(label, {}, gpu::DepthAttachment {r.in.riderShadow, 1.0f, true}, r.order);
     }},
    {"world",
     [](Recording &r, const char *label) {
         const FrameInputs &in = r.in;
         const bool lensed = in.input<const renderer::LensPass, planStep("composite")>() != nullptr;
         gpu::ColorAttachment color;
         if (in.targets.msaa) {
             color.view = in.targets.msaa.get();
             color.resolve = &in.sceneOrFrame;
             color.store = false;
         } else {
             color.view = &in.sceneOrFrame;
             color.encoded = in.drawsEncoded;
         }
         if (in.backdropColour)
             color.clear = std::array<float, 4> {float((*in.backdropColour)[0]), float((*in.backdropColour)[1]),
                                                 float((*in.backdropColour)[2]), float((*in.backdropColour)[3])};
         else if (in.clearBackdrop || lensed)
             color.clear = std::array<float, 4> {0, 0, 0, 0};
         else
             color.clear = std::array<float, 4> {0, 0, 0, 1};
         // The lens reads the depth back, and the vignette's own pass tests the land's: only then is it stored.
         const bool keepDepth = lensed || in.plan.draws(planStep("vignette over"));
         return r.enc.beginRenderPass(label, {color}, gpu::DepthAttachment {in.targets.depth.get(), 0.0f, keepDepth}, r.order);
     }},
    {"vignette",
     [](Recording &r, const char *label) {
         // The vignette blends, so over the sRGB view of what the encoded world pass drew; the
         // land's over the depth that pass stored, the sky having taken its own.
         std::optional<gpu::DepthAttachment> over;
         if (r.in.plan.at(planStep("vignette over")).pipelines.front() == pipeline("land vignette"))
             over = gpu::DepthAttachment {r.in.targets.depth.get(), 0.0f, false, true};
         return r.enc.beginRenderPass(label, {gpu::ColorAttachment {&r.in.sceneOrFrame, nullptr, std::nullopt, true}}, over, r.order);
     }},
    {"scene smoothing",
     [](Recording &r, const char *label) {
         gpu::ColorAttachment into {r.in.targets.smoothed.get(), nullptr, std::array<float, 4> {0, 0, 0, 1}, true};
         std::optional<gpu::DepthAttachment> marks;
         if (r.in.plan.binds(planStep("scene smoothing"), pipeline("scene smooth marks")))
             marks = gpu::DepthAttachment {r.in.targets.smoothMarks.get(), 0.0f, false};
         return r.enc.beginRenderPass(label, {into}, marks, r.order);
     }},
    {"composite",
     [](Recording &r, const char *label) {
         const FrameInputs &in = r.in;
         const FramePlan &plan = in.plan;
         LensDraw &lens = r.lens;
         gpu::Texture *depth = in.targets.depth.get();
         lens.color = gpu::ColorAttachment {&in.frame, nullptr, std::array<float, 4> {0, 0, 0, in.clearBackdrop ? 0.0f : 1.0f}, true,
                                            in.drawsEncoded};
         const renderer::Globals &g = in.globals;
         if (plan.lensGated) lens.gate = renderer::LensPass::gate(g.lens.x, g.lens.y, g.lens.z, float(depth->height()));
         if (plan.lensed) in.input<const renderer::LensPass, planStep("composite")>()->prepare(plan.lensGated ? &lens.gate : nullptr);
         // Where the lens smooths the edges, the sharp lens is drawn over the edges it marks in a
         // depth of their own, and the gathers after it over the scene's.
         lens.marked = plan.lensGated && !lens.gate.everywhere && plan.binds(planStep("composite"), pipeline("lens marks"));
         std::optional<gpu::DepthAttachment> depthRead;
         if (lens.marked) depthRead = gpu::DepthAttachment {in.targets.edges.get(), 0.0f, false, false};
         else if (plan.lensGated) depthRead = gpu::DepthAttachment {depth, 0.0f, false, true};
         return r.enc.beginRenderPass(label, {lens.color}, depthRead, r.order);
     }},
};

// Every declared render pass has one way to begin, and every way a declared render pass.
constexpr bool beginsEachRenderPassOnce() {
    for (std::string_view name : passes::kRenderPasses) {
        size_t n = 0;
        for (const Begun &b : kBegins) n += b.name == name;
        if (n != 1) return false;
    }
    for (const Begun &b : kBegins)
        if (passes::findRenderPass(b.name) == passes::kRenderPassCount) return false;
    return true;
}
static_assert(beginsEachRenderPassOnce(), "each declared render pass has a beginning of its name, and each beginning a declaration");

constexpr std::array<Begin, passes::kRenderPassCount> beginsByPasses() {
    std::array<Begin, passes::kRenderPassCount> out {};
    for (const Begun &b : kBegins) out[passes::findRenderPass(b.name)] = b.begin;
    return out;
}
constexpr std::array<Begin, passes::kRenderPassCount> kBeginByPasses = beginsByPasses();

// The labels are the declared names, string literals and so ended by a null.
gpu::RenderPass Recording::begin(GpuPass kind) { return kBeginByPasses[kind.index](*this, FramePlan::label(kind).data()); }

// What each declared pass records into the open render pass, found by the pass's name.
using Record = void (*)(Recording &, const PlannedPass &);

// A recording that reads what its pass's declaration reads, handed to it as `Object` (none where
// the renderer holds none).
struct Reading {
    Record record;
    const void *type; // passes::typeOf the object
};
template <class Object, auto Draw> void withOwn(Recording &r, const PlannedPass &p) {
    Draw(r, p, static_cast<Object *>(r.in.own[p.step.index]));
}
template <class Object, auto Draw> inline constexpr Reading reading {&withOwn<Object, Draw>, passes::typeOf<Object>()};

struct Recorded {
    std::string_view name;
    Record record;
    const void *type = nullptr; // what it reads of its own; none: nothing

    constexpr Recorded(std::string_view name, Record record) : name(name), record(record) {}
    constexpr Recorded(std::string_view name, Reading reading) : name(name), record(reading.record), type(reading.type) {}
};

constexpr Recorded kRecordings[] = {
    {"skyline columns", reading<const renderer::SkylinePass, [](Recording &r, const PlannedPass &, const renderer::SkylinePass *skyline) {
         // As many columns as the view needs, and the older sighting's row only while it fades.
         const renderer::SkylinePass &sky = *skyline;
         gpu::RenderPass &pass = r.pass();
         pass.setPipeline(*sky.columnsPipeline);
         pass.setBindGroup(0, *r.in.bindings.globals);
         pass.setBindGroup(1, *sky.columnsGroup);
         using Columns = renderer::SkylineColumns;
         const uint32_t columns = uint32_t(sky.view.columns), rows = Columns::blockRows(columns);
         for (uint32_t row = 0; row < (sky.fading() ? Columns::kRows : 1); ++row) {
             pass.setScissor(0, row * Columns::kBlockRows, std::min(columns, Columns::kAcross), rows);
             pass.draw(3);
         }
     }>},
    {"skyline faces", reading<const renderer::SkylinePass, [](Recording &r, const PlannedPass &, const renderer::SkylinePass *skyline) {
         drawSkylineFaces(r.pass(), *skyline, r.in);
     }>},
    {"rider shadow", reading<renderer::RiderPass, [](Recording &r, const PlannedPass &, renderer::RiderPass *riders) {
         std::vector<const renderer::RiderDraw *> first;
         if (r.in.shadowRider) first.push_back(r.in.shadowRider);
         riders->draw(r.pass(), true, first, r.in.bindings, r.in.clearBackdrop, r.in.renderScale);
     }>},
    {"sky cells", [](Recording &r, const PlannedPass &p) {
         // In a batch of its own: the rasteriser threads fill its pixels while the vertex thread
         // sets up the riders and the land, which draw over it, instead of waiting for them.
         drawSky(r, p);
         r.batches.drawn(1);
         r.batches.end(r.pass());
     }},
    {"riders", reading<renderer::RiderPass, [](Recording &r, const PlannedPass &, renderer::RiderPass *riders) {
         riders->draw(r.pass(), false, r.in.riders, r.in.bindings, r.in.clearBackdrop, r.in.renderScale);
         r.batches.drawn(uint32_t(r.in.riders.size())); // the riders, whatever their triangles, a batch of their own
         r.batches.end(r.pass());
     }>},
    {"surface", [](Recording &r, const PlannedPass &) { drawSurface(r.pass(), r.in.surface, r.in.bindings, r.batches); }},
    {"maize tops", reading<const renderer::MaizeTopPass, [](Recording &r, const PlannedPass &, const renderer::MaizeTopPass *tops) {
         drawMaizeTops(r.pass(), *tops, r.in.planes, r.in.detail, r.in.bindings);
     }>},
    {"leaves", reading<leaves::LeafPass, [](Recording &r, const PlannedPass &, leaves::LeafPass *plants) {
         const FrameBindings &F = r.in.bindings;
         // The cards' batches are larger than the surface's, 12,000 triangles: the village's near
         // hedges, many fragments a card in few tiles, drew a millisecond slower a frame split at
         // 5,000 and no slower at 12,000, which still keep the 25,000 of the far hedges along an
         // open road from making one scene.
         plants->draw(r.pass(), r.in.planes, *F.globals, *F.models, Renderer::kWorldSlotOffset, &r.in.detail, &r.batches,
                      r.batches.size() * 3 / 2);
     }>},
    {"trees", reading<leaves::LeafPass, [](Recording &r, const PlannedPass &, leaves::LeafPass *plants) {
         const FrameBindings &F = r.in.bindings;
         const renderer::Globals &g = r.in.globals;
         if (plants->trees->refill(r.in.planes, Vec3 {g.camera_pos.x, g.camera_pos.y, g.camera_pos.z}))
             plants->trees->draw(r.pass(), *F.globals, *F.models, Renderer::kWorldSlotOffset, *plants->bindGroup);
     }>},
    {"grass", reading<leaves::LeafPass, [](Recording &r, const PlannedPass &, leaves::LeafPass *plants) {
         const FrameBindings &F = r.in.bindings;
         plants->drawGrass(r.pass(), r.in.planes, r.in.eye, *F.globals, *F.models, Renderer::kWorldSlotOffset);
     }>},
    {"maize cards", reading<leaves::LeafPass, [](Recording &r, const PlannedPass &, leaves::LeafPass *plants) {
         const FrameBindings &F = r.in.bindings;
         plants->drawMaize(r.pass(), r.in.planes, *F.globals, *F.models, Renderer::kWorldSlotOffset, &r.in.detail);
     }>},
    {"sky", reading<const renderer::SkylinePass, [](Recording &r, const PlannedPass &p, const renderer::SkylinePass *skyline) {
         // A sky by vertex takes the vignette into its own pixels, worked out at its corners, be
         // the land's drawn over it afterwards or taken in the land's own fragments.
         if (p.pipelines.front() == pipeline("skyline")) drawSkyline(r.pass(), *skyline, r.in);
         else drawSky(r, p);
     }>},
    {"glows", reading<const renderer::GlowPass, [](Recording &r, const PlannedPass &, const renderer::GlowPass *glows) {
         drawGlows(r.pass(), *glows, *r.in.dusk, *r.in.bindings.globals);
     }>},
    {"vignette", drawVignette},
    {"opaque", [](Recording &r, const PlannedPass &) {
         // Over a picture that is the frame's, alpha one throughout; a vignette after it keeps that.
         drawOnly(r.pass(), *r.in.backdrop.opaque, *r.in.bindings.globals, 3);
     }},
    {"vignette over", drawVignette},
    {"scene smoothing", [](Recording &r, const PlannedPass &p) {
         // A CPU device below full scale stretches the scene by its filtering alone (see
         // backdrop.glsl), or hands it to a host that stretches it; either way its edges are
         // smoothed first, at the scene's own size: where it marks them, the texels as they are
         // with the marks at 1 and the rest at 0, then the smoothing at 0.5 over the marks alone.
         const bool marked = p.pipelines.front() == pipeline("scene smooth marks");
         gpu::RenderPass &pass = r.pass();
         if (marked) {
             pass.setPipeline(*r.in.backdrop.sceneSmoothMarks);
             pass.setBindGroup(0, *r.in.bindings.globals);
             pass.setBindGroup(1, *r.in.targets.sceneGroup);
             pass.setDepthRange(0.0f, 1.0f);
             pass.draw(3);
         }
         pass.setPipeline(*r.in.backdrop.sceneSmooth);
         pass.setBindGroup(0, *r.in.bindings.globals);
         pass.setBindGroup(1, *r.in.targets.sceneGroup);
         if (marked) pass.setDepthRange(0.5f, 0.5f);
         pass.draw(3);
     }},
    {"composite", reading<const renderer::LensPass, drawComposite>},
};

// Every declared pass has one recording, and every recording a declared pass.
constexpr bool recordsEachDeclaredPassOnce() {
    for (const passes::PassDeclaration &d : passes::kDeclarations) {
        size_t n = 0;
        for (const Recorded &r : kRecordings) n += r.name == d.name;
        if (n != 1) return false;
    }
    for (const Recorded &r : kRecordings)
        if (passes::find(r.name) == passes::kCount) return false;
    return true;
}
static_assert(recordsEachDeclaredPassOnce(), "each declared pass has a recording of its name, and each recording a declaration");

// Each recording reads what its pass's declaration reads, as the type the declaration gives it.
constexpr bool readsWhatEachPassDeclares() {
    for (const Recorded &r : kRecordings)
        if (passes::kDeclarations[passes::find(r.name)].input.type != r.type) return false;
    return true;
}
static_assert(readsWhatEachPassDeclares(), "each recording reads the object its declaration names, of that type");

// The recordings by step.
constexpr std::array<Record, passes::kCount> recordsBySteps() {
    std::array<Record, passes::kCount> out {};
    for (const Recorded &r : kRecordings) out[passes::find(r.name)] = r.record;
    return out;
}
constexpr std::array<Record, passes::kCount> kRecordBySteps = recordsBySteps();

} // namespace

std::array<void *, passes::kCount> FrameInputs::taken(renderer::Renderer &R) {
    std::array<void *, passes::kCount> own {};
    for (size_t i = 0; i < passes::kCount; ++i)
        if (passes::kDeclarations[i].input.take) own[i] = passes::kDeclarations[i].input.take(R);
    return own;
}

std::vector<std::string_view> FrameRecorder::recordedPasses() {
    std::vector<std::string_view> names;
    for (const Recorded &r : kRecordings) names.push_back(r.name);
    return names;
}

std::vector<std::string_view> FrameRecorder::begunRenderPasses() {
    std::vector<std::string_view> names;
    for (const Begun &b : kBegins) names.push_back(b.name);
    return names;
}

uint32_t FrameRecorder::record(gpu::CommandEncoder &encoder, const FrameInputs &inputs) {
    const gpu::PassOrder order = inputs.declaredOrder ? gpu::PassOrder::Declared : gpu::PassOrder::OwnBarriers;
    Recording r {inputs, encoder, std::nullopt, renderer::PassBatches {inputs.batch, inputs.batchMarks, inputs.mostBatches}, {}, order};
    // Render passes in the declared order wait only where the plan says they must.
    const std::vector<bool> waits = inputs.declaredOrder ? inputs.plan.waitsBefore() : std::vector<bool> {};
    size_t begun = 0;
    // Each stamp ends the open time group and opens the next.
    auto stamp = [&](gpu::RenderPass &pass, std::optional<FramePass> group = std::nullopt) {
        if (inputs.timer) inputs.timer->stamp(pass, group);
    };
    // A render pass begins with the first of its passes and ends after the last, each pass opening
    // its time group as it starts.
    GpuPass openKind {};
    auto close = [&] {
        if (!r.open) return;
        stamp(*r.open);
        r.open->end();
        r.open.reset();
    };
    for (const PlannedPass &p : inputs.plan.passes) {
        if (!p.drawn) continue;
        if (!r.open || openKind != p.pass) {
            close();
            if (inputs.declaredOrder && waits[begun]) encoder.memoryBarrier();
            ++begun;
            r.open.emplace(r.begin(p.pass));
            openKind = p.pass;
        }
        if (p.timed) stamp(*r.open, *p.timed);
        kRecordBySteps[p.step.index](r, p);
    }
    close();
    return r.batches.marked();
}

} // namespace vw
