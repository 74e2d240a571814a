#pragma once
// Render pipelines for dynamic rendering. The viewport is flipped on every pass, which keeps the
// counter-clockwise winding; culling is off everywhere. A pipeline is made on a build worker once
// its shaders are compiled, with the device's pipeline cache; `handle()` makes it on first use
// where no worker has taken it yet (else waits for it) and rethrows a failure of its shaders or
// its creation there. A pipeline made `onDemand` is only described until `start()` or `handle()`:
// on a CPU device each made pipeline keeps megabytes of compiled code, so variants a world may
// never draw are not made up front.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

#include "gpu/ShaderCode.h"

namespace vw::gpu {

class Device;
struct OnceJob;
class PipelineLayout;

struct VertexAttribute {
    uint32_t location;
    VkFormat format;
    uint32_t offset;
};
struct VertexBufferLayout {
    uint32_t stride;
    bool perInstance = false;
    std::vector<VertexAttribute> attributes;
};

struct BlendState {
    VkBlendFactor srcColor, dstColor, srcAlpha, dstAlpha;
};

// Test passes where the fragment is at least as near as the stored depth (reversed depth), AtMost
// where it is at most as near, Less where it is farther (at depth 0: over whatever was drawn, never
// the bare sky), Equal where it is exactly as near; none of them writes.
enum class DepthMode : uint8_t { None,
                                 Test,
                                 Write,
                                 Always,
                                 LessWrite,
                                 AtMost,
                                 Less,
                                 Equal };

struct RenderPipelineDesc {
    const char *label = "";
    const PipelineLayout *layout = nullptr;
    ShaderCode vertexSpirv, fragmentSpirv; // fragment empty: depth only
    std::vector<VertexBufferLayout> buffers;
    std::optional<VkFormat> colorFormat;
    std::optional<BlendState> blend;
    VkColorComponentFlags writeMask = 0xf;
    DepthMode depth = DepthMode::None;
    uint32_t samples = 1;
    bool alphaToCoverage = false;
    std::optional<bool> roadPaths;        // specialization constant 0
    std::optional<uint32_t> surfaceKinds; // specialization constant 1: the world surface kinds shaded
    bool sceneAa = false;                 // specialization constant 2: edge anti-aliasing in the composite
    bool riderShadowReach = true;         // specialization constant 3: the rider's shadow can fall here
    bool mapView = true;                  // specialization constant 4: map-view contours and markers
    bool mapOthers = true;                // specialization constant 21: a map view's other riders' dots and ghosts
    uint32_t lensTaps = 24;               // specialization constant 5: the depth of field's gather
    int32_t surfaceKind = -1;             // specialization constant 6: the one surface kind shaded, or −1
    bool haze = true;                     // specialization constant 7: the world's haze can show
    bool riderFabric = true;              // specialization constant 8: rider fragments may be of the kit's fabric
    bool riderRelief = true;              // specialization constant 9: the kit's fabric has its relief
    bool roadFineNoise = true;            // specialization constant 10: the road's noise is sine-hashed
    uint32_t airByVertex = 0;             // specialization constant 11: haze per fragment (0), per vertex by day (1) or dusk (2)
    bool riderShadowSoft = true;          // specialization constant 12: the rider's shadow in four taps, else one
    bool lightByVertex = false;           // specialization constant 13: the day ground's and road's light per vertex, where it can be
    bool surfaceFineNoise = true;         // specialization constant 22: the houses', far crowns' and grain's noise is sine-hashed
    bool skyVignette = false;             // specialization constant 14: the sky carries the frame's vignette
    int32_t maizeFace = 0;                // specialization constant 16: the one maize top face shaded (1 to 3), or 0 for any
    int32_t riderJerseyDesign = -1;       // specialization constant 17: the one jersey design shaded, or −1 for any
    int32_t riderBibDesign = -1;          // specialization constant 18: the one bib design shaded, or −1 for any
    // Specialization constant 19: the pipeline draws through the UNORM view of its sRGB target
    // (`colorFormat` stays the target's own) and its fragments encode their colour themselves. A
    // CPU device otherwise converts every stored pixel in a generic path that costs several times
    // the shader's few operations; only a pass that blends needs the target's sRGB view.
    bool encodedOutput = false;
    // Specialization constant 20: the text's own last step on the colour (VW_FRAGMENT_FINISH, see
    // ShaderCompiler::wrap) runs.
    bool fragmentFinish = false;
    // Triangles turned away from the eye (wound clockwise on the frame) are left out.
    bool cullBack = false;
};

class RenderPipeline {
public:
    enum class Start : uint8_t { now,
                                 onDemand };
    RenderPipeline(Device &device, const RenderPipelineDesc &desc, Start start = Start::now);
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline &) = delete;
    RenderPipeline &operator=(const RenderPipeline &) = delete;
    VkPipeline handle() const;
    // Starts making an on-demand pipeline on a build worker (nothing once started).
    void start() const;
    bool started() const { return !deferred_; }
    // Made (or failed): `handle()` no longer waits.
    bool ready() const;
    // Gives a made pipeline back to the device (once the work submitted so far has finished) and
    // returns it to its on-demand state: the next `start` or `handle` makes it again. Nothing while
    // it is still being made or was never started.
    void release() const;
    // The device's pipeline frame at which `handle` last gave this pipeline out.
    uint64_t lastUse() const { return lastUse_; }
    // Whether `handle` has given it out since it was made (or made again).
    bool given() const { return given_; }
    VkPipelineLayout layout() const { return layout_; }
    const std::string &label() const { return label_; }
    // The description it is made from (its label and layout left out).
    const RenderPipelineDesc &desc() const { return desc_; }

private:
    Device &device_;
    // The description, kept to make the pipeline again after a release.
    RenderPipelineDesc desc_;
    mutable bool deferred_ = true; // not started (never, or since its release)
    mutable uint64_t lastUse_ = 0;
    mutable bool given_ = false;
    mutable std::shared_future<VkPipeline> made_;
    mutable std::shared_ptr<OnceJob> making_; // while not made: its job, for `handle` to take over

    mutable VkPipeline pipeline_ = VK_NULL_HANDLE;
    VkPipelineLayout layout_;
    std::string label_;
};

} // namespace vw::gpu
