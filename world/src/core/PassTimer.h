#pragma once
// GPU time per draw group of a frame, for the benchmark and the frame trace: timestamps between
// the groups inside the passes, in a query pool of its own (the frame timer keeps its six), read
// without waiting once the frame's work has finished. Off unless switched on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/FramePlan.h"

namespace vw::gpu {
class Buffer;
class CommandEncoder;
class Device;
class QuerySet;
class RenderPass;
} // namespace vw::gpu

namespace vw {

class PassTimer {
public:
    // Room for the frame plan's time groups (FramePlan::timeGroups), by their places there.
    static constexpr size_t kPasses = kMostTimeGroups;
    // Every group opened and closed on its own, twice over, still fits a slot.
    static constexpr uint32_t kStamps = 2 * kPasses;
    // Each stamp is two timestamps: the second seals the first (see stamp()).
    static constexpr uint32_t kQueries = 2 * kStamps;
    static constexpr uint8_t kClosed = 0xFF;
    using Times = std::array<float, kPasses>; // milliseconds

    explicit PassTimer(gpu::Device &device);
    ~PassTimer();
    PassTimer(const PassTimer &) = delete;
    PassTimer &operator=(const PassTimer &) = delete;

    // At the head of a frame, outside any pass: takes the next slot when it is free (resetting its
    // queries); otherwise the frame goes untimed and the stamps below do nothing.
    bool begin(gpu::CommandEncoder &encoder);
    // A timestamp inside `pass`: the open group ends here and `group` starts; none only ends it.
    // llvmpipe writes a timestamp while it rasterises the batch of draws that follows it, so on its
    // own it would read the end of the next group; a second timestamp right after it closes that
    // batch while it holds nothing else, and the first then reads when the draws before it were
    // done. Elsewhere the second costs next to nothing.
    void stamp(gpu::RenderPass &pass, std::optional<FramePass> group);
    // After the frame's passes, outside any: copies the frame's stamps into the timer's mapped
    // buffer, which collect() reads once the frame has finished. Asking the device for query
    // results instead makes a CPU device wait for its whole queue to drain, which would serialise
    // the frames being timed.
    void finish(gpu::CommandEncoder &encoder);
    // The frame holding the stamps was submitted with this timeline value.
    void submitted(uint64_t timelineValue);
    // Reads the slots whose frames have finished into the smoothed times and the totals; never waits.
    void collect();

    // Smoothed like the frame timer's figure (a tenth of each new reading, the very first frame,
    // which builds the shader variants, left out); absent before any.
    const std::optional<Times> &smoothed() const { return smoothed_; }
    // Starts new totals after collecting what has finished.
    void restartTotals();
    uint32_t totalFrames() const { return frames_; }
    // Mean per timed frame since the last restart (zeros before any).
    Times mean() const;
    // The least of each group over the frames since the last restart (zeros before any): on a
    // shared machine, nearer the group's own cost than the mean.
    const Times &least() const { return least_; }
    // Whether the last frame read opened `group`.
    bool lastTimed(FramePass group) const { return (lastOpened_ >> unsigned(group)) & 1; }

    // One frame's group times from its stamps: stamp k opened group `opened[k]` (or kClosed), which
    // runs to stamp k + 1; ticks are masked to the valid bits and scaled by the period (ns/tick).
    // An interval that runs backwards counts nothing.
    static Times split(const uint64_t *ticks, const uint8_t *opened, size_t count, double period, uint64_t mask);
    // "shadow 1.20, riders 3.10, …": every group by name, in milliseconds with two decimals.
    static std::string list(const Times &ms);
    // The frame trace's line after its frames line.
    static std::string traceLine(const Times &ms);

private:
    struct Slot {
        enum class State : uint8_t { Free,
                                     Recording,
                                     Submitted } state = State::Free;
        uint64_t value = 0;
        uint32_t count = 0;
        std::array<uint8_t, kStamps> opened {};
    };
    gpu::Device &device_;
    std::unique_ptr<gpu::QuerySet> queries_;
    std::unique_ptr<gpu::Buffer> results_; // every slot's stamps, 8 bytes each
    std::array<Slot, 3> slots_;
    uint32_t cursor_ = 0;
    std::optional<uint32_t> recording_;
    std::optional<Times> smoothed_;
    std::array<double, kPasses> totals_ {};
    Times least_ {};
    uint32_t frames_ = 0;
    uint32_t lastOpened_ = 0;
    bool warm_ = false;
};

} // namespace vw
