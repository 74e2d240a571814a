#pragma once
// The passes a frame may draw, each declared once, here, in drawing order: its name, which is what
// identifies it (planStep, its recording, its time group), its render pass and time group, and what
// decides whether a frame draws it, what it reads and writes and what it binds. A new pass is a
// declaration here plus its recording (FrameRecorder.cpp), which is found by the declared name.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/FramePlan.h"

namespace vw::passes {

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
    std::vector<T> shadowRead() const { return o.shadow ? std::vector<T> {T::RiderShadow} : std::vector<T> {}; }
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

// The render passes a frame's passes are recorded into, by name (no order of their own: each pass
// says which it goes into). A new one is a name here plus how the recorder begins it.
inline constexpr std::string_view kRenderPasses[] = {"skyline columns", "skyline faces", "rider shadow", "world", "vignette",
                                                     "scene smoothing", "composite"};
inline constexpr size_t kRenderPassCount = std::size(kRenderPasses);

// The place of the render pass of that name, or kRenderPassCount.
constexpr size_t findRenderPass(std::string_view name) {
    for (size_t i = 0; i < kRenderPassCount; ++i)
        if (kRenderPasses[i] == name) return i;
    return kRenderPassCount;
}

// The render pass of that name: a name not declared above does not compile.
consteval GpuPass renderPass(std::string_view name) {
    const size_t i = findRenderPass(name);
    if (i == kRenderPassCount) throw "no render pass is declared under that name";
    return GpuPass {uint8_t(i)};
}

struct PassDeclaration {
    std::string_view name; // what names the pass: its step and its recording
    GpuPass pass;
    Timing timing;
    void (*plan)(const Facts &, PlannedPass &);
};

// Every pass a frame may draw, in drawing order: its name, render pass and time group, and what
// decides whether it is drawn, what it reads and writes and what it binds.
inline constexpr PassDeclaration kDeclarations[] = {
    // A skyline field's tops, once per column of azimuth, for the sky to read.
    {"skyline columns", renderPass("skyline columns"), joins("sky"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.skyline && f.o.skylineColumns && f.backdropSky;
         p.writes = {T::SkylineColumns};
         p.pipelines = {P::SkylineColumns};
     }},
    // By day, the field's lit faces at a fraction of the scene's size, for the sky to blend up.
    {"skyline faces", renderPass("skyline faces"), joins("sky"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.skyline && f.o.skylineColumns && f.o.skylineFaces && f.backdropSky;
         p.writes = {T::SkylineFaces};
         p.pipelines = {P::SkylineFaces};
     }},
    // The first rider's depth from the sun.
    {"rider shadow", renderPass("rider shadow"), opens("shadow"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.shadow;
         p.writes = {T::RiderShadow};
         p.pipelines = {P::RiderSkin};
     }},
    // The day sky's grid, first, in the cells the land leaves open.
    {"sky cells", renderPass("world"), joins("sky"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.skyFirst;
         p.writes = f.worldWrites(false);
         p.pipelines = f.sky();
     }},
    // Every rider in view.
    {"riders", renderPass("world"), opens("riders"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.riders;
         p.reads = f.shadowRead();
         p.writes = f.worldWrites(true);
         p.pipelines = {P::RiderSkin};
     }},
    // The ground, the road and what stands on them, near to far.
    {"surface", renderPass("world"), opens("surface"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = true;
         p.reads = f.shadowRead();
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Surface};
     }},
    // The maize fields' tops.
    {"maize tops", renderPass("world"), opens("maize tops"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.maizeTops;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::MaizeTop};
     }},
    // The leaf cards.
    {"leaves", renderPass("world"), opens("leaves"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Leaves};
     }},
    // The tree models.
    {"trees", renderPass("world"), opens("trees"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.trees;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Trees};
     }},
    // The grass cards.
    {"grass", renderPass("world"), opens("grass"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.grass;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::Grass};
     }},
    // The maize plants.
    {"maize cards", renderPass("world"), opens("maize cards"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.maizeCards;
         p.writes = f.worldWrites(true);
         p.pipelines = {P::MaizeCards};
     }},
    // The sky behind the land, or the skyline over it.
    {"sky", renderPass("world"), opens("sky"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && !f.skyFirst;
         p.reads = {T::Depth};
         if (f.o.skyline && f.o.skylineColumns) p.reads.push_back(T::SkylineColumns);
         if (f.o.skyline && f.o.skylineColumns && f.o.skylineFaces) p.reads.push_back(T::SkylineFaces);
         p.writes = f.worldWrites(false);
         p.pipelines = f.o.skyline ? std::vector<P> {P::Skyline} : f.sky();
     }},
    // Dusk: the lamps' halos and lights.
    {"glows", renderPass("world"), opens("glows"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && f.o.glows;
         p.reads = {T::Depth};
         p.writes = f.worldWrites(false);
         p.pipelines = {P::Glow};
     }},
    // In the world pass, blended over what it drew.
    {"vignette", renderPass("world"), opens("vignette"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && f.sceneless && !f.vignettePass && !f.vignetteInFragments;
         // A sky by vertex took the vignette at its corners: only the land's is left.
         const bool land = !f.o.skyline && f.o.skyGrid;
         if (land) p.reads = {T::Depth};
         p.writes = f.worldWrites(false);
         p.pipelines = {land ? P::LandVignette : P::Vignette};
     }},
    // A scene handed over as the picture, made opaque; a smoothed one is made opaque by the smoothing.
    {"opaque", renderPass("world"), untimed,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.handedOver && !f.smoothed;
         p.writes = f.worldWrites(false);
         p.pipelines = {P::Opaque};
     }},
    // A pass of its own over an encoded world pass.
    {"vignette over", renderPass("vignette"), joins("vignette"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.vignettePass;
         const bool land = !f.o.skyline && f.o.skyGrid;
         p.reads = {f.colour};
         if (land) p.reads.push_back(T::Depth);
         p.writes = {f.colour};
         p.pipelines = {land ? P::LandVignette : P::Vignette};
     }},
    // A reduced scene's edges smoothed at its own size.
    {"scene smoothing", renderPass("scene smoothing"), joins("composite"),
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.smoothed;
         p.reads = {T::Scene};
         p.writes = {T::Smoothed};
         p.pipelines = {P::SceneSmooth};
         if (f.o.smoothMarks) {
             p.writes.push_back(T::SmoothMarks);
             p.pipelines.insert(p.pipelines.begin(), P::SceneSmoothMarks);
         }
     }},
    // The scene into the frame: lens, stretch or plain.
    {"composite", renderPass("composite"), opens("composite"),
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
             p.pipelines = {f.lensed            ? P::Lens
                            : f.stretched       ? P::CompositeStretch
                            : f.o.clearBackdrop ? P::CompositeClear
                                                : P::Composite};
         }
     }},
};

inline constexpr size_t kCount = std::size(kDeclarations);

// The place of the pass declared under that name, or kCount.
constexpr size_t find(std::string_view name) {
    for (size_t i = 0; i < kCount; ++i)
        if (kDeclarations[i].name == name) return i;
    return kCount;
}

constexpr bool namedOnce() {
    for (size_t i = 0; i < kCount; ++i)
        if (kDeclarations[i].name.empty() || find(kDeclarations[i].name) != i) return false;
    for (size_t i = 0; i < kRenderPassCount; ++i)
        if (findRenderPass(kRenderPasses[i]) != i) return false;
    return true;
}
static_assert(namedOnce(), "every pass has a name of its own");
static_assert(kCount <= 255, "a step is a byte");

} // namespace vw::passes

namespace vw {

// The step of the pass declared under that name: a name no declaration has does not compile.
consteval PlanStep planStep(std::string_view name) {
    const size_t i = passes::find(name);
    if (i == passes::kCount) throw "no pass is declared under that name";
    return PlanStep {uint8_t(i)};
}

} // namespace vw
