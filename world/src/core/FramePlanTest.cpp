#include "core/FramePlan.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/PassDeclaration.h"
#include "core/base/Fault.h"

namespace vw {
namespace {

// The devices a world renders on, with what their renderer holds (Renderer, Targets): a real GPU
// draws four samples a pixel; a CPU device one, its edges smoothed in the composite over a scene
// it always draws, its day frames encoded by their own fragments and its day sky by vertex; a CPU
// device at the lowest tier (no anti-aliasing) draws straight into the frame at full scale.
enum class Device { Gpu,
                    Cpu,
                    CpuLowest };
enum class View { Ride,
                  Map,
                  Showroom,
                  ClearBackdrop,
                  BackdropColour };

struct FrameSetup {
    Device device = Device::Gpu;
    bool dusk = false;
    float scale = 1;
    bool lens = false;
    View view = View::Ride;
    bool handOver = false; // an offscreen host that stretches a reduced scene itself
    bool skyline = false;
};

FrameOptions optionsOf(const FrameSetup &s) {
    FrameOptions o;
    const bool cpu = s.device != Device::Gpu;
    const bool edgeAa = s.device == Device::Cpu;
    o.msaa = s.device == Device::Gpu;
    o.scene = s.scale < 1 || s.lens || edgeAa;
    o.drawsEncoded = cpu && !s.dusk;
    o.vignettedFragments = o.drawsEncoded && !s.lens && !edgeAa;
    o.lens = s.lens;
    o.lensSharp = s.lens && !o.msaa;
    o.lensMarks = o.lensSharp && edgeAa && s.scale >= 1;
    o.stretch = edgeAa;
    o.smoothBeforeStretch = edgeAa && s.scale < 1;
    o.smoothMarks = o.smoothBeforeStretch;
    o.opaque = edgeAa;
    o.skyGrid = cpu && !s.dusk;
    o.skyline = s.skyline;
    // A CPU device's skyline reads its tops from the column pass.
    o.skylineColumns = s.skyline && cpu;
    // and by day its lit faces from the face pass.
    o.skylineFaces = o.skylineColumns && !s.dusk;
    o.glows = s.dusk;
    o.maizeTops = o.leaves = o.trees = o.grass = o.maizeCards = true;
    o.renderScale = s.scale;
    o.fullSizeDepth = s.scale >= 1;
    // The map views' marker takes the rider's shadow away.
    o.shadow = s.view != View::Map;
    o.showroom = s.view == View::Showroom;
    o.clearBackdrop = s.view == View::ClearBackdrop;
    o.backdropColour = s.view == View::BackdropColour;
    o.handOverAsked = s.handOver;
    return o;
}

std::string plants = "maize tops, leaves, trees, grass, maize cards";

struct Case {
    const char *what;
    FrameSetup setup;
    std::string passes;                        // FramePlan::describe()
    std::vector<FramePipeline> composite = {}; // what the composite binds, when it draws
    FrameTarget picture = FrameTarget::Frame;
};

const Case kCases[] = {
    {"a GPU by day draws straight into the frame and blends the vignette last",
     {Device::Gpu},
     "rider shadow: rider shadow; world: riders, surface, " + plants + ", sky, vignette"},
    {"a GPU's lens draws a scene for the composite, which takes the vignette",
     {Device::Gpu, false, 1, true},
     "rider shadow: rider shadow; world: riders, surface, " + plants + ", sky; composite: composite",
     {pipeline("lens")}},
    {"a GPU at dusk below full scale adds the glows and composites the plain scene",
     {Device::Gpu, true, 0.5f},
     "rider shadow: rider shadow; world: riders, surface, " + plants + ", sky, glows; composite: composite",
     {pipeline("composite")}},
    {"a GPU's skyline draws the sky after the land",
     {Device::Gpu, false, 1, false, View::Ride, false, true},
     "rider shadow: rider shadow; world: riders, surface, " + plants + ", sky, vignette"},
    {"a CPU device by day draws its sky's cells first and gates the lens over the depth",
     {Device::Cpu, false, 1, true},
     "rider shadow: rider shadow; world: sky cells, riders, surface, " + plants + "; composite: composite",
     {pipeline("lens sharp"), pipeline("lens gather"), pipeline("lens marks")}},
    {"a CPU device without the lens smooths its edges in the plain composite",
     {Device::Cpu},
     "rider shadow: rider shadow; world: sky cells, riders, surface, " + plants + "; composite: composite",
     {pipeline("composite")}},
    {"a CPU device below full scale smooths the scene, then stretches it without the lens",
     {Device::Cpu, false, 0.5f, true},
     "rider shadow: rider shadow; world: sky cells, riders, surface, " + plants +
         "; scene smoothing: scene smoothing; composite: composite",
     {pipeline("composite stretch")}},
    {"a CPU device handing its reduced scene over vignettes it in a pass of its own and skips the composite",
     {Device::Cpu, false, 0.5f, false, View::Ride, true},
     "rider shadow: rider shadow; world: sky cells, riders, surface, " + plants +
         "; vignette: vignette over; scene smoothing: scene smoothing",
     {},
     FrameTarget::Smoothed},
    {"a CPU device at dusk handing its scene over blends the vignette in the world pass",
     {Device::Cpu, true, 0.5f, false, View::Ride, true},
     "rider shadow: rider shadow; world: riders, surface, " + plants + ", sky, glows, vignette; scene smoothing: scene smoothing",
     {},
     FrameTarget::Smoothed},
    {"a hand-over at full scale is not taken: the composite draws the frame",
     {Device::Cpu, false, 1, false, View::Ride, true},
     "rider shadow: rider shadow; world: sky cells, riders, surface, " + plants + "; composite: composite",
     {pipeline("composite")}},
    {"a CPU device at the lowest tier takes the vignette in its fragments, with no pass for it",
     {Device::CpuLowest},
     "rider shadow: rider shadow; world: sky cells, riders, surface, " + plants},
    {"the lowest tier's encoded world pass below full scale leaves the vignette to the composite",
     {Device::CpuLowest, false, 0.5f},
     "rider shadow: rider shadow; world: sky cells, riders, surface, " + plants + "; composite: composite",
     {pipeline("composite")}},
    {"a map view has no rider shadow",
     {Device::Gpu, false, 1, false, View::Map},
     "world: riders, surface, " + plants + ", sky, vignette"},
    {"the showroom draws no plants",
     {Device::Cpu, false, 1, true, View::Showroom},
     "rider shadow: rider shadow; world: sky cells, riders, surface, maize tops; composite: composite",
     {pipeline("lens sharp"), pipeline("lens gather"), pipeline("lens marks")}},
    {"a clear backdrop has no sky, glows or vignette and composites without the lens",
     {Device::Cpu, true, 1, true, View::ClearBackdrop},
     "rider shadow: rider shadow; world: riders, surface, " + plants + "; composite: composite",
     {pipeline("composite clear")}},
    {"a backdrop colour has no sky either; a GPU frame then needs no vignette",
     {Device::Gpu, false, 1, false, View::BackdropColour},
     "rider shadow: rider shadow; world: riders, surface, " + plants},
};

TEST(FramePlan, DrawsEachDeviceLookScaleLensAndViewInItsOrder) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        const FramePlan plan = FramePlan::make(optionsOf(c.setup));
        EXPECT_EQ(plan.describe(), c.passes);
        if (plan.draws(planStep("composite"))) EXPECT_EQ(plan.at(planStep("composite")).pipelines, c.composite);
        else EXPECT_TRUE(c.composite.empty());
        EXPECT_EQ(plan.picture, c.picture);
        EXPECT_EQ(plan.handedOver, c.picture != FrameTarget::Frame);
    }
}

