/*
 * Records GPU work into command buffers and submits it as one ordered list. The encoder writes to
 * one open buffer, cb_, and gathers finished ones in ended_; a RenderPass records into the buffer
 * that was open when it began. Every texture carries its tracked layout, which passes and copies
 * read and update while recording, so submissions have to run in the order they were recorded. A
 * pass must end before the encoder records copies, barriers or another pass.
 */
#include "gpu/CommandEncoder.h"

#include <algorithm>

#include "core/base/Fault.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/Device.h"
#include "gpu/GpuError.h"
#include "gpu/QuerySet.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Texture.h"

namespace vw::gpu {

// Moves all mips and layers of a texture to one layout, with a barrier that waits for all earlier
// work and holds back all later work. The old layout comes from the tracked one; if that is still
// UNDEFINED, Vulkan may discard the contents.
void CommandEncoder::transition(VkCommandBuffer cb, Texture &t, VkImageLayout to, bool force) {
    // With `force` the barrier is recorded even when the layout stays the same, for the sake of
    // its ordering.
    if (t.layout == to && !force) return;
    VkImageMemoryBarrier2 b {VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER_2};
    b.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    b.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT | VK_ACCESS_2_MEMORY_READ_BIT;
    b.dstStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    b.dstAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT | VK_ACCESS_2_MEMORY_READ_BIT;
    b.oldLayout = t.vkLayout(t.layout);
    b.newLayout = t.vkLayout(to);
    b.srcQueueFamilyIndex = b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    b.image = t.image();
    b.subresourceRange = {t.aspect(), 0, t.mipLevels(), 0, t.layers()};
    VkDependencyInfo di {VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
    di.imageMemoryBarrierCount = 1;
    di.pImageMemoryBarriers = &b;
    vkCmdPipelineBarrier2(cb, &di);
    t.layout = to;
}

void CommandEncoder::memoryBarrier(VkCommandBuffer cb, VkPipelineStageFlags2 srcStages, VkAccessFlags2 srcAccess,
                                   VkPipelineStageFlags2 dstStages, VkAccessFlags2 dstAccess) {
    VkMemoryBarrier2 mb {VK_STRUCTURE_TYPE_MEMORY_BARRIER_2};
    mb.srcStageMask = srcStages;
    mb.srcAccessMask = srcAccess;
    mb.dstStageMask = dstStages;
    mb.dstAccessMask = dstAccess;
    VkDependencyInfo di {VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
    di.memoryBarrierCount = 1;
    di.pMemoryBarriers = &mb;
    vkCmdPipelineBarrier2(cb, &di);
}

namespace {

// An attachment taken into its layout for a pass: by a barrier of its own, or, in a pass its caller
// orders, by the tracked layout alone where the device sees one layout (after its first use).
void attach(VkCommandBuffer cb, Texture &t, VkImageLayout to, PassOrder order) {
    if (order == PassOrder::Declared && t.oneLayout() && t.layout != VK_IMAGE_LAYOUT_UNDEFINED) t.layout = to;
    else CommandEncoder::transition(cb, t, to, true);
}

} // namespace

// Orders everything recorded before it against everything after it. It must not be called during a
// render pass: a split here would leave the pass recording into a buffer that has already ended.
void CommandEncoder::memoryBarrier() {
    // A CPU device's barrier waits for the work before it in its own command buffer alone, its one
    // queue thread idle meanwhile; its rasterisers draw in submission order anyway. Begun with a
    // buffer of its own, the barrier orders the same, and that thread sets up the passes after it
    // while the rasterisers draw those before.
    if (recorded_ && device_.features().splitAtWaits) {
        check(vkEndCommandBuffer(cb_), "vkEndCommandBuffer");
        // The finished buffer joins the list before the new one opens, which keeps submission
        // order equal to recording order. A barrier at the head of the new buffer still covers the
        // old one, since its scope reaches back over earlier buffers on the same queue.
        ended_.push_back(cb_);
        beginBuffer();
    }
    const VkAccessFlags2 all = VK_ACCESS_2_MEMORY_WRITE_BIT | VK_ACCESS_2_MEMORY_READ_BIT;
    memoryBarrier(open(), VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, all, VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, all);
}

CommandEncoder::CommandEncoder(Device &device, const char *label) : device_(device), label_(label) { beginBuffer(); }

void CommandEncoder::beginBuffer() {
    VkCommandBufferAllocateInfo ai {VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    ai.commandPool = device_.commandPool();
    ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    ai.commandBufferCount = 1;
    check(vkAllocateCommandBuffers(device_.handle(), &ai, &cb_), "vkAllocateCommandBuffers");
    device_.nameObject(VK_OBJECT_TYPE_COMMAND_BUFFER, uint64_t(cb_), label_.c_str());
    VkCommandBufferBeginInfo bi {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    check(vkBeginCommandBuffer(cb_, &bi), "vkBeginCommandBuffer");
    // A fresh buffer counts as empty, so a barrier asked for right away doesn't split off a buffer
    // with nothing in it.
    recorded_ = false;
}

// Encoder commands take the buffer through here, not from cb_, so that memoryBarrier() knows there
// is work to split off.
VkCommandBuffer CommandEncoder::open() {
    recorded_ = true;
    return cb_;
}

// An encoder dropped without submit() frees its buffers at once, as the GPU never got them. After
// submit() they are left to the Device.
CommandEncoder::~CommandEncoder() {
    if (submitted_) return;
    if (cb_) {
        vkEndCommandBuffer(cb_);
        ended_.push_back(cb_);
    }
    if (!ended_.empty()) vkFreeCommandBuffers(device_.handle(), device_.commandPool(), uint32_t(ended_.size()), ended_.data());
}

// Takes the attachments into their layouts first, since layout changes aren't allowed once
// rendering has begun. Then it starts the pass with viewport and scissor over the whole area.
RenderPass CommandEncoder::beginRenderPass(const char *label, std::vector<ColorAttachment> colors,
                                           std::optional<DepthAttachment> depth, PassOrder order) {
    VkCommandBuffer cb = open();
    std::vector<Texture *> used;
    std::vector<VkRenderingAttachmentInfo> cas;
    uint32_t w = 1, h = 1;
    for (auto &c : colors) {
        attach(cb, *c.view, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, order);
        used.push_back(c.view);
        VkRenderingAttachmentInfo a {VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
        a.imageView = c.encoded ? c.view->encodedView() : c.view->view();
        if (a.imageView == VK_NULL_HANDLE) VW_FAULT("colour attachment drawn encoded without a UNORM view");
        a.imageLayout = c.view->vkLayout(VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        a.loadOp = c.clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
        // The resolve below happens whatever the store op is, so a multisampled target can drop
        // its samples with `store` false and still leave the averaged picture in `resolve`.
        a.storeOp = c.store ? VK_ATTACHMENT_STORE_OP_STORE : VK_ATTACHMENT_STORE_OP_DONT_CARE;
        if (c.clear)
            for (int i = 0; i < 4; ++i) a.clearValue.color.float32[i] = (*c.clear)[i];
        if (c.resolve) {
            attach(cb, *c.resolve, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, order);
            used.push_back(c.resolve);
            a.resolveMode = VK_RESOLVE_MODE_AVERAGE_BIT;
            a.resolveImageView = c.resolve->view();
            a.resolveImageLayout = c.resolve->vkLayout(VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
        }
        // The last colour attachment sets the pass's size, so all of them should share one. Depth
        // gives the size only when there are no colours.
        w = c.view->width();
        h = c.view->height();
        cas.push_back(a);
    }
    VkRenderingAttachmentInfo da {VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    if (depth) {
        const VkImageLayout layout =
            depth->readOnly ? VK_IMAGE_LAYOUT_DEPTH_READ_ONLY_OPTIMAL : VK_IMAGE_LAYOUT_DEPTH_ATTACHMENT_OPTIMAL;
        attach(cb, *depth->view, layout, order);
        used.push_back(depth->view);
        da.imageView = depth->view->view();
        da.imageLayout = depth->view->vkLayout(layout);
        if (depth->readOnly) {
            da.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
            // Depth that is only tested against keeps its contents, and NONE, unlike STORE, counts
            // as no write to it.
            da.storeOp = VK_ATTACHMENT_STORE_OP_NONE;
        } else {
            // Writable depth is cleared at the start of every pass. Depth from an earlier pass can
            // be used again only through `readOnly`, and that earlier pass must have stored it.
            da.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
            da.storeOp = depth->store ? VK_ATTACHMENT_STORE_OP_STORE : VK_ATTACHMENT_STORE_OP_DONT_CARE;
            da.clearValue.depthStencil.depth = depth->clear;
        }
        if (colors.empty()) {
            w = depth->view->width();
            h = depth->view->height();
        }
    }
    VkRenderingInfo ri {VK_STRUCTURE_TYPE_RENDERING_INFO};
    ri.renderArea = {{0, 0}, {w, h}};
    ri.layerCount = 1;
    ri.colorAttachmentCount = uint32_t(cas.size());
    ri.pColorAttachments = cas.data();
    ri.pDepthAttachment = depth ? &da : nullptr;
    (void)label;
    vkCmdBeginRendering(cb, &ri);
    // NDC y up as in WebGPU: the viewport is flipped on every pass.
    VkViewport vp {0, float(h), float(w), -float(h), 0, 1};
    VkRect2D sc {{0, 0}, {w, h}};
    vkCmdSetViewport(cb, 0, 1, &vp);
    vkCmdSetScissor(cb, 0, 1, &sc);
    // The pass takes the attachment list along, resolve targets included, so that end() can return
    // each one to its resting layout.
    return RenderPass(cb, std::move(used), w, h, order);
}

void RenderPass::setPipeline(const RenderPipeline &p) {
    vkCmdBindPipeline(cb_, VK_PIPELINE_BIND_POINT_GRAPHICS, p.handle());
    // setBindGroup binds against this layout, so a pipeline has to be set before the first bind
    // group.
    layout_ = p.layout();
}

// `offsets` holds one byte offset for each UniformDynamic binding of the group, in order of
// binding number.
void RenderPass::setBindGroup(uint32_t index, const BindGroup &group, std::initializer_list<uint32_t> offsets) {
    VkDescriptorSet s = group.handle();
    vkCmdBindDescriptorSets(cb_, VK_PIPELINE_BIND_POINT_GRAPHICS, layout_, index, 1, &s, uint32_t(offsets.size()),
                            offsets.begin());
}

void RenderPass::setVertexBuffer(uint32_t slot, const Buffer &buffer, uint64_t offset) {
    VkBuffer b = buffer.handle();
    vkCmdBindVertexBuffers(cb_, slot, 1, &b, &offset);
}

void RenderPass::setIndexBuffer(const Buffer &buffer, bool u16) {
    // The buffer is bound from its start; draws reach later parts through `firstIndex`, which
    // counts indices and not bytes.
    vkCmdBindIndexBuffer(cb_, buffer.handle(), 0, u16 ? VK_INDEX_TYPE_UINT16 : VK_INDEX_TYPE_UINT32);
}

void RenderPass::draw(uint32_t vertices, uint32_t instances, uint32_t firstVertex, uint32_t firstInstance) {
    vkCmdDraw(cb_, vertices, instances, firstVertex, firstInstance);
}

void RenderPass::drawIndexed(uint32_t indices, uint32_t instances, uint32_t firstIndex, int32_t baseVertex,
                             uint32_t firstInstance) {
    vkCmdDrawIndexed(cb_, indices, instances, firstIndex, baseVertex, firstInstance);
}

void RenderPass::setDepthRange(float near, float far) {
    // Keeps the flip that beginRenderPass set up. With a height of 1080 the viewport starts at
    // 1080 and runs -1080, so NDC y = 1 lands on row 0 and y = -1 on 1080.
    VkViewport vp {0, float(height_), float(width_), -float(height_), near, far};
    vkCmdSetViewport(cb_, 0, 1, &vp);
}

void RenderPass::setScissor(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    // Clamps the corner first, so the subtractions below can't wrap below zero. In a pass 800
    // wide, x = 700 with w = 200 gives a width of 100, and x = 900 becomes 800 with a width of 0.
    x = std::min(x, width_), y = std::min(y, height_);
    VkRect2D sc {{int32_t(x), int32_t(y)}, {std::min(w, width_ - x), std::min(h, height_ - y)}};
    vkCmdSetScissor(cb_, 0, 1, &sc);
}

void RenderPass::writeTimestamp(QuerySet &set, uint32_t index) {
    vkCmdWriteTimestamp2(cb_, VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, set.handle(), index);
}

void RenderPass::end() {
    // The destructor calls end() as well, so a second call must do nothing.
    if (ended_) return;
    ended_ = true;
    vkCmdEndRendering(cb_);
    for (Texture *t : attachments_) {
        // In a declared pass the caller's own barriers do the ordering, so for a one-layout
        // texture only the tracked layout changes.
        if (order_ == PassOrder::Declared && t->oneLayout()) t->layout = t->restingLayout();
        else CommandEncoder::transition(cb_, *t, t->restingLayout());
    }
}

RenderPass::~RenderPass() { end(); }

// Copies mip 0 of layer 0 and puts the texture back in the layout it came in. The data can be read
// from the buffer's mapping once the submission has finished on the GPU.
void CommandEncoder::copyTextureToBuffer(Texture &texture, Buffer &buffer, uint32_t bytesPerRow) {
    VkCommandBuffer cb = open();
    VkImageLayout back = texture.layout;
    transition(cb, texture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    VkBufferImageCopy c {};
    // Vulkan counts the row length in texels, and this takes 4 bytes for each: 1024 bytes per row
    // become 256 texels.
    c.bufferRowLength = bytesPerRow / 4;
    c.imageSubresource = {texture.aspect(), 0, 0, 1};
    c.imageExtent = {texture.width(), texture.height(), 1};
    vkCmdCopyImageToBuffer(cb, texture.image(), texture.vkLayout(VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL), buffer.handle(), 1, &c);
    // Vulkan has no transition to UNDEFINED, so a texture that had no layout yet stays in the
    // transfer source layout.
    if (back != VK_IMAGE_LAYOUT_UNDEFINED) transition(cb, texture, back);
    memoryBarrier(cb, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_2_HOST_BIT, VK_ACCESS_2_HOST_READ_BIT);
}

void CommandEncoder::copyBuffer(const Buffer &src, uint64_t srcOffset, Buffer &dst, uint64_t dstOffset, uint64_t size) {
    VkCommandBuffer cb = open();
    VkBufferCopy c {srcOffset, dstOffset, size};
    vkCmdCopyBuffer(cb, src.handle(), dst.handle(), 1, &c);
    // Makes the copied bytes visible both to the CPU and to any later GPU command, so callers need
    // no barrier before reading `dst`.
    memoryBarrier(cb, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_2_HOST_BIT | VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, VK_ACCESS_2_HOST_READ_BIT | VK_ACCESS_2_MEMORY_READ_BIT);
}

// Queries need this reset before each new use, and Vulkan allows it only outside a render pass.
void CommandEncoder::resetQueries(QuerySet &set, uint32_t first, uint32_t count) {
    vkCmdResetQueryPool(open(), set.handle(), first, count);
}

void CommandEncoder::writeTimestamp(QuerySet &set, uint32_t index) {
    vkCmdWriteTimestamp2(open(), VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, set.handle(), index);
}

// The flags are 0, so an occlusion query tells only zero from nonzero, not an exact sample count.
// Begin and end must fall in the same command buffer, with no memoryBarrier() between them that
// could split it.
void CommandEncoder::beginQuery(QuerySet &set, uint32_t index) { vkCmdBeginQuery(open(), set.handle(), index, 0); }

void CommandEncoder::endQuery(QuerySet &set, uint32_t index) { vkCmdEndQuery(open(), set.handle(), index); }

void CommandEncoder::resolveQueries(QuerySet &set, uint32_t first, uint32_t count, Buffer &dst, uint64_t offset) {
    VkCommandBuffer cb = open();
    // Writes one 64-bit value per query, 8 bytes apart: 4 queries at offset 0 fill bytes 0 to 31.
    // The wait flag holds the copy until every result is there, so each query in the range must
    // have been written.
    vkCmdCopyQueryPoolResults(cb, set.handle(), first, count, dst.handle(), offset, 8,
                              VK_QUERY_RESULT_64_BIT | VK_QUERY_RESULT_WAIT_BIT);
    // Lets a following copyBuffer read the results, for instance into a buffer the CPU can map.
    memoryBarrier(cb, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_READ_BIT);
}

// Ends the open buffer, even an empty one, and passes the whole list on in recording order. The
// encoder is spent afterwards: cb_ is null, so nothing more can be recorded.
uint64_t CommandEncoder::submit() {
    check(vkEndCommandBuffer(cb_), "vkEndCommandBuffer");
    ended_.push_back(cb_);
    cb_ = VK_NULL_HANDLE;
    submitted_ = true;
    return device_.submit(ended_);
}

} // namespace vw::gpu
