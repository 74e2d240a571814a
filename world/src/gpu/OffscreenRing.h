#pragma once
// Three offscreen frames, each a mapped read-back buffer of an RGBA8 sRGB picture, sized to the
// picture it last took (made on its first frame). At most two are
// in flight; the newest finished frame survives until a newer one finishes. The frames share one
// image to draw into, made when a frame first draws into it: each copies it out in its own submission, and the copy's closing barrier
// orders it before the next frame's drawing on the queue, so one image serves them all. Each
// frame's end is marked on a timeline semaphore of the ring's own, so waiting for a frame sleeps
// on the GPU's signal rather than spinning.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Buffer;
class CommandEncoder;
class Device;
class Texture;

class OffscreenRing {
public:
    // How long acquire() waits for the oldest frame in flight, as FIFO acquisition would.
    static constexpr uint64_t acquireWaitNs = 100'000'000;

    OffscreenRing(Device &device, uint32_t width, uint32_t height);
    ~OffscreenRing();
    OffscreenRing(const OffscreenRing &) = delete;
    OffscreenRing &operator=(const OffscreenRing &) = delete;

    // A slot to draw into. With two frames in flight it first waits (up to acquireWaitNs) for the
    // older one; none when it has not finished by then.
    std::optional<uint32_t> acquire();
    // The wait of acquire() on its own: a slot free at once (Free), free once the older of two
    // frames in flight has finished within acquireWaitNs (Finished: that frame can be copied out
    // before the next one is recorded), or none by then (RanOut).
    enum class Await : uint8_t { Free,
                                 Finished,
                                 RanOut };
    Await awaitSlot();
    Texture &texture(uint32_t slot);
    // For a frame whose picture is a texture of its own (a CPU device's handed-over scene), drawn
    // without the ring's image: a one-texel stand-in for it, while the image itself (a whole
    // frame of host memory there) goes until `texture` is asked for again.
    Texture &standIn();
    // Records the copy of the slot's picture into its read-back buffer: its image, or a smaller
    // picture of the frame's format (a scene a CPU device hands over unstretched), which the
    // frame then reports at its own size.
    void recordCopy(CommandEncoder &encoder, uint32_t slot);
    void recordCopy(CommandEncoder &encoder, uint32_t slot, Texture &picture);
    // After the slot's commands went to the queue: marks it in flight until they have finished.
    void submitted(uint32_t slot, uint64_t timelineValue);
    // 0 copied, 1 nothing newer than `after` has finished, 2 that frame is larger than `capacity`
    // bytes in rows of `stride` hold (nothing copied). Never waits. The frame's own size goes to
    // `width` and `height` (at most the ring's), and its number to `sequence`, on 0 and on 2.
    int copyNewest(uint64_t after, void *pixels, size_t capacity, size_t stride, uint64_t *sequence, uint32_t *width,
                   uint32_t *height);
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint32_t inFlight() const;

private:
    struct Slot {
        std::unique_ptr<Buffer> readback;
        uint64_t value = 0, sequence = 0;
        uint32_t width = 0, height = 0;
        enum { Free, InFlight, Finished } state = Free;
    };
    void collect();
    std::optional<uint32_t> freeSlot() const;
    Device &device_;
    uint32_t width_, height_;
    std::unique_ptr<Texture> image_, standIn_;
    std::array<Slot, 3> slots_;
    uint64_t nextSequence_ = 1;
    // Reaches a slot's sequence number once the work submitted up to that slot has finished.
    VkSemaphore finished_ = VK_NULL_HANDLE;
    uint64_t signalled_ = 0;
};

} // namespace vw::gpu