TEST(FramePlan, SkiesAndVignettesTakeTheirPipelinesFromWhereTheyAreDrawn) {
    // A CPU device's sky by vertex takes the vignette at its corners when it is drawn into the
    // picture itself; the vignette is then only the land's, over the depth.
    FramePlan handed = FramePlan::make(optionsOf({Device::Cpu, false, 0.5f, false, View::Ride, true}));
    EXPECT_EQ(handed.at(planStep("sky cells")).pipelines, (std::vector {pipeline("sky vignetted"), pipeline("sun vignetted")}));
    EXPECT_EQ(handed.at(planStep("vignette over")).pipelines, std::vector {pipeline("land vignette")});
    EXPECT_EQ(handed.at(planStep("vignette over")).reads, (std::vector {FrameTarget::Scene, FrameTarget::Depth}));
    // Into a scene the composite vignettes, the sky is plain.
    FramePlan composited = FramePlan::make(optionsOf({Device::Cpu}));
    EXPECT_EQ(composited.at(planStep("sky cells")).pipelines, (std::vector {pipeline("sky"), pipeline("sun")}));
    // A skyline in place of the sky: drawn after the land, and only the plain vignette blends.
    FrameOptions skyline = optionsOf({Device::Cpu, false, 0.5f, false, View::Ride, true, true});
    FramePlan lined = FramePlan::make(skyline);
    EXPECT_FALSE(lined.draws(planStep("sky cells")));
    EXPECT_EQ(lined.at(planStep("sky")).pipelines, std::vector {pipeline("skyline")});
    EXPECT_EQ(lined.at(planStep("vignette over")).pipelines, std::vector {pipeline("vignette")});
    // Its tops come from the column pass, in a render pass of its own ahead of everything else,
    // and its faces from the face pass after it, in one of its own too.
    EXPECT_EQ(lined.drawnSteps().front(), planStep("skyline columns"));
    EXPECT_EQ(lined.drawnSteps()[1], planStep("skyline faces"));
    EXPECT_EQ(lined.at(planStep("skyline columns")).pass, passes::renderPass("skyline columns"));
    EXPECT_EQ(lined.at(planStep("skyline faces")).pass, passes::renderPass("skyline faces"));
    EXPECT_EQ(lined.at(planStep("sky")).reads, (std::vector {FrameTarget::Depth, FrameTarget::SkylineColumns, FrameTarget::SkylineFaces}));
    // The dusk skyline has no lit faces: no face pass.
    const FramePlan duskLined = FramePlan::make(optionsOf({Device::Cpu, true, 0.5f, false, View::Ride, true, true}));
    EXPECT_TRUE(duskLined.draws(planStep("skyline columns")));
    EXPECT_FALSE(duskLined.draws(planStep("skyline faces")));
    EXPECT_EQ(duskLined.at(planStep("sky")).reads, (std::vector {FrameTarget::Depth, FrameTarget::SkylineColumns}));
    EXPECT_FALSE(FramePlan::make(optionsOf({Device::Gpu, false, 1, false, View::Ride, false, true})).draws(planStep("skyline columns")));
    EXPECT_FALSE(FramePlan::make(optionsOf({Device::Gpu, false, 1, false, View::Ride, false, true})).draws(planStep("skyline faces")));
    EXPECT_FALSE(FramePlan::make(optionsOf({Device::Cpu, false, 1, false, View::ClearBackdrop, false, true}))
                     .draws(planStep("skyline columns")));
    // The lowest tier's fragments take the vignette only in a plain frame.
    EXPECT_TRUE(FramePlan::make(optionsOf({Device::CpuLowest})).vignetteInFragments);
    EXPECT_FALSE(FramePlan::make(optionsOf({Device::CpuLowest, false, 0.5f})).vignetteInFragments);
    EXPECT_FALSE(FramePlan::make(optionsOf({Device::CpuLowest, false, 1, false, View::BackdropColour})).vignetteInFragments);
}

