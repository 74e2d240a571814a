#pragma once
// The lens pass: a fullscreen pass that replaces the composite with motion blur and depth of field.
// The riders' own lens pipelines (no alpha writes, so riders take no streaks) belong to the rider pass.
#include <memory>
#include <optional>
#include <string>
#include <vulkan/vulkan.h>

#include "gpu/RenderPipeline.h"

namespace vw::gpu {
class BindGroupLayout;
class Device;
class PipelineLayout;
} // namespace vw::gpu

namespace vw::renderer {

// Which pixels of a frame can blur, from the frame's lens values alone: a pixel's depth of field
// reaches 0.6 pixels only below one depth or above another (reversed depth), and its motion blur
// only when the frame has any. A device that shades in software pays for the gather on every
// pixel it draws, whether the pixel blurs or not, so the gather is drawn only over these depths.
struct LensGate {
    bool everywhere = true;    // motion blur, or values the bounds cannot be drawn from
    std::optional<float> near; // the pixels at this depth or nearer can blur
    std::optional<float> far;  // the pixels at this depth or farther can blur
};

class LensPass {
public:
    LensPass(gpu::Device &device, const gpu::BindGroupLayout &globals, VkFormat format, bool multisampled, bool dark,
             bool edgeAa = false, uint32_t taps = 24, bool encoded = false);
    ~LensPass();
    // Prelude, backdrop and the lens text for a single- or multisampled depth target; `sceneSize`:
    // drawn only over a scene of the frame's own size; `marksEdges`: the sharp lens that leaves the
    // edges as they are and marks them in the depth instead.
    static std::string text(bool multisampled, bool sceneSize = false, bool marksEdges = false);
    // The frame's lens values as its globals carry them (blur at infinity in image heights, focus
    // distance, motion factor), `height` the scene's height in pixels.
    static LensGate gate(float blur, float focus, float motion, float height);
    // Starts making the pipelines a frame draws, gated by the depth (`gate`) or not, so they are
    // made side by side before the frame waits for them.
    void prepare(const LensGate *gate) const;

    std::unique_ptr<gpu::BindGroupLayout> layout;
    std::unique_ptr<gpu::PipelineLayout> pipelineLayout;
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    // With a single-sampled depth: the lens over the stored depth (read only), as the whole frame
    // without its gather, and with its gather where the depth test lets a fragment through.
    std::unique_ptr<gpu::RenderPipeline> sharp, gatherNear, gatherFar;
    // Where the lens smooths the edges too: the whole frame as it is, its edges marked in a depth
    // of their own (Targets::edges), over whose marks alone the sharp lens then draws.
    std::unique_ptr<gpu::RenderPipeline> sharpMarks;
};

} // namespace vw::renderer
