#include "gpu/OffscreenRing.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstring>
#include <vulkan/vulkan.h>

#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/Texture.h"

namespace vw::gpu {

OffscreenRing::OffscreenRing(Device &device, uint32_t width, uint32_t height)
    : device_(device), width_(std::max(width, 1u)), height_(std::max(height, 1u)) {
    for (auto &s : slots_) {
        s.image = std::make_unique<Texture>(device, "frame", width_, height_, VK_FORMAT_R8G8B8A8_SRGB, 1,
                                            TextureRenderAttachment | TextureCopySrc);
        s.readback = std::make_unique<Buffer>(device, "frame readback", uint64_t(width_) * height_ * 4,
                                              BufferMapRead | BufferCopyDst, true);
    }
}

OffscreenRing::~OffscreenRing() = default;

void OffscreenRing::collect() {
    uint64_t done = device_.completed();
    for (auto &s : slots_)
        if (s.state == Slot::InFlight && s.value <= done) s.state = Slot::Finished;
    // Only the newest finished frame is kept.
    Slot *newest = nullptr;
    for (auto &s : slots_)
        if (s.state == Slot::Finished && (!newest || s.sequence > newest->sequence)) newest = &s;
    for (auto &s : slots_)
        if (s.state == Slot::Finished && &s != newest) s.state = Slot::Free;
}

std::optional<uint32_t> OffscreenRing::acquire() {
    device_.poll();
    collect();
    for (uint32_t i = 0; i < 3; ++i)
        if (slots_[i].state == Slot::Free) return i;
    Slot *oldest = nullptr;
    for (auto &s : slots_)
        if (s.state == Slot::InFlight && (!oldest || s.value < oldest->value)) oldest = &s;
    if (!oldest) return std::nullopt;
    VkSemaphoreWaitInfo unused{};
    (void)unused;
    // Wait as FIFO acquisition would, but no longer than 100 ms.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (device_.completed() < oldest->value) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::yield();
    }
    collect();
    for (uint32_t i = 0; i < 3; ++i)
        if (slots_[i].state == Slot::Free) return i;
    return std::nullopt;
}

Texture &OffscreenRing::texture(uint32_t slot) { return *slots_[slot].image; }

void OffscreenRing::recordCopy(CommandEncoder &encoder, uint32_t slot) {
    encoder.copyTextureToBuffer(*slots_[slot].image, *slots_[slot].readback, width_ * 4);
}

void OffscreenRing::submitted(uint32_t slot, uint64_t value) {
    slots_[slot].value = value;
    slots_[slot].sequence = nextSequence_++;
    slots_[slot].state = Slot::InFlight;
}

int OffscreenRing::copyNewest(uint64_t after, void *pixels, size_t stride, uint64_t *sequence) {
    device_.poll();
    collect();
    for (auto &s : slots_) {
        if (s.state != Slot::Finished || s.sequence <= after) continue;
        const auto *src = static_cast<const uint8_t *>(s.readback->mapped());
        for (uint32_t y = 0; y < height_; ++y)
            std::memcpy(static_cast<uint8_t *>(pixels) + y * stride, src + size_t(y) * width_ * 4, size_t(width_) * 4);
        *sequence = s.sequence;
        return 0;
    }
    return 1;
}

} // namespace vw::gpu
