// The device's queue: the timeline's completed work and its callbacks, waits, deferred releases,
// the queue writes through the staging ring or a staging buffer of their own, and submission.
#include "gpu/Device.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/base/Fault.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/DeviceStaging.h"
#include "gpu/GpuError.h"
#include "gpu/Texture.h"

namespace vw::gpu {

uint64_t Device::completed() const {
    uint64_t v = 0;
    check(vkGetSemaphoreCounterValue(device_, timeline_, &v), "Device::poll");
    return v;
}

// `done` is a timeline value: everything filed under it or a lower one counts as finished.
void Device::runCompleted(uint64_t done) {
    // Callbacks may add new entries, so take the finished ones out first.
    std::vector<Pending> ready;
    // Stable, so callbacks run in the order they were filed. With values 5, 7, 6 and `done` 6, the
    // entry for 7 stays and those for 5 and 6 run in that order.
    auto it = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending &p) { return p.value > done; });
    std::move(it, pending_.end(), std::back_inserter(ready));
    pending_.erase(it, pending_.end());
    for (auto &p : ready) p.fn();
    while (!stagingInFlight_.empty() && stagingInFlight_.front().value <= done) stagingInFlight_.pop_front();
}

// Never waits for the GPU: it reads the counter once and runs what has finished by then.
void Device::poll() { runCompleted(completed()); }

void Device::waitFor(uint64_t value) {
    // Zero means that no submission is waited for, so not even the finished callbacks run.
    if (value == 0) return;
    VkSemaphoreWaitInfo wi {VK_STRUCTURE_TYPE_SEMAPHORE_WAIT_INFO};
    wi.semaphoreCount = 1;
    wi.pSemaphores = &timeline_;
    wi.pValues = &value;
    // 10 s tells a lost GPU from a slow frame. A CPU device shares the host's cores with everything
    // else running, so a full frame on a loaded machine may take far longer without being lost.
    const uint64_t limit = features_.software ? 180'000'000'000ull : 10'000'000'000ull;
    VkResult r = vkWaitSemaphores(device_, &wi, limit);
    // Running out of time returns VK_TIMEOUT, which is not VK_SUCCESS, so it fails here just as a
    // lost device does.
    if (r != VK_SUCCESS) fail("Device::poll", r);
    // The counter is read again because the GPU may have passed `value` by now; later work that is
    // done gets its callbacks too.
    runCompleted(completed());
}

void Device::waitIdle() {
    // Queued writes belong to no submission yet, so they are sent first and then waited for with
    // the rest.
    if (!uploads_.empty()) submit({});
    // The wait limit holds per submission, so a queue of many frames on a slow device may drain.
    for (uint64_t v = completed() + 1; v <= lastSubmitted(); ++v) waitFor(v);
}

// With 7 submitted last, the release is filed under 7, or under 8 while a write is queued. If that
// value is already complete, or nothing was ever submitted, it runs at once inside this call.
void Device::defer(std::function<void()> release) {
    // A queue write still waiting for the next submit may name the object: release it after that.
    uint64_t v = lastSubmitted() + (uploads_.empty() ? 0 : 1);
    if (v == 0 || completed() >= v) {
        release();
        return;
    }
    pending_.push_back({v, std::move(release)});
}

// Filed even when all work is done, so the callback runs from a later poll or wait and never
// inside this call. Unlike defer, it does not count writes still queued for the next submit.
void Device::mapAsync(std::function<void()> done) { pending_.push_back({lastSubmitted(), std::move(done)}); }

// Copies the data into the ring and returns its offset there, so the caller's memory is free again
// on return. The copy command reading it must be queued before the next submit, since that
// submit's value decides when the range may be overwritten. May itself submit or wait when the
// ring is full.
uint64_t Device::stage(const void *data, uint64_t size, uint64_t align) {
    if (size > device_staging::kStagingSize) throw GpuError("queue write larger than the staging ring");
    for (;;) {
        // Rounds the head up to the alignment: a head of 100 with align 16 starts at 112.
        uint64_t start = (stagingHead_ + align - 1) / align * align;
        // A piece is never split over the ring's end. With the ring of 2,097,152 bytes and the
        // head at 2,097,008, a write of 1,000 bytes starts again at 0.
        if (start + size > device_staging::kStagingSize) start = 0;
        uint64_t end = start + size;
        // Ranges exclude their end, so [0, 112) and [112, 200) touch without overlapping.
        auto overlaps = [&](uint64_t a, uint64_t b) { return a < end && start < b; };
        bool busy = false;
        // A range is taken while a submission in flight may read it, and also while its copy still
        // waits in uploads_ for the next submit.
        for (const auto &r : stagingInFlight_) busy = busy || overlaps(r.start, r.end);
        for (const auto &r : uploadRanges_) busy = busy || overlaps(r.start, r.end);
        if (!busy) {
            std::memcpy(static_cast<char *>(staging_->mapped()) + start, data, size);
            stagingHead_ = end;
            // The 0 is a placeholder: submit files the range again under its timeline value, which
            // is not known yet.
            uploadRanges_.push_back({0, start, end});
            return start;
        }
        if (!stagingInFlight_.empty()) {
            // The oldest submission finishes first, and waitFor drops its ranges through
            // runCompleted. The loop then tries the same place again, waiting for one more
            // submission each time it is still taken.
            waitFor(stagingInFlight_.front().value);
        } else {
            // Only this submission's own writes fill the ring: send them first.
            submit({});
        }
    }
}

