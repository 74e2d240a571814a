#pragma once
// The passes a frame may draw, each declared once, here, in drawing order: its name, which is what
// identifies it (planStep, its recording, its time group), its render pass and time group, the
// pipelines it may bind, where it joins a gradual start, the object of the renderer it reads, the
// options it owns (the FrameOptions fields that say the renderer holds what it draws with), and
// what decides whether a frame draws it, what it reads and writes and what it binds. A new pass is
// a declaration here plus its recording (FrameRecorder.cpp), found by the declared name and held
// to the declaration's input at compile time; the pipelines' names, the options the world reads
// from its renderer, the order of a gradual start and what a frame hands each pass are worked out
// from this table.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/FramePlan.h"
#include "render/Renderer.h"

namespace vw::passes {

using T = FrameTarget;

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
    void bindSky(PlannedPass &p) const {
        if (sceneless && o.skyGrid) p.bind({"sky vignetted", "sun vignetted"});
        else if (o.skyGrid) p.bind({"sky", "sun"});
        else p.bind({"sky"});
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

// The pipelines a pass may bind, by name; a name two passes list is one pipeline both bind.
inline constexpr size_t kMostBound = 8;
using Binds = std::array<std::string_view, kMostBound>;
template <class... Names> constexpr Binds binds(Names... names) {
    static_assert(sizeof...(Names) <= kMostBound, "a pass binds at most kMostBound pipelines");
    // Every entry written here: GCC 12 leaves the ones after a braced list to be made later, which
    // a constant expression reading the table then cannot do.
    Binds out {};
    size_t i = 0;
    ((out[i++] = std::string_view(names)), ...);
    for (; i < kMostBound; ++i) out[i] = std::string_view("", 0);
    return out;
}

// What the options a pass owns are read from: the renderer, and the frame's globals (none: what
// does not depend on them).
struct Held {
    const renderer::Renderer &renderer;
    const renderer::Globals *globals = nullptr;
};

// Where a pass joins a gradual start (StartUpPasses): its place in the order the passes join (0:
// it draws from the first frame), the name the start gives it (none: the pass's own), the options
// a frame leaves out until it has joined, the first of which says whether the world draws it,
// and an option it is drawn only with.
struct StartUp {
    uint8_t order = 0;
    std::string_view name;
    std::array<bool FrameOptions::*, 3> leftOut {};
    bool FrameOptions::*with = nullptr;
};
constexpr StartUp fromTheStart {};
constexpr StartUp joinsAt(uint8_t order, std::initializer_list<bool FrameOptions::*> leftOut, bool FrameOptions::*with = nullptr,
                          std::string_view name = {}) {
    StartUp s {order, name, {}, with};
    std::copy(leftOut.begin(), leftOut.end(), s.leftOut.begin());
    return s;
}

// What a pass reads of the renderer beyond what every pass reads (FrameInputs): the one object the
// renderer holds for it, taken before the frame is recorded and handed to its recording as its own
// type, which the recordings' table holds to the declaration's at compile time.
template <class T> inline constexpr char kTypeTag = 0;
template <class T> constexpr const void *typeOf() { return &kTypeTag<T>; }
struct Input {
    const void *type = nullptr; // typeOf the object; none: the pass reads nothing of its own
    void *(*take)(renderer::Renderer &) = nullptr;
};
template <auto Get> void *taken(renderer::Renderer &R) { return const_cast<void *>(static_cast<const void *>(Get(R))); }
// The object Get returns a pointer to (none where the renderer holds none).
template <auto Get> constexpr Input reads() {
    using Object = std::remove_pointer_t<decltype(Get(std::declval<renderer::Renderer &>()))>;
    return {typeOf<Object>(), &taken<Get>};
}
constexpr Input readsNothing {};

// What several passes read.
inline const renderer::SkylinePass *skylineOf(const renderer::Renderer &R) { return R.skylinePass(); }
inline renderer::RiderPass *ridersOf(renderer::Renderer &R) { return R.riderPass(); }
inline leaves::LeafPass *plantsOf(renderer::Renderer &R) { return R.leaves(); } // with the trees, grass and maize cards

struct PassDeclaration {
    std::string_view name; // what names the pass: its step and its recording
    GpuPass pass;
    Timing timing;
    Binds pipelines;
    StartUp startUp;
    Input input;
    // Sets the options this pass owns from what the renderer holds (none: it owns none).
    void (*held)(const Held &, FrameOptions &);
    void (*plan)(const Facts &, PlannedPass &);
};

// Every pass a frame may draw, in drawing order: its name, render pass and time group, the
// pipelines it may bind, the options it owns and where they join a gradual start, and what decides
// whether it is drawn, what it reads and writes and what it binds.
inline constexpr PassDeclaration kDeclarations[] = {
    // A skyline field's tops, once per column of azimuth, for the sky to read. It owns the
    // skyline, which the sky draws.
    {"skyline columns", renderPass("skyline columns"), joins("sky"), binds("skyline columns"),
     joinsAt(2, {&FrameOptions::skyline}, nullptr, "skyline"), reads<&skylineOf>(),
     [](const Held &h, FrameOptions &o) {
         const renderer::SkylinePass *skyline = h.renderer.skylinePass();
         o.skyline = skyline != nullptr;
         o.skylineColumns = o.skyline && skyline->columnsPipeline != nullptr;
         o.skylineFaces = o.skylineColumns && skyline->facesPipeline != nullptr;
     },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.skyline && f.o.skylineColumns && f.backdropSky;
         p.writes = {T::SkylineColumns};
         p.bind({"skyline columns"});
     }},
    // By day, the field's lit faces at a fraction of the scene's size, for the sky to blend up.
    {"skyline faces", renderPass("skyline faces"), joins("sky"), binds("skyline faces"), fromTheStart, reads<&skylineOf>(), nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.skyline && f.o.skylineColumns && f.o.skylineFaces && f.backdropSky;
         p.writes = {T::SkylineFaces};
         p.bind({"skyline faces"});
     }},
    // The first rider's depth from the sun, where it falls in this frame.
    {"rider shadow", renderPass("rider shadow"), opens("shadow"), binds("rider skin"), joinsAt(5, {&FrameOptions::shadow}), reads<&ridersOf>(),
     [](const Held &h, FrameOptions &o) { o.shadow = h.globals && h.renderer.setup().shadowEnabled && h.globals->flags.x > 0; },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.shadow;
         p.writes = {T::RiderShadow};
         p.bind({"rider skin"});
     }},
    // The day sky's grid, first, in the cells the land leaves open.
    {"sky cells", renderPass("world"), joins("sky"), binds("sky", "sky vignetted", "sun", "sun vignetted"), fromTheStart, readsNothing, nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.skyFirst;
         p.writes = f.worldWrites(false);
         f.bindSky(p);
     }},
    // Every rider in view.
    {"riders", renderPass("world"), opens("riders"), binds("rider skin"), fromTheStart, reads<&ridersOf>(), nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.riders;
         p.reads = f.shadowRead();
         p.writes = f.worldWrites(true);
         p.bind({"rider skin"});
     }},
    // The ground, the road and what stands on them, near to far; a gradual start's first frames
    // draw it in the renderer's broad variants.
    {"surface", renderPass("world"), opens("surface"), binds("surface"),
     joinsAt(1, {&FrameOptions::surfaceVariants}, nullptr, "surface variants"), readsNothing,
     [](const Held &h, FrameOptions &o) { o.surfaceVariants = h.renderer.hasBroadSurfaces(); },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = true;
         p.reads = f.shadowRead();
         p.writes = f.worldWrites(true);
         p.bind({"surface"});
     }},
    // The maize fields' tops.
    {"maize tops", renderPass("world"), opens("maize tops"), binds("maize top"), joinsAt(6, {&FrameOptions::maizeTops}), reads<[](const renderer::Renderer &R) { return R.maizeTop(); }>(),
     [](const Held &h, FrameOptions &o) { o.maizeTops = h.renderer.maizeTop() != nullptr; },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.maizeTops;
         p.writes = f.worldWrites(true);
         p.bind({"maize top"});
     }},
    // The leaf cards.
    {"leaves", renderPass("world"), opens("leaves"), binds("leaves"), joinsAt(3, {&FrameOptions::leaves}), reads<&plantsOf>(),
     [](const Held &h, FrameOptions &o) { o.leaves = h.renderer.leaves() != nullptr; },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom;
         p.writes = f.worldWrites(true);
         p.bind({"leaves"});
     }},
    // The tree models.
    {"trees", renderPass("world"), opens("trees"), binds("trees"), joinsAt(4, {&FrameOptions::trees}, &FrameOptions::leaves), reads<&plantsOf>(),
     [](const Held &h, FrameOptions &o) { o.trees = h.renderer.leaves() && h.renderer.leaves()->trees; },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.trees;
         p.writes = f.worldWrites(true);
         p.bind({"trees"});
     }},
    // The grass cards.
    {"grass", renderPass("world"), opens("grass"), binds("grass"), joinsAt(8, {&FrameOptions::grass}, &FrameOptions::leaves), reads<&plantsOf>(),
     [](const Held &h, FrameOptions &o) { o.grass = h.renderer.leaves() && h.renderer.leaves()->grass; },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.grass;
         p.writes = f.worldWrites(true);
         p.bind({"grass"});
     }},
    // The maize plants.
    {"maize cards", renderPass("world"), opens("maize cards"), binds("maize cards"),
     joinsAt(7, {&FrameOptions::maizeCards}, &FrameOptions::leaves), reads<&plantsOf>(),
     [](const Held &h, FrameOptions &o) { o.maizeCards = h.renderer.leaves() && h.renderer.leaves()->maize; },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.leaves && !f.o.showroom && f.o.maizeCards;
         p.writes = f.worldWrites(true);
         p.bind({"maize cards"});
     }},
    // The sky behind the land, or the skyline over it.
    {"sky", renderPass("world"), opens("sky"), binds("sky", "sky vignetted", "sun", "sun vignetted", "skyline"), fromTheStart, reads<&skylineOf>(), nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && !f.skyFirst;
         p.reads = {T::Depth};
         if (f.o.skyline && f.o.skylineColumns) p.reads.push_back(T::SkylineColumns);
         if (f.o.skyline && f.o.skylineColumns && f.o.skylineFaces) p.reads.push_back(T::SkylineFaces);
         p.writes = f.worldWrites(false);
         if (f.o.skyline) p.bind({"skyline"});
         else f.bindSky(p);
     }},
    // Dusk: the lamps' halos and lights.
    {"glows", renderPass("world"), opens("glows"), binds("glow"), joinsAt(9, {&FrameOptions::glows}), reads<[](const renderer::Renderer &R) { return R.glowPass(); }>(),
     [](const Held &h, FrameOptions &o) { o.glows = h.renderer.dusk() && h.renderer.glowPass(); },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && f.o.glows;
         p.reads = {T::Depth};
         p.writes = f.worldWrites(false);
         p.bind({"glow"});
     }},
    // In the world pass, blended over what it drew.
    {"vignette", renderPass("world"), opens("vignette"), binds("vignette", "land vignette"), fromTheStart, readsNothing, nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.backdropSky && f.sceneless && !f.vignettePass && !f.vignetteInFragments;
         // A sky by vertex took the vignette at its corners: only the land's is left.
         const bool land = !f.o.skyline && f.o.skyGrid;
         if (land) p.reads = {T::Depth};
         p.writes = f.worldWrites(false);
         p.bind({land ? "land vignette" : "vignette"});
     }},
    // A scene handed over as the picture, made opaque; a smoothed one is made opaque by the smoothing.
    {"opaque", renderPass("world"), untimed, binds("opaque"), fromTheStart, readsNothing, nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.handedOver && !f.smoothed;
         p.writes = f.worldWrites(false);
         p.bind({"opaque"});
     }},
    // A pass of its own over an encoded world pass.
    {"vignette over", renderPass("vignette"), joins("vignette"), binds("vignette", "land vignette"), fromTheStart, readsNothing, nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.vignettePass;
         const bool land = !f.o.skyline && f.o.skyGrid;
         p.reads = {f.colour};
         if (land) p.reads.push_back(T::Depth);
         p.writes = {f.colour};
         p.bind({land ? "land vignette" : "vignette"});
     }},
    // A reduced scene's edges smoothed at its own size.
    {"scene smoothing", renderPass("scene smoothing"), joins("composite"), binds("scene smooth marks", "scene smooth"), fromTheStart, readsNothing,
     nullptr,
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.smoothed;
         p.reads = {T::Scene};
         p.writes = {T::Smoothed};
         if (f.o.smoothMarks) {
             p.writes.push_back(T::SmoothMarks);
             p.bind({"scene smooth marks", "scene smooth"});
         } else {
             p.bind({"scene smooth"});
         }
     }},
    // The scene into the frame: lens, stretch or plain. It owns the lens, which joins a gradual
    // start last.
    {"composite", renderPass("composite"), opens("composite"),
     binds("lens", "lens sharp", "lens gather", "lens marks", "composite", "composite stretch", "composite clear"),
     joinsAt(10, {&FrameOptions::lens, &FrameOptions::lensSharp, &FrameOptions::lensMarks}, nullptr, "lens"), reads<[](const renderer::Renderer &R) { return R.lensPass(); }>(),
     [](const Held &h, FrameOptions &o) {
         const renderer::Renderer &R = h.renderer;
         o.lens = R.lensPass() && R.targets().lensGroup;
         o.lensSharp = o.lens && R.lensPass()->sharp;
         o.lensMarks = o.lensSharp && R.lensPass()->sharpMarks && R.targets().edges;
     },
     [](const Facts &f, PlannedPass &p) {
         p.drawn = f.o.scene && !f.handedOver;
         p.reads = {f.smoothed ? T::Smoothed : T::Scene};
         if (f.lensed) p.reads.push_back(T::Depth);
         p.writes = {T::Frame};
         if (f.gated) {
             if (f.o.lensMarks) {
                 p.bind({"lens sharp", "lens gather", "lens marks"});
                 p.writes.push_back(T::Edges);
             } else {
                 p.bind({"lens sharp", "lens gather"});
             }
         } else {
             p.bind({f.lensed            ? "lens"
                     : f.stretched       ? "composite stretch"
                     : f.o.clearBackdrop ? "composite clear"
                                         : "composite"});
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

// The pipelines the passes bind, each name once, in the order the declarations first list them.
struct PipelineNames {
    std::array<std::string_view, kCount * kMostBound> names {};
    size_t count = 0;
    // The place of that name, or count.
    constexpr size_t find(std::string_view name) const {
        for (size_t i = 0; i < count; ++i)
            if (names[i] == name) return i;
        return count;
    }
};

constexpr PipelineNames pipelineNames() {
    PipelineNames out;
    for (const PassDeclaration &d : kDeclarations)
        for (std::string_view name : d.pipelines)
            if (!name.empty() && out.find(name) == out.count) out.names[out.count++] = name;
    return out;
}
inline constexpr PipelineNames kPipelines = pipelineNames();
static_assert(kPipelines.count <= 255, "a pipeline is a byte");

// Each pass lists what it binds once, and binds something.
constexpr bool bindsListedOnce() {
    for (const PassDeclaration &d : kDeclarations) {
        if (d.pipelines[0].empty()) return false;
        for (size_t i = 0; i < kMostBound; ++i)
            for (size_t j = i + 1; j < kMostBound; ++j)
                if (!d.pipelines[i].empty() && d.pipelines[i] == d.pipelines[j]) return false;
    }
    return true;
}
static_assert(bindsListedOnce(), "each pass names the pipelines it binds, each once");

// The passes that join a gradual start, in the order they join.
struct StartUpOrder {
    std::array<uint8_t, kCount> steps {};
    size_t count = 0;
};

constexpr StartUpOrder startUpOrder() {
    StartUpOrder out;
    for (size_t order = 1; order <= kCount; ++order)
        for (size_t i = 0; i < kCount; ++i)
            if (kDeclarations[i].startUp.order == order) out.steps[out.count++] = uint8_t(i);
    return out;
}
inline constexpr StartUpOrder kStartUp = startUpOrder();

// The places are 1, 2, 3, … each taken once, and each joining pass leaves out some option.
constexpr bool joinsInOneOrder() {
    size_t joining = 0;
    for (const PassDeclaration &d : kDeclarations)
        if (d.startUp.order > 0) {
            ++joining;
            if (!d.startUp.leftOut[0]) return false;
        }
    if (joining != kStartUp.count) return false;
    for (size_t k = 0; k < kStartUp.count; ++k)
        if (kDeclarations[kStartUp.steps[k]].startUp.order != k + 1) return false;
    return true;
}
static_assert(joinsInOneOrder(), "the passes that join a gradual start take the places 1, 2, 3, … once each, each leaving out an option");

// The name a gradual start gives the pass at that place of its order.
constexpr std::string_view startUpName(size_t place) {
    const PassDeclaration &d = kDeclarations[kStartUp.steps[place]];
    return d.startUp.name.empty() ? d.name : d.startUp.name;
}

} // namespace vw::passes

namespace vw {

// The step of the pass declared under that name: a name no declaration has does not compile.
consteval PlanStep planStep(std::string_view name) {
    const size_t i = passes::find(name);
    if (i == passes::kCount) throw "no pass is declared under that name";
    return PlanStep {uint8_t(i)};
}

// The pipeline of that name: a name no declaration binds does not compile.
consteval FramePipeline pipeline(std::string_view name) {
    const size_t i = passes::kPipelines.find(name);
    if (i == passes::kPipelines.count) throw "no pass binds a pipeline of that name";
    return FramePipeline {uint8_t(i)};
}

} // namespace vw
