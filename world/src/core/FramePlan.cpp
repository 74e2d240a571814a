#include "core/FramePlan.h"

#include <algorithm>

#include "core/base/Fault.h"

namespace vw {
namespace {

using T = FrameTarget;
using P = FramePipeline;

// What the declarations below read of the options, worked out once.
struct Facts {
    const FrameOptions &o;
    bool handedOver, sceneless, backdropSky, vignetteInFragments, vignettePass, skyFirst, stretched, smoothed, lensed, gated;
    T colour; // what the world pass draws into

    explicit Facts(const FrameOptions &options) : o(options) {
        handedOver = FramePlan::handsOver(o);
        // A handed-over scene is the frame's picture: it takes the vignette the composite would add.
        sceneless = !o.scene || handedOver;
        backdropSky = !o.backdropColour && !o.clearBackdrop;
        vignetteInFragments = o.vignettedFragments && !o.scene && backdropSky;
        // An encoded world pass leaves the blending vignette to a pass of its own.
        vignettePass = sceneless && o.drawsEncoded && !vignetteInFragments && backdropSky;
        // The sky's grid goes first, where it need not test the depth; a sky over the whole frame
        // last, where the land's depth leaves out what it covers.
        skyFirst = !o.skyline && o.skyGrid && backdropSky;
        stretched = o.scene && o.stretch && !o.clearBackdrop && o.renderScale < 1;
        smoothed = stretched && o.smoothBeforeStretch;
        lensed = o.lens && !o.clearBackdrop && !stretched;
        gated = lensed && o.lensSharp && o.fullSizeDepth;
        colour = o.scene ? T::Scene : T::Frame;
    }
    std::vector<T> worldWrites(bool depth) const {
        std::vector<T> w;
        if (o.msaa) w.push_back(T::Msaa);
        w.push_back(colour);
        if (depth) w.push_back(T::Depth);
        return w;
    }
    std::vector<T> shadowRead() const { return o.shadow ? std::vector<T>{T::RiderShadow} : std::vector<T>{}; }
    std::vector<P> sky() const {
        if (sceneless && o.skyGrid) return {P::SkyVignetted, P::SunVignetted};
        if (o.skyGrid) return {P::Sky, P::Sun};
        return {P::Sky};
    }
};

// The time group a pass opens: one of its own, named; one another pass opens (joins, listed where
// that pass is); or none (an empty name), counting to the group open before it.
struct Timing {
    std::string_view group;
    bool joins = false;
};
constexpr Timing opens(std::string_view group) { return {group, false}; }
constexpr Timing joins(std::string_view group) { return {group, true}; }
constexpr Timing untimed {};

struct Declaration {
    PlanStep step;
    std::string_view name;
    GpuPass pass;
    Timing timing;
    void (*plan)(const Facts &, PlannedPass &);
};

// Every pass a frame may draw, in drawing order: its name, render pass and time group, and what
// decides whether it is drawn, what it reads and writes and what it binds.
constexpr Declaration kDeclarations[] = {
    {PlanStep::RiderShadow, "rider shadow", GpuPass::Shadow, opens("shadow"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.shadow;
         p.writes = {T::RiderShadow};
         p.pipelines = {P::RiderSkin};
     }},
    {PlanStep::SkyCells, "sky cells", GpuPass::World, joins("sky"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.skyFirst;
         p.writes = f.worldWrites(false);
         p.pipelines = f.sky();
     }},
    {PlanStep::Riders, "riders", GpuPass::World, opens("riders"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.riders;
         p.reads = f.shadowRead();
         p.writes = f.worldWrites(true);
         p.pipelines = {P::RiderSkin};
     }},
    {PlanStep::Surface, "surface", GpuPass::World, opens("surface"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = true;
         p.reads = f.shadowRead();
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Surface};
     }},
    {PlanStep::MaizeTops, "maize tops", GpuPass::World, opens("maize tops"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.maizeTops;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::MaizeTop};
     }},
    {PlanStep::Leaves, "leaves", GpuPass::World, opens("leaves"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Leaves};
     }},
    {PlanStep::Trees, "trees", GpuPass::World, opens("trees"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.trees;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Trees};
     }},
    {PlanStep::Grass, "grass", GpuPass::World, opens("grass"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.grass;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Grass};
     }},
    {PlanStep::MaizeCards, "maize cards", GpuPass::World, opens("maize cards"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.maizeCards;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::MaizeCards};
     }},
    {PlanStep::Sky, "sky", GpuPass::World, opens("sky"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && !f.skyFirst;
         p.reads = {T::Depth};
         p.writes = f.worldWrites(false);
         p.pipelines = f.o.skyline ? std::vector<P>{P::Skyline} : f.sky();
     }},
    {PlanStep::Glows, "glows", GpuPass::World, opens("glows"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && f.o.glows;
         p.reads = {T::Depth};
         p.writes = f.worldWrites(false);
         p.pipelines = {P::Glow};
     }},
    {PlanStep::Vignette, "vignette", GpuPass::World, opens("vignette"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && f.sceneless && !f.vignettePass && !f.vignetteInFragments;
         // A sky by vertex took the vignette at its corners: only the land's is left.
         const bool land = !f.o.skyline && f.o.skyGrid;
         if (land) p.reads = {T::Depth};
         p.writes = f.worldWrites(false);
         p.pipelines = {land ? P::LandVignette : P::Vignette};
     }},
    {PlanStep::Opaque, "opaque", GpuPass::World, untimed,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.handedOver;
         p.writes = f.worldWrites(false);
         p.pipelines = {P::Opaque};
     }},
    {PlanStep::VignetteOver, "vignette over", GpuPass::Vignette, joins("vignette"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.vignettePass;
         const bool land = !f.o.skyline && f.o.skyGrid;
         p.reads = {f.colour};
         if (land) p.reads.push_back(T::Depth);
         p.writes = {f.colour};
         p.pipelines = {land ? P::LandVignette : P::Vignette};
     }},
    {PlanStep::SceneSmoothing, "scene smoothing", GpuPass::Smoothing, joins("composite"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.smoothed;
         p.reads = {T::Scene};
         p.writes = {T::Smoothed};
         p.pipelines = {P::SceneSmooth};
     }},
    {PlanStep::Composite, "composite", GpuPass::Composite, opens("composite"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.scene && !f.handedOver;
         p.reads = {f.smoothed ? T::Smoothed : T::Scene};
         if (f.lensed) p.reads.push_back(T::Depth);
         p.writes = {T::Frame};
         if (f.gated) {
             p.pipelines = {P::LensSharp, P::LensGather};
             if (f.o.lensMarks) {
                 p.pipelines.push_back(P::LensMarks);
                 p.writes.push_back(T::Edges);
             }
         } else {
             p.pipelines = {f.lensed      ? P::Lens
                            : f.stretched ? P::CompositeStretch
                            : f.o.clearBackdrop ? P::CompositeClear
                                                : P::Composite};
         }
     }},
};