void Device::writeBuffer(Buffer &buffer, uint64_t offset, const void *data, uint64_t size) {
    if (size == 0) return;
    if (offset + size > buffer.size()) throw GpuError(std::string("queue write beyond the end of ") + buffer.label());
    // A write of exactly 512 KiB still goes through the ring; one byte more takes its own buffer.
    if (size > device_staging::kOwnStagingFrom) {
        Buffer own(*this, "buffer staging", size, BufferCopySrc, true);
        std::memcpy(own.mapped(), data, size);
        VkBuffer src = own.handle(), dst = buffer.handle();
        // Runs inside submit, after this call has returned, so the handles and numbers are
        // captured by value. It is queued before `own` ends because defer looks past the last
        // submission only while uploads_ holds something.
        uploads_.push_back([=](VkCommandBuffer cb) {
            VkBufferCopy c {0, offset, size};
            vkCmdCopyBuffer(cb, src, dst, 1, &c);
        });
        return; // `own` goes now, released once that submit is done
    }
    // Sixteen is a multiple of each power-of-two texel size up to 16 bytes, as the buffer offset
    // of an image copy must be; all users of the ring share it.
    uint64_t at = stage(data, size, 16);
    VkBuffer src = staging_->handle(), dst = buffer.handle();
    uploads_.push_back([=](VkCommandBuffer cb) {
        VkBufferCopy c {at, offset, size};
        vkCmdCopyBuffer(cb, src, dst, 1, &c);
    });
}

// Nothing is copied until the next submit, where it takes its turn among the queued writes: it
// sees what earlier ones put into `src` and not what later ones do.
void Device::copyBuffer(const Buffer &src, Buffer &dst, uint64_t size) {
    if (size == 0) return;
    if (size > src.size() || size > dst.size()) throw GpuError(std::string("queue copy beyond the end of ") + dst.label());
    VkBuffer from = src.handle(), to = dst.handle();
    uploads_.push_back([=](VkCommandBuffer cb) {
        VkBufferCopy c {0, 0, size};
        vkCmdCopyBuffer(cb, from, to, 1, &c);
    });
}

