#pragma once
// A frame as a plan of passes: which passes it draws, in what order, the targets each reads and
// writes and the pipelines it binds, worked out on the CPU from what the renderer holds and what
// the frame shows. World::render makes the plan and records it; nothing here touches a device, so
// the order and what a frame leaves out are tested without one.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vw {

// A group a frame's GPU time is split into (PassTimer, the benchmark's columns, the frame trace):
// its place in FramePlan::timeGroups(), which the declared passes name in drawing order.
enum class FramePass : uint8_t {};
// As many groups as the timer keeps room for.
inline constexpr size_t kMostTimeGroups = 16;

// A pass a frame may draw: its place among the declared passes (PassDeclaration.h), where
// planStep("sky") finds it by its name.
struct PlanStep {
    uint8_t index = 0;
    auto operator<=>(const PlanStep &) const = default;
};

// A render pass the plan's passes are recorded into: its place among the declared render passes
// (PassDeclaration.h), where renderPass("world") finds it by its name, which is also its label.
struct GpuPass {
    uint8_t index = 0;
    auto operator<=>(const GpuPass &) const = default;
};

enum class FrameTarget : uint8_t {
    Frame,          // what the caller hands in
    Scene,          // an offscreen scene, below full scale or for the composite
    Smoothed,       // the reduced scene's edges smoothed
    Depth,          // the world pass's depth
    Edges,          // the edges the lens marks, in a depth of their own
    RiderShadow,    // the rider shadow map
    Msaa,           // multisampled colour, resolved into the scene or the frame
    SkylineColumns, // a skyline field's tops per column of azimuth
    SkylineFaces,   // a skyline field's lit faces at a fraction of the scene's size
    SmoothMarks,    // the edges the reduced scene's smoothing marks, in a depth of their own
};

// A pipeline a pass may bind: its place among the names the declared passes bind
// (PassDeclaration.h), where pipeline("sky") finds it by its name.
struct FramePipeline {
    uint8_t index = 0;
    auto operator<=>(const FramePipeline &) const = default;
};

// What a plan is made from.
struct FrameOptions {
    // What the renderer holds for its device, look and quality.
    bool msaa = false;                // a multisampled colour target
    bool scene = false;               // an offscreen scene target
    bool drawsEncoded = false;        // the world pass and composite draw through UNORM views
    bool vignettedFragments = false;  // a plain frame's world fragments take the vignette
    bool lens = false;                // the depth of field
    bool lensSharp = false;           // its gated pipelines, over a single-sampled depth
    bool lensMarks = false;           // its edge marks, with their target
    bool stretch = false;             // the stretch of a reduced scene that smooths its edges
    bool smoothBeforeStretch = false; // the reduced scene smoothed at its own size first
    bool smoothMarks = false;         // over the edges it marks first, alone
    bool opaque = false;              // the pipeline that makes a handed-over scene opaque
    bool skyGrid = false;             // the day sky by vertex, with its sun and vignetted pipelines
    bool skyline = false;             // a skyline draws the sky
    bool skylineColumns = false;      // from the tops its column pass works out
    bool skylineFaces = false;        // and the faces its face pass works out (by day)
    bool glows = false;               // the dark look's lamp halos and lights
    bool maizeTops = false, leaves = false, trees = false, grass = false, maizeCards = false;
    bool riders = true; // the riders (a gradual start's first frames leave them out)
    // The surface's variants by the kinds of each run (a gradual start's first frames draw the
    // renderer's broad ones instead); no step of the plan changes with it.
    bool surfaceVariants = false;
    // What this frame shows.
    float renderScale = 1;
    bool fullSizeDepth = true;   // the depth is of the frame's size
    bool shadow = false;         // the rider's shadow falls in this frame
    bool backdropColour = false; // a plain colour behind the world instead of the sky
    bool clearBackdrop = false;  // a transparent backdrop
    bool showroom = false;       // the rider alone, without the world's plants
    bool handOverAsked = false;  // the host takes a reduced scene as it is (World::setSceneHandOver)
};

struct PlannedPass {
    PlanStep step;
    std::string_view name;
    GpuPass pass;
    // The time group this pass opens; none: it counts to the group open before it.
    std::optional<FramePass> timed;
    bool drawn = false;
    std::vector<FrameTarget> reads, writes;
    std::vector<FramePipeline> pipelines; // what it may bind
    // Adds these pipelines, by name, to what it binds; a name its declaration does not list is a fault.
    void bind(std::initializer_list<std::string_view> names);
};

struct FramePlan {
    std::vector<PlannedPass> passes;  // every declared pass, in order, drawn or not
    bool handedOver = false;          // the picture is the scene, not the frame
    bool vignetteInFragments = false; // the world pass's fragments take the vignette
    bool lensed = false;              // the composite draws the depth of field
    bool lensGated = false;           // over the depth, in its gated pipelines
    FrameTarget picture = FrameTarget::Frame;

    static FramePlan make(const FrameOptions &options);
    // Whether a frame with these options hands its reduced scene over as its picture.
    static bool handsOver(const FrameOptions &options);
    const PlannedPass &at(PlanStep step) const { return passes[step.index]; }
    bool draws(PlanStep step) const { return at(step).drawn; }
    bool binds(PlanStep step, FramePipeline pipeline) const;
    // The drawn passes' steps in order.
    std::vector<PlanStep> drawnSteps() const;
    // "world: riders, surface, sky; composite: composite": the drawn passes by render pass.
    std::string describe() const;
    // For each drawn render pass in order, whether it waits for the render passes drawn before it
    // in the frame: it reads what one of them wrote, or writes what one of them read or wrote.
    std::vector<bool> waitsBefore() const;

    static std::string_view label(GpuPass pass); // the render pass's debug label
    static std::string_view name(FramePipeline pipeline);
    // The time groups, in drawing order: each named by the pass that opens it under that name (a
    // pass may also join a group another opens, or count to the group open before it).
    static const std::vector<std::string_view> &timeGroups();
    // The group of that name; a name no pass opens is a fault.
    static FramePass group(std::string_view name);
    static std::string_view name(FramePass group) { return timeGroups()[size_t(group)]; }
};

} // namespace vw