// A reduced scene's smoothing marks its edges first, in a depth of its own, and smooths over the
// marks alone; without the marks it smooths every pixel, in the one pipeline.
TEST(FramePlan, TheSceneSmoothingMarksTheEdgesBeforeItSmoothsThem) {
    FrameOptions o = optionsOf({Device::Cpu, false, 0.5f, false, View::Ride, true});
    const FramePlan marked = FramePlan::make(o);
    ASSERT_TRUE(marked.draws(planStep("scene smoothing")));
    EXPECT_EQ(marked.at(planStep("scene smoothing")).pipelines, (std::vector {pipeline("scene smooth marks"), pipeline("scene smooth")}));
    EXPECT_EQ(marked.at(planStep("scene smoothing")).writes, (std::vector {FrameTarget::Smoothed, FrameTarget::SmoothMarks}));
    o.smoothMarks = false;
    const FramePlan plain = FramePlan::make(o);
    EXPECT_EQ(plain.at(planStep("scene smoothing")).pipelines, std::vector {pipeline("scene smooth")});
    EXPECT_EQ(plain.at(planStep("scene smoothing")).writes, std::vector {FrameTarget::Smoothed});
    EXPECT_EQ(plain.describe(), marked.describe());
}

// A handed-over scene is made opaque by its smoothing, which writes every pixel of the picture;
// one handed over unsmoothed takes the opaque pass.
TEST(FramePlan, AHandedOverSceneIsMadeOpaqueOnceByTheLastPassThatWritesIt) {
    FrameOptions o = optionsOf({Device::Cpu, false, 0.5f, false, View::Ride, true});
    const FramePlan smoothed = FramePlan::make(o);
    EXPECT_EQ(smoothed.picture, FrameTarget::Smoothed);
    EXPECT_FALSE(smoothed.draws(planStep("opaque")));
    o.smoothBeforeStretch = o.smoothMarks = false;
    const FramePlan plain = FramePlan::make(o);
    EXPECT_EQ(plain.picture, FrameTarget::Scene);
    EXPECT_TRUE(plain.draws(planStep("opaque")));
}

