/*
 * Turns the frame's options into an ordered list of passes and answers questions about it.
 * FramePlan::make walks the declarations in order and lets each one's plan function fill in its
 * entry from the same facts; the queries then read the finished list without changing it. An entry
 * stands at its declaration's index, which the lookups by step rely on. The time groups depend on
 * the declarations alone, so they are built at first use and shared by all plans.
 */
#include "core/FramePlan.h"

#include <algorithm>

#include "core/PassDeclaration.h"
#include "core/base/Fault.h"

namespace vw {
namespace {

using passes::Facts;
using passes::kDeclarations;
using passes::PassDeclaration;
using passes::Timing;
using T = FrameTarget;

// The groups by name, and each declaration's group, worked out once from the declarations.
struct TimeGroups {
    std::vector<std::string_view> names;
    std::array<std::optional<FramePass>, std::size(kDeclarations)> of {};

    // Names are collected before any pass is given its group, so a pass can join a group that a
    // later declaration opens.
    TimeGroups() {
        for (const PassDeclaration &d : kDeclarations)
            if (!d.timing.group.empty() && !d.timing.joins && find(d.timing.group) == names.size()) names.push_back(d.timing.group);
        if (names.size() > kMostTimeGroups) VW_FAULT("more time groups than the timer keeps");
        for (size_t i = 0; i < std::size(kDeclarations); ++i) {
            const Timing &t = kDeclarations[i].timing;
            // Left without a group, the pass counts to the one open before it.
            if (t.group.empty()) continue;
            const size_t g = find(t.group);
            if (g == names.size()) VW_FAULT("a pass joins a time group no pass opens");
            of[i] = FramePass(g);
        }
    }
    // Returns names.size() for an unknown name, which callers must check before using it as an
    // index.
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

// At half scale with all else met the scene is handed over; at scale 1 the request is refused and
// the frame stays the picture.
bool FramePlan::handsOver(const FrameOptions &o) {
    // Only where the composite would be the plain stretch of a CPU device's reduced scene.
    return o.handOverAsked && o.stretch && o.opaque && o.scene && o.renderScale < 1 && !o.clearBackdrop;
}

FramePlan FramePlan::make(const FrameOptions &options) {
    const Facts f(options);
    FramePlan plan;
    plan.handedOver = f.handedOver;
    plan.vignetteInFragments = f.vignetteInFragments;
    // The lens needs a scene to read, and a handed-over frame has none of it.
    plan.lensed = f.lensed && options.scene && !f.handedOver;
    plan.lensGated = plan.lensed && f.gated;
    // Handed over, the picture is the last target holding the scene: Smoothed if the smoothing
    // runs, otherwise Scene itself.
    plan.picture = !f.handedOver ? T::Frame : f.smoothed ? T::Smoothed : T::Scene;
    plan.passes.reserve(std::size(kDeclarations));
    const TimeGroups &groups = timeGroupsOf();
    for (size_t i = 0; i < std::size(kDeclarations); ++i) {
        const PassDeclaration &d = kDeclarations[i];
        // The step is set before the declaration's plan runs, because bind looks up the permitted
        // pipelines by it. The pass starts undrawn, with empty lists.
        PlannedPass p {PlanStep {uint8_t(i)}, d.name, d.pass, groups.of[i]};
        d.plan(f, p);
        // Undrawn passes are kept too: dropping one would shift the later entries away from their
        // step's index.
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
    // Empty until the first drawn pass, so that one starts a label without a separator before it.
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

// Compares each pass with the targets of earlier render passes only; passes sharing a render pass
// never make it wait for itself. Two reads of one target need no wait. With a rider shadow pass
// that writes RiderShadow and a world pass that reads it, the result is {false, true}.
std::vector<bool> FramePlan::waitsBefore() const {
    std::vector<bool> out;
    std::vector<FrameTarget> read, written;         // by the render passes before the open one
    std::vector<FrameTarget> openRead, openWritten; // by the open one's passes so far
    auto has = [](const std::vector<FrameTarget> &in, FrameTarget t) { return std::find(in.begin(), in.end(), t) != in.end(); };
    auto close = [&] {
        read.insert(read.end(), openRead.begin(), openRead.end());
        written.insert(written.end(), openWritten.begin(), openWritten.end());
        openRead.clear();
        openWritten.clear();
    };
    std::optional<GpuPass> open;
    for (const PlannedPass &p : passes) {
        if (!p.drawn) continue;
        if (open != p.pass) {
            // The finished render pass's targets must join the earlier ones before the new one's
            // first pass is compared.
            close();
            out.push_back(false);
            open = p.pass;
        }
        bool waits = false;
        for (FrameTarget t : p.reads) waits = waits || has(written, t);
        // Writing over a target that was only read also waits, or the earlier read could see the
        // new contents.
        for (FrameTarget t : p.writes) waits = waits || has(written, t) || has(read, t);
        // One waiting pass is enough for the whole render pass; later ones don't reset it.
        if (waits) out.back() = true;
        openRead.insert(openRead.end(), p.reads.begin(), p.reads.end());
        openWritten.insert(openWritten.end(), p.writes.begin(), p.writes.end());
    }
    return out;
}

std::string_view FramePlan::label(GpuPass pass) { return passes::kRenderPasses[pass.index]; }

std::string_view FramePlan::name(FramePipeline pipeline) { return passes::kPipelines.names[pipeline.index]; }

// Appends to what is already bound. A fault partway through leaves the names before the bad one
// bound.
void PlannedPass::bind(std::initializer_list<std::string_view> names) {
    const passes::Binds &declared = kDeclarations[step.index].pipelines;
    for (std::string_view name : names) {
        // The empty name is refused separately, as the declared list can itself hold empty entries
        // that would match it.
        if (name.empty() || std::find(declared.begin(), declared.end(), name) == declared.end())
            VW_FAULT("a pass binds a pipeline its declaration does not list");
        pipelines.push_back(FramePipeline {uint8_t(passes::kPipelines.find(name))});
    }
}

} // namespace vw
