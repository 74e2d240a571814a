#pragma once
// One frame's command recording, shaped after WebGPU's command encoder and render pass encoder.
// Image layouts are tracked on the CPU; a pass emits its barriers before it begins, unless its
// caller orders it (PassOrder::Declared).
#include <cstdint>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>
#include <utility>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Device;
class Texture;
class Buffer;
class BindGroup;
class RenderPipeline;
class QuerySet;

struct ColorAttachment {
    Texture *view = nullptr;
    Texture *resolve = nullptr;
    std::optional<std::array<float, 4>> clear; // absent: load
    bool store = true;
    // Drawn through the texture's UNORM view, by pipelines with `encodedOutput`.
    bool encoded = false;
};
struct DepthAttachment {
    Texture *view = nullptr;
    float clear = 0;
    bool store = false;
    // Loaded and only tested, in the layout it is sampled in: a pass may read it as a texture too.
    bool readOnly = false;
};

// What orders a render pass after the commands before it.
enum class PassOrder {
    // A barrier for each attachment as it begins, and a transition to its resting layout after.
    OwnBarriers,
    // Attachments that keep one layout (Texture::oneLayout) take none: the caller puts a
    // `CommandEncoder::memoryBarrier` before the pass where it reads or overwrites what earlier
    // commands wrote or read. The others still take their own.
    Declared,
};

class RenderPass {
public:
    void setPipeline(const RenderPipeline &p);
    void setBindGroup(uint32_t index, const BindGroup &group, std::initializer_list<uint32_t> dynamicOffsets = {});
    void setVertexBuffer(uint32_t slot, const Buffer &buffer, uint64_t offset = 0);
    void setIndexBuffer(const Buffer &buffer, bool u16 = false);
    void draw(uint32_t vertices, uint32_t instances = 1, uint32_t firstVertex = 0, uint32_t firstInstance = 0);
    void drawIndexed(uint32_t indices, uint32_t instances, uint32_t firstIndex, int32_t baseVertex, uint32_t firstInstance);
    // The viewport's depth range (0..1 when the pass begins): a fullscreen triangle at z 0 then
    // lies at `near`, so a depth test against the stored depth picks the pixels it shades.
    void setDepthRange(float near, float far);
    // Draws keep to the rectangle from (x, y), in pixels from the top left, clamped to the pass;
    // the whole pass when it begins.
    void setScissor(uint32_t x, uint32_t y, uint32_t w, uint32_t h);
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    // A timestamp between draws; the query must have been reset before the pass began.
    void writeTimestamp(QuerySet &set, uint32_t index);
    void end();
    // A pass handed on (a recorder keeping the open pass) is ended only by its new holder.
    RenderPass(RenderPass &&other) noexcept
        : cb_(other.cb_), attachments_(std::move(other.attachments_)), layout_(other.layout_), width_(other.width_),
          height_(other.height_), order_(other.order_), ended_(other.ended_) {
        other.ended_ = true;
    }
    RenderPass(const RenderPass &) = delete;
    RenderPass &operator=(const RenderPass &) = delete;
    RenderPass &operator=(RenderPass &&) = delete;
    ~RenderPass();

private:
    friend class CommandEncoder;
    RenderPass(VkCommandBuffer cb, std::vector<Texture *> attachments, uint32_t w, uint32_t h, PassOrder order)
        : cb_(cb), attachments_(std::move(attachments)), width_(w), height_(h), order_(order) {}
    VkCommandBuffer cb_;
    std::vector<Texture *> attachments_;
    VkPipelineLayout layout_ = VK_NULL_HANDLE;
    uint32_t width_, height_;
    PassOrder order_;
    bool ended_ = false;
};

class CommandEncoder {
public:
    CommandEncoder(Device &device, const char *label);
    ~CommandEncoder();
    CommandEncoder(const CommandEncoder &) = delete;
    CommandEncoder &operator=(const CommandEncoder &) = delete;

    RenderPass beginRenderPass(const char *label, std::vector<ColorAttachment> colors,
                               std::optional<DepthAttachment> depth, PassOrder order = PassOrder::OwnBarriers);
    // Every command recorded before against every one after, for reads and writes alike; between
    // render passes. On a device that splits at its waits (DeviceFeatures::splitAtWaits) it begins
    // a command buffer of its own.
    void memoryBarrier();
    void copyTextureToBuffer(Texture &texture, Buffer &buffer, uint32_t bytesPerRow);
    void resetQueries(QuerySet &set, uint32_t first, uint32_t count);
    void writeTimestamp(QuerySet &set, uint32_t index);
    // A work query, begun and ended outside any render pass.
    void beginQuery(QuerySet &set, uint32_t index);
    void endQuery(QuerySet &set, uint32_t index);
    void resolveQueries(QuerySet &set, uint32_t first, uint32_t count, Buffer &dst, uint64_t offset);
    void copyBuffer(const Buffer &src, uint64_t srcOffset, Buffer &dst, uint64_t dstOffset, uint64_t size);
    // Submits the recorded commands (after the pending queue writes); returns the timeline value.
    uint64_t submit();
    // The command buffers recorded so far, the open one counted.
    size_t buffers() const { return ended_.size() + (cb_ ? 1 : 0); }

    static void transition(VkCommandBuffer cb, Texture &t, VkImageLayout to, bool force = false);
    // One memory barrier in `cb`, from the first stages' accesses to the second's.
    static void memoryBarrier(VkCommandBuffer cb, VkPipelineStageFlags2 srcStages, VkAccessFlags2 srcAccess,
                              VkPipelineStageFlags2 dstStages, VkAccessFlags2 dstAccess);

private:
    // The open command buffer, marked as holding commands.
    VkCommandBuffer open();
    void beginBuffer();

    Device &device_;
    std::string label_;                  // each command buffer's
    std::vector<VkCommandBuffer> ended_; // before the open one, in order
    VkCommandBuffer cb_ = VK_NULL_HANDLE;
    bool recorded_ = false; // the open one holds commands
    bool submitted_ = false;
};

} // namespace vw::gpu