TEST(FramePlan, EveryPlanReadsOnlyWhatAnEarlierPassWroteAndKeepsEachRenderPassTogether) {
    for (Device device : {Device::Gpu, Device::Cpu, Device::CpuLowest})
        for (bool dusk : {false, true})
            for (float scale : {1.0f, 0.75f, 0.35f})
                for (bool lens : {false, true})
                    for (View view : {View::Ride, View::Map, View::Showroom, View::ClearBackdrop, View::BackdropColour})
                        for (bool handOver : {false, true})
                            for (bool skyline : {false, true}) {
                                const FrameSetup s {device, dusk, scale, lens, view, handOver, skyline};
                                const FrameOptions options = optionsOf(s);
                                const FramePlan plan = FramePlan::make(options);
                                SCOPED_TRACE(plan.describe());
                                std::set<FrameTarget> written;
                                std::set<GpuPass> closed;
                                std::optional<GpuPass> open;
                                int skies = 0;
                                for (const PlannedPass &p : plan.passes) {
                                    if (!p.drawn) continue;
                                    for (FrameTarget t : p.reads)
                                        EXPECT_TRUE(written.count(t)) << p.name << " reads a target nothing wrote before it";
                                    written.insert(p.writes.begin(), p.writes.end());
                                    EXPECT_FALSE(p.pipelines.empty()) << p.name;
                                    if (open != p.pass) {
                                        if (open) closed.insert(*open);
                                        EXPECT_FALSE(closed.count(p.pass)) << p.name << " reopens its render pass";
                                        open = p.pass;
                                    }
                                    skies += p.step == planStep("sky") || p.step == planStep("sky cells");
                                }
                                EXPECT_TRUE(written.count(plan.picture)) << "the picture is never drawn";
                                EXPECT_EQ(skies, options.backdropColour || options.clearBackdrop ? 0 : 1);
                                // The vignette once: in the fragments, the world pass, its own pass or the composite.
                                const int vignettes = plan.vignetteInFragments + plan.draws(planStep("vignette")) +
                                                      plan.draws(planStep("vignette over")) + plan.draws(planStep("composite"));
                                EXPECT_EQ(vignettes, options.backdropColour || options.clearBackdrop ? vignettes : 1);
                                // The frame is the picture unless the scene is handed over, and then nothing draws the frame.
                                EXPECT_EQ(written.count(FrameTarget::Frame) == 1, !plan.handedOver);
                                // Every pass is timed in a group of its own name's, the opaque one going on in the open group.
                                for (const PlannedPass &p : plan.passes)
                                    EXPECT_EQ(p.timed.has_value(), p.step != planStep("opaque")) << p.name;
                            }
}

// The render passes that wait for those before them in the frame, as "name!" among the rest: the
// small passes a CPU device draws before its world pass follow one another unwaited, and each
// pass that reads what one before it drew waits.
std::string waits(const FramePlan &plan) {
    std::string out;
    const std::vector<bool> w = plan.waitsBefore();
    size_t i = 0;
    std::optional<GpuPass> open;
    for (const PlannedPass &p : plan.passes) {
        if (!p.drawn || open == p.pass) continue;
        open = p.pass;
        if (!out.empty()) out += ", ";
        out += FramePlan::label(p.pass);
        if (i < w.size() && w[i]) out += "!";
        ++i;
    }
    EXPECT_EQ(i, w.size()) << "one answer for each render pass";
    return out;
}

