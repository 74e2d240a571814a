#include "gpu/OffscreenRing.h"

#include <algorithm>
#include <cstring>

#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/GpuError.h"
#include "gpu/Texture.h"

namespace vw::gpu {

OffscreenRing::OffscreenRing(Device &device, uint32_t width, uint32_t height)
    : device_(device), width_(std::max(width, 1u)), height_(std::max(height, 1u)) {
    VkSemaphoreTypeCreateInfo type {};
    type.sType = VK_STRUCTURE_TYPE_SEMAPHORE_TYPE_CREATE_INFO;
    type.semaphoreType = VK_SEMAPHORE_TYPE_TIMELINE;
    VkSemaphoreCreateInfo info {};
    info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    info.pNext = &type;
    check(vkCreateSemaphore(device_.handle(), &info, nullptr, &finished_), "vkCreateSemaphore");
    device_.nameObject(VK_OBJECT_TYPE_SEMAPHORE, uint64_t(finished_), "frames finished");
}

OffscreenRing::~OffscreenRing() {
    // The last mark may still be queued behind the frames; the semaphore must outlive it.
    if (signalled_ > 0) {
        VkSemaphoreWaitInfo wait {};
        wait.sType = VK_STRUCTURE_TYPE_SEMAPHORE_WAIT_INFO;
        wait.semaphoreCount = 1;
        wait.pSemaphores = &finished_;
        wait.pValues = &signalled_;
        (void)vkWaitSemaphores(device_.handle(), &wait, UINT64_MAX);
    }
    vkDestroySemaphore(device_.handle(), finished_, nullptr);
}

void OffscreenRing::collect() {
    uint64_t done = 0;
    check(vkGetSemaphoreCounterValue(device_.handle(), finished_, &done), "OffscreenRing::collect");
    for (auto &s : slots_)
        if (s.state == Slot::InFlight && s.sequence <= done) s.state = Slot::Finished;
    // Only the newest finished frame is kept.
    Slot *newest = nullptr;
    for (auto &s : slots_)
        if (s.state == Slot::Finished && (!newest || s.sequence > newest->sequence)) newest = &s;
    for (auto &s : slots_)
        if (s.state == Slot::Finished && &s != newest) s.state = Slot::Free;
}

uint32_t OffscreenRing::inFlight() const {
    return uint32_t(std::count_if(slots_.begin(), slots_.end(), [](const Slot &s) { return s.state == Slot::InFlight; }));
}

std::optional<uint32_t> OffscreenRing::freeSlot() const {
    for (uint32_t i = 0; i < 3; ++i)
        if (slots_[i].state == Slot::Free) return i;
    return std::nullopt;
}

std::optional<uint32_t> OffscreenRing::acquire() {
    if (awaitSlot() == Await::RanOut) return std::nullopt;
    return freeSlot();
}

OffscreenRing::Await OffscreenRing::awaitSlot() {
    device_.poll();
    collect();
    if (inFlight() < 2) return freeSlot() ? Await::Free : Await::RanOut;
    // Two in flight: sleep until the older one finishes, as FIFO acquisition would, but no longer
    // than the limit.
    const Slot *oldest = nullptr;
    for (const auto &s : slots_)
        if (s.state == Slot::InFlight && (!oldest || s.sequence < oldest->sequence)) oldest = &s;
    VkSemaphoreWaitInfo wait {};
    wait.sType = VK_STRUCTURE_TYPE_SEMAPHORE_WAIT_INFO;
    wait.semaphoreCount = 1;
    wait.pSemaphores = &finished_;
    wait.pValues = &oldest->sequence;
    VkResult r = vkWaitSemaphores(device_.handle(), &wait, acquireWaitNs);
    if (r == VK_TIMEOUT) return Await::RanOut;
    check(r, "OffscreenRing::awaitSlot");
    device_.poll();
    collect();
    return freeSlot() ? Await::Finished : Await::RanOut;
}

Texture &OffscreenRing::texture(uint32_t) {
    if (!image_)
        image_ = std::make_unique<Texture>(device_, "frame", width_, height_, VK_FORMAT_R8G8B8A8_SRGB, 1,
                                           TextureRenderAttachment | TextureCopySrc);
    return *image_;
}

Texture &OffscreenRing::standIn() {
    // Released once the frames in flight that drew into it have finished.
    image_.reset();
    if (!standIn_)
        standIn_ = std::make_unique<Texture>(device_, "frame stand-in", 1, 1, VK_FORMAT_R8G8B8A8_SRGB, 1,
                                             TextureRenderAttachment | TextureCopySrc);
    return *standIn_;
}

void OffscreenRing::recordCopy(CommandEncoder &encoder, uint32_t slot) { recordCopy(encoder, slot, texture(slot)); }

void OffscreenRing::recordCopy(CommandEncoder &encoder, uint32_t slot, Texture &picture) {
    // The same bytes per texel in the same order; an encoded copy of the ring's format (a smoothed
    // scene) holds the very bytes the host expects.
    if (picture.width() > width_ || picture.height() > height_ || encodedFormat(picture.format()) != encodedFormat(VK_FORMAT_R8G8B8A8_SRGB))
        throw GpuError("frame picture does not fit the offscreen ring");
    Slot &s = slots_[slot];
    s.width = picture.width();
    s.height = picture.height();
    // Each read-back buffer holds the picture it takes: a CPU device's handed-over scene is a
    // fraction of the frame, and a buffer once written stays resident host memory. Made again when
    // the picture outgrows it or needs less than half of it; the old one goes once its last copy,
    // long read, has finished.
    const uint64_t need = uint64_t(s.width) * s.height * 4;
    if (!s.readback || s.readback->size() < need || s.readback->size() / 2 > need)
        s.readback = std::make_unique<Buffer>(device_, "frame readback", need, BufferMapRead | BufferCopyDst, true);
    encoder.copyTextureToBuffer(picture, *s.readback, s.width * 4);
}

void OffscreenRing::submitted(uint32_t slot, uint64_t value) {
    Slot &s = slots_[slot];
    s.value = value;
    s.sequence = nextSequence_++;
    s.state = Slot::InFlight;
    // An empty batch behind the frame: its signal waits for all earlier work on the queue, so the
    // ring's semaphore reaches the slot's sequence exactly when the frame has finished.
    VkSemaphoreSubmitInfo signal {};
    signal.sType = VK_STRUCTURE_TYPE_SEMAPHORE_SUBMIT_INFO;
    signal.semaphore = finished_;
    signal.value = s.sequence;
    signal.stageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    VkSubmitInfo2 submit {};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO_2;
    submit.signalSemaphoreInfoCount = 1;
    submit.pSignalSemaphoreInfos = &signal;
    check(vkQueueSubmit2(device_.queue(), 1, &submit, VK_NULL_HANDLE), "vkQueueSubmit2");
    signalled_ = s.sequence;
}

int OffscreenRing::copyNewest(uint64_t after, void *pixels, size_t capacity, size_t stride, uint64_t *sequence,
                              uint32_t *width, uint32_t *height) {
    device_.poll();
    collect();
    for (auto &s : slots_) {
        if (s.state != Slot::Finished || s.sequence <= after || !s.readback) continue;
        *sequence = s.sequence;
        *width = s.width;
        *height = s.height;
        const size_t row = size_t(s.width) * 4;
        size_t need = 0;
        if (stride < row || (s.height > 0 && (__builtin_mul_overflow(stride, size_t(s.height - 1), &need) ||
                                              __builtin_add_overflow(need, row, &need) || capacity < need)))
            return 2;
        const auto *src = static_cast<const uint8_t *>(s.readback->mapped());
        for (uint32_t y = 0; y < s.height; ++y)
            std::memcpy(static_cast<uint8_t *>(pixels) + y * stride, src + size_t(y) * row, row);
        return 0;
    }
    return 1;
}

} // namespace vw::gpu