constexpr bool declaredInOrder() {
    for (size_t i = 0; i < std::size(kDeclarations); ++i)
        if (size_t(kDeclarations[i].step) != i) return false;
    return true;
}
static_assert(declaredInOrder(), "the passes are declared in the order of their steps");
static_assert(std::size(kDeclarations) == size_t(PlanStep::Composite) + 1);

// The groups by name, and each declaration's group, worked out once from the declarations.
struct TimeGroups {
    std::vector<std::string_view> names;
    std::array<std::optional<FramePass>, std::size(kDeclarations)> of {};

    TimeGroups() {
        for (const Declaration &d : kDeclarations)
            if (!d.timing.group.empty() && !d.timing.joins && find(d.timing.group) == names.size()) names.push_back(d.timing.group);
        if (names.size() > kMostTimeGroups) VW_FAULT("more time groups than the timer keeps");
        for (size_t i = 0; i < std::size(kDeclarations); ++i) {
            const Timing &t = kDeclarations[i].timing;
            if (t.group.empty()) continue;
            const size_t g = find(t.group);
            if (g == names.size()) VW_FAULT("a pass joins a time group no pass opens");
            of[i] = FramePass(g);
        }
    }
    size_t find(std::string_view name) const { return size_t(std::find(names.begin(), names.end(), name) - names.begin()); }
};

const TimeGroups &timeGroupsOf() {
    static const TimeGroups groups;
    return groups;
}

} // namespace

const std::vector<std::string_view> &FramePlan::timeGroups() { return timeGroupsOf().names; }

FramePass FramePlan::group(std::string_view name) {
    const TimeGroups &groups = timeGroupsOf();
    const size_t g = groups.find(name);
    if (g == groups.names.size()) VW_FAULT("no time group of that name");
    return FramePass(g);
}

bool FramePlan::handsOver(const FrameOptions &o) {
    // Only where the composite would be the plain stretch of a CPU device's reduced scene.
    return o.handOverAsked && o.stretch && o.opaque && o.scene && o.renderScale < 1 && !o.clearBackdrop;
}

FramePlan FramePlan::make(const FrameOptions &options) {
    const Facts f(options);
    FramePlan plan;
    plan.handedOver = f.handedOver;
    plan.vignetteInFragments = f.vignetteInFragments;
    plan.lensed = f.lensed && options.scene && !f.handedOver;
    plan.lensGated = plan.lensed && f.gated;
    plan.picture = !f.handedOver ? T::Frame : f.smoothed ? T::Smoothed : T::Scene;
    plan.passes.reserve(std::size(kDeclarations));
    const TimeGroups &groups = timeGroupsOf();
    for (size_t i = 0; i < std::size(kDeclarations); ++i) {
        const Declaration &d = kDeclarations[i];
        PlannedPass p {d.step, d.name, d.pass, groups.of[i]};
        d.plan(f, p);
        plan.passes.push_back(std::move(p));
    }
    return plan;
}

bool FramePlan::binds(PlanStep step, FramePipeline pipeline) const {
    const auto &p = at(step).pipelines;
    return std::find(p.begin(), p.end(), pipeline) != p.end();
}

std::vector<PlanStep> FramePlan::drawnSteps() const {
    std::vector<PlanStep> out;
    for (const PlannedPass &p : passes)
        if (p.drawn) out.push_back(p.step);
    return out;
}

std::string FramePlan::describe() const {
    std::string out;
    std::optional<GpuPass> open;
    for (const PlannedPass &p : passes) {
        if (!p.drawn) continue;
        if (open != p.pass) {
            if (open) out += "; ";
            out += label(p.pass);
            out += ": ";
            open = p.pass;
        } else {
            out += ", ";
        }
        out += p.name;
    }
    return out;
}

std::string_view FramePlan::label(GpuPass pass) {
    switch (pass) {
    case GpuPass::Shadow: return "rider shadow";
    case GpuPass::World: return "world";
    case GpuPass::Vignette: return "vignette";
    case GpuPass::Smoothing: return "scene smoothing";
    case GpuPass::Composite: return "composite";
    }
    return "pass";
}

} // namespace vw
