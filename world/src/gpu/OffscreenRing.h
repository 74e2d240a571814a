#pragma once
// Three offscreen frames, each an RGBA8 sRGB image with a mapped read-back buffer. At most two are
// in flight; the newest finished frame survives until a newer one finishes.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace vw::gpu {

class Buffer;
class CommandEncoder;
class Device;
class Texture;

class OffscreenRing {
public:
    OffscreenRing(Device &device, uint32_t width, uint32_t height);
    ~OffscreenRing();

    // A slot to draw into, waiting up to 100 ms for the oldest frame in flight; none when busy.
    std::optional<uint32_t> acquire();
    Texture &texture(uint32_t slot);
    // Records the copy of the slot's image into its read-back buffer.
    void recordCopy(CommandEncoder &encoder, uint32_t slot);
    void submitted(uint32_t slot, uint64_t timelineValue);
    // 0 copied, 1 nothing newer than `after`.
    int copyNewest(uint64_t after, void *pixels, size_t stride, uint64_t *sequence);
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }

private:
    struct Slot {
        std::unique_ptr<Texture> image;
        std::unique_ptr<Buffer> readback;
        uint64_t value = 0, sequence = 0;
        enum { Free, InFlight, Finished } state = Free;
    };
    void collect();
    Device &device_;
    uint32_t width_, height_;
    std::array<Slot, 3> slots_;
    uint64_t nextSequence_ = 1;
};

} // namespace vw::gpu
