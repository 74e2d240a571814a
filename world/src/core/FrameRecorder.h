#pragma once
// Records a frame's plan onto the GPU: walks the planned passes in order, beginning each render
// pass with the first of its passes and ending it after the last, and records each drawn pass
// through the recording found under its declared name (PassDeclaration.h), which gets what it
// reads from the frame's inputs, the object its declaration reads among them, and nothing of the
// world or its renderer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/FramePlan.h"
#include "core/PassDeclaration.h"
#include "render/Renderer.h"

namespace vw::gpu {
class CommandEncoder;
class QuerySet;
class RenderPipeline;
class Texture;
} // namespace vw::gpu

namespace vw {

class PassTimer;

// What a frame's passes read, worked out before they are recorded. Pointers are none where the
// world has nothing for that pass (and then the plan does not draw it).
struct FrameInputs {
    const FramePlan &plan;
    gpu::Texture &frame;        // what the caller hands in
    gpu::Texture &sceneOrFrame; // what the world pass draws into
    const renderer::Globals &globals;
    const renderer::Planes &planes;
    const renderer::DetailSwitch &detail;
    Vec3 eye;
    // What draws bind and draw into.
    const renderer::FrameBindings &bindings;
    const renderer::BackdropPipelines &backdrop;
    const renderer::Targets &targets;
    const std::optional<std::array<double, 4>> &backdropColour;
    bool clearBackdrop = false;
    bool drawsEncoded = false;
    float renderScale = 1;
    // The riders: the one whose shadow falls (none: no rider) and those the world pass draws.
    gpu::Texture *riderShadow = nullptr;
    const renderer::RiderDraw *shadowRider = nullptr;
    const std::vector<const renderer::RiderDraw *> &riders;
    // The surface's visible runs near to far, each with the pipeline it takes.
    struct SurfaceRun {
        const renderer::Part *part;
        renderer::Range range;
        const gpu::RenderPipeline *pipeline;
    };
    const std::vector<SurfaceRun> &surface;
    // The sky's cells the land leaves open, where the sky draws by them.
    const std::vector<renderer::SkyCells::Run> &skyRuns;
    const renderer::DuskPass *dusk = nullptr; // the lamps' lights, at dusk
    // What each pass reads of its own, by step: the object its declaration's input takes from the
    // renderer (none where it holds none).
    std::array<void *, passes::kCount> own {};
    // A CPU device's world pass marks a batch every this many triangles (0: none) in these queries.
    uint32_t batch = 0;
    gpu::QuerySet *batchMarks = nullptr;
    uint32_t mostBatches = 0;
    // The per-group timestamps, when this frame is timed.
    PassTimer *timer = nullptr;
    // The render passes ordered by what they read and write (gpu::PassOrder::Declared), after a
    // barrier before the frame against the frames before it; else each by its own barriers.
    bool declaredOrder = false;

    // What the pass of that step reads of its own, as the type its declaration gives it.
    template <class Object, PlanStep step> Object *input() const {
        static_assert(passes::kDeclarations[step.index].input.type == passes::typeOf<Object>(), "the pass is declared to read another type");
        return static_cast<Object *>(own[step.index]);
    }
    // What each pass reads of its own, taken from the renderer as the declarations say.
    static std::array<void *, passes::kCount> taken(renderer::Renderer &renderer);
};

class FrameRecorder {
public:
    // Records every drawn pass of the inputs' plan into the encoder; returns the batches marked.
    static uint32_t record(gpu::CommandEncoder &encoder, const FrameInputs &inputs);
    // The names of the passes that have a recording, and of the render passes it knows how to
    // begin, in the order they are listed.
    static std::vector<std::string_view> recordedPasses();
    static std::vector<std::string_view> begunRenderPasses();
};

} // namespace vw