TEST(FramePlan, ARenderPassWaitsOnlyForTheRenderPassesWhoseTargetsItReadsOrDrawsOver) {
    const struct {
        const char *what;
        FrameSetup setup;
        std::string waits;
    } cases[] = {
        {"the ride on a CPU device: the skyline's passes and the shadow unwaited, the world after them",
         {Device::Cpu, false, 0.66f, false, View::Ride, true, true},
         "skyline columns, skyline faces, rider shadow, world!, vignette!, scene smoothing!"},
        {"at dusk no faces, and the vignette in the world pass",
         {Device::Cpu, true, 0.5f, false, View::Ride, true, true},
         "skyline columns, rider shadow, world!, scene smoothing!"},
        {"a composite reads the scene and, for the lens, its depth",
         {Device::Cpu, false, 1, true},
         "rider shadow, world!, composite!"},
        {"a map view's world pass is the frame's first and reads nothing drawn before it",
         {Device::Gpu, false, 1, false, View::Map},
         "world"},
        {"a skyline drawn by a GPU takes no passes of its own",
         {Device::Gpu, false, 1, false, View::Ride, false, true},
         "rider shadow, world!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(waits(FramePlan::make(optionsOf(c.setup))), c.waits);
    }
}

TEST(FramePlan, NamesItsPassesAndTimeGroupsOnce) {
    const FramePlan plan = FramePlan::make(optionsOf({}));
    std::set<std::string_view> names;
    for (const PlannedPass &p : plan.passes) {
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        EXPECT_EQ(&plan.at(p.step), &p);
    }
    const std::vector<std::string_view> &groups = FramePlan::timeGroups();
    EXPECT_EQ(std::set<std::string_view>(groups.begin(), groups.end()).size(), groups.size());
    EXPECT_LE(groups.size(), kMostTimeGroups);
    // Every group is opened by some declared pass, and is found by its name.
    std::set<FramePass> opened;
    for (const PlannedPass &p : plan.passes)
        if (p.timed) opened.insert(*p.timed);
    EXPECT_EQ(opened.size(), groups.size());
    for (size_t g = 0; g < groups.size(); ++g) EXPECT_EQ(FramePlan::group(groups[g]), FramePass(g)) << groups[g];
    // In drawing order: the sky's cells count to the sky, which the benchmark lists after the plants.
    EXPECT_EQ(groups, (std::vector<std::string_view> {"shadow", "riders", "surface", "maize tops", "leaves", "trees", "grass",
                                                      "maize cards", "sky", "glows", "vignette", "composite"}));
}

// The pipelines are the names the declarations list: each found by its name, and each bound by
// some frame of the devices, looks, scales, lenses and views above.
TEST(FramePlan, BindsEveryPipelineTheDeclarationsNameAndNoOther) {
    std::set<FramePipeline> bound;
    for (Device device : {Device::Gpu, Device::Cpu, Device::CpuLowest})
        for (bool dusk : {false, true})
            for (float scale : {1.0f, 0.5f})
                for (bool lens : {false, true})
                    for (View view : {View::Ride, View::Map, View::Showroom, View::ClearBackdrop, View::BackdropColour})
                        for (bool handOver : {false, true})
                            for (bool skyline : {false, true})
                                for (const PlannedPass &p : FramePlan::make(optionsOf({device, dusk, scale, lens, view, handOver, skyline})).passes)
                                    if (p.drawn) bound.insert(p.pipelines.begin(), p.pipelines.end());
    // And a scene handed over unsmoothed, which the opaque pass makes opaque.
    FrameOptions unsmoothed = optionsOf({Device::Cpu, false, 0.5f, false, View::Ride, true});
    unsmoothed.smoothBeforeStretch = unsmoothed.smoothMarks = false;
    for (const PlannedPass &p : FramePlan::make(unsmoothed).passes)
        if (p.drawn) bound.insert(p.pipelines.begin(), p.pipelines.end());
    std::set<std::string_view> names;
    for (FramePipeline p : bound) names.insert(FramePlan::name(p));
    std::set<std::string_view> declared;
    for (const passes::PassDeclaration &d : passes::kDeclarations)
        for (std::string_view name : d.pipelines)
            if (!name.empty()) declared.insert(name);
    EXPECT_EQ(names, declared);
    EXPECT_EQ(declared.size(), passes::kPipelines.count);
    EXPECT_EQ(FramePlan::name(pipeline("land vignette")), "land vignette");
    EXPECT_NE(pipeline("sky"), pipeline("sky vignetted"));
}

TEST(FramePlan, APassBindingAPipelineItsDeclarationDoesNotListIsAFault) {
    PlannedPass sky {planStep("sky")};
    sky.bind({"skyline"});
    EXPECT_EQ(sky.pipelines, std::vector {pipeline("skyline")});
    EXPECT_THROW(sky.bind({"glow"}), InternalFault);
    EXPECT_THROW(sky.bind({"no such pipeline"}), InternalFault);
}

} // namespace
} // namespace vw