// Replaces one whole layer of the first mip level. `data` holds height rows of bytesPerRow bytes
// each and is copied before this returns.
void Device::writeTexture(Texture &texture, const void *data, uint32_t bytesPerRow, uint32_t layer) {
    if (layer >= texture.layers()) VW_FAULT("texture write past the last layer");
    uint64_t size = uint64_t(bytesPerRow) * texture.height();
    // Declared outside the branch so that the staging buffer lives until the copy has been queued
    // below.
    std::unique_ptr<Buffer> own;
    uint64_t at = 0;
    if (size > device_staging::kOwnStagingFrom) {
        own = std::make_unique<Buffer>(*this, "texture staging", size, BufferCopySrc, true);
        std::memcpy(own->mapped(), data, size);
    } else {
        at = stage(data, size, 16);
    }
    VkBuffer src = own ? own->handle() : staging_->handle();
    // The closure dereferences the texture when submit records it, so the object has to stay in
    // place until then. Its layout is also read at that time, after the writes queued before this
    // one.
    Texture *t = &texture;
    uint32_t texelBytes = texture.texelBytes();
    uploads_.push_back([=](VkCommandBuffer cb) {
        CommandEncoder::transition(cb, *t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
        VkBufferImageCopy c {};
        c.bufferOffset = at;
        // Vulkan wants the row length in texels, not bytes: 1,024 bytes at 4 bytes per texel give
        // 256.
        c.bufferRowLength = bytesPerRow / texelBytes;
        c.imageSubresource = {t->aspect(), 0, layer, 1};
        c.imageExtent = {t->width(), t->height(), 1};
        vkCmdCopyBufferToImage(cb, src, t->image(), t->vkLayout(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL), 1, &c);
        CommandEncoder::transition(cb, *t, t->restingLayout());
    });
}

// Writes one mip level of every layer from its top left corner. The layers follow one another in
// `data`, each taking rowsPerImage rows of blocks; width and height are in texels.
void Device::writeTextureLevel(Texture &texture, uint32_t mip, const void *data, uint64_t size, uint32_t bytesPerRow,
                               uint32_t rowsPerImage, uint32_t width, uint32_t height) {
    const TexelBlock block = texelBlock(texture.format());
    // Partly covered blocks count whole: 10 texels in blocks of 4 make 3 across. For uncompressed
    // formats with 1 by 1 blocks this is just the width and height.
    const uint32_t across = (width + block.width - 1) / block.width, down = (height + block.height - 1) / block.height;
    const uint32_t layers = texture.layers();
    if (mip >= texture.mipLevels()) throw GpuError("texture write beyond the last mip level");
    // The last layer needs no padding after its rows. With 256 bytes per row, 64 rows per image,
    // 60 rows down and 3 layers, 256 * 64 * 2 + 256 * 60 = 48,128 bytes are enough. The products
    // are made in 64 bits so that they don't wrap.
    if (bytesPerRow < uint64_t(across) * block.bytes || rowsPerImage < down ||
        size < uint64_t(bytesPerRow) * rowsPerImage * (layers - 1) + uint64_t(bytesPerRow) * down)
        throw GpuError("texture write with too few bytes for its extent");
    const uint32_t mipWidth = std::max(1u, texture.width() >> mip), mipHeight = std::max(1u, texture.height() >> mip);
    // Tests where the last block begins, not where it ends, as a block may hang over the edge. In
    // a level 10 texels wide, 3 blocks of 4 pass, the last beginning at 8, and the extent is cut
    // from 12 to 10; a fourth would begin at 12 and is refused.
    if ((across - 1) * block.width >= mipWidth || (down - 1) * block.height >= mipHeight)
        throw GpuError("texture write beyond the mip level");
    // Vulkan counts the copy in the level's own texels, so the last block row and column end at its edge.
    const uint32_t extentWidth = std::min(across * block.width, mipWidth);
    // The same sum as the least size checked above, so the copies read no further than `data` is
    // known to go.
    const uint64_t levelBytes = uint64_t(bytesPerRow) * (uint64_t(rowsPerImage) * (layers - 1) + down);
    if (levelBytes > device_staging::kOwnStagingFrom) {
        // A large level gets a staging buffer of its own, released after the submit that copies
        // it: through the ring it would wait for frames in flight to free their part, which on a
        // CPU device takes seconds.
        Buffer own(*this, "texture staging", levelBytes, BufferCopySrc, true);
        std::memcpy(own.mapped(), data, levelBytes);
        std::vector<VkBufferImageCopy> regions(layers);
        for (uint32_t layer = 0; layer < layers; ++layer) {
            VkBufferImageCopy &c = regions[layer];
            c = {};
            c.bufferOffset = uint64_t(bytesPerRow) * rowsPerImage * layer;
            // Bytes to blocks to texels: rows of 512 bytes with 8-byte blocks 4 texels wide hold
            // 64 blocks, thus 256 texels.
            c.bufferRowLength = bytesPerRow / block.bytes * block.width;
            c.bufferImageHeight = rowsPerImage * block.height;
            c.imageSubresource = {texture.aspect(), mip, layer, 1};
            c.imageExtent = {extentWidth, std::min(down * block.height, mipHeight), 1};
        }
        VkBuffer src = own.handle();
        Texture *t = &texture;
        // The closure takes its own copy of `regions`, as the local vector is gone when submit
        // records the copy.
        uploads_.push_back([=](VkCommandBuffer cb) {
            CommandEncoder::transition(cb, *t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
            vkCmdCopyBufferToImage(cb, src, t->image(), t->vkLayout(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL), uint32_t(regions.size()),
                                   regions.data());
            CommandEncoder::transition(cb, *t, t->restingLayout());
        });
        return; // `own` goes now, released once that submit is done
    }
    const uint32_t rowsPerCopy = uint32_t(std::clamp<uint64_t>((4ull << 20) / bytesPerRow, 1, down));
    const auto *bytes = static_cast<const uint8_t *>(data);
    VkBuffer src = staging_->handle();
    Texture *t = &texture;
    for (uint32_t layer = 0; layer < layers; ++layer)
        for (uint32_t row = 0; row < down; row += rowsPerCopy) {
            const uint32_t rows = std::min(rowsPerCopy, down - row);
            // Steps over the padding rows of earlier layers in `data`; the ring receives only the
            // rows that are copied.
            const uint64_t from = uint64_t(bytesPerRow) * (uint64_t(rowsPerImage) * layer + row);
            // This may submit to make room, so the pieces of one level can end up in different
            // submissions. Each copy is therefore queued right after its own piece is staged, and
            // leaves the texture in its resting layout.
            const uint64_t at = stage(bytes + from, uint64_t(bytesPerRow) * rows, 16);
            VkBufferImageCopy c {};
            c.bufferOffset = at;
            c.bufferRowLength = bytesPerRow / block.bytes * block.width;
            c.imageSubresource = {t->aspect(), mip, layer, 1};
            // `row` counts rows of blocks, while the offset and extent count texels.
            c.imageOffset = {0, int32_t(row * block.height), 0};
            c.imageExtent = {extentWidth,
                             std::min(rows * block.height, mipHeight - row * block.height), 1};
            uploads_.push_back([=](VkCommandBuffer cb) {
                CommandEncoder::transition(cb, *t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
                vkCmdCopyBufferToImage(cb, src, t->image(), t->vkLayout(VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL), 1, &c);
                CommandEncoder::transition(cb, *t, t->restingLayout());
            });
        }
}

// Sends the queued writes in a command buffer of their own ahead of `commands`, and returns the
// timeline value that marks the batch finished, fit for waitFor. It takes over the command buffers
// handed in: they must come from pool_ and are freed once the batch is done.
uint64_t Device::submit(std::span<const VkCommandBuffer> commands) {
    VkCommandBuffer upload = VK_NULL_HANDLE;
    if (!uploads_.empty()) {
        VkCommandBufferAllocateInfo ai {VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
        ai.commandPool = pool_;
        ai.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        ai.commandBufferCount = 1;
        check(vkAllocateCommandBuffers(device_, &ai, &upload), "vkAllocateCommandBuffers");
        VkCommandBufferBeginInfo bi {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
        bi.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        vkBeginCommandBuffer(upload, &bi);
        const VkAccessFlags2 memory = VK_ACCESS_2_MEMORY_READ_BIT | VK_ACCESS_2_MEMORY_WRITE_BIT;
        const VkAccessFlags2 transfer = VK_ACCESS_2_TRANSFER_WRITE_BIT | VK_ACCESS_2_TRANSFER_READ_BIT;
        // Queue writes land after every earlier command and before every later one.
        CommandEncoder::memoryBarrier(upload, VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, memory, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, transfer);
        for (size_t i = 0; i < uploads_.size(); ++i) {
            // Writes to the same place land in the order they were made.
            if (i)
                CommandEncoder::memoryBarrier(upload, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                                              VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, transfer);
            uploads_[i](upload);
        }
        // Makes the written data visible to whatever reads it next, in this batch or a later one.
        CommandEncoder::memoryBarrier(upload, VK_PIPELINE_STAGE_2_ALL_TRANSFER_BIT, VK_ACCESS_2_TRANSFER_WRITE_BIT,
                                      VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT, memory);
        vkEndCommandBuffer(upload);
        uploads_.clear();
    }
    // Each submission takes the next value, even one without command buffers, which still signals
    // the timeline.
    uint64_t value = nextValue_++;
    std::vector<VkCommandBufferSubmitInfo> cbs;
    auto add = [&](VkCommandBuffer cb) { cbs.push_back({VK_STRUCTURE_TYPE_COMMAND_BUFFER_SUBMIT_INFO, nullptr, cb, 0}); };
    if (upload) add(upload);
    for (VkCommandBuffer cb : commands) add(cb);
    VkSemaphoreSubmitInfo sig {VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO};
    sig.semaphore = timeline_;
    sig.value = value;
    // The signal waits for all stages, so once the value is reached nothing in the batch still
    // reads its staging or command buffers.
    sig.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    VkSubmitInfo2 si {VK_STRUCTURE_TYPE_SUBMIT_INFO_2};
    si.commandBufferInfoCount = uint32_t(cbs.size());
    si.pCommandBufferInfos = cbs.data();
    si.signalSemaphoreInfoCount = 1;
    si.pSignalSemaphoreInfos = &sig;
    check(vkQueueSubmit2(queue_, 1, &si, VK_NULL_HANDLE), "vkQueueSubmit2");
    // Values only grow, so the list stays sorted and runCompleted can drop finished ranges from
    // its front.
    for (auto &r : uploadRanges_) stagingInFlight_.push_back({value, r.start, r.end});
    uploadRanges_.clear();
    VkDevice dev = device_;
    VkCommandPool pool = pool_;
    for (const VkCommandBufferSubmitInfo &c : cbs)
        pending_.push_back({value, [dev, pool, cb = c.commandBuffer] { vkFreeCommandBuffers(dev, pool, 1, &cb); }});
    return value;
}

} // namespace vw::gpu
