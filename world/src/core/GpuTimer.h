#pragma once
// The GPU frame timer: timestamps around a frame's passes, resolved into one of three readback
// slots that are read without waiting, and the render-scale governor that reads them.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace vw::gpu {
class Buffer;
class Device;
class QuerySet;
} // namespace vw::gpu

namespace vw {

struct GpuTimer {
    explicit GpuTimer(gpu::Device &device);
    ~GpuTimer();
    std::unique_ptr<gpu::QuerySet> queries;
    std::unique_ptr<gpu::Buffer> resolve;
    std::array<std::unique_ptr<gpu::Buffer>, 3> readback;
    std::array<std::shared_ptr<std::atomic<uint8_t>>, 3> state; // 0 free, 1 submitted, 2 mapped
    uint32_t cursor = 0;
    std::atomic<bool> warm{false};
};

struct Governor {
    static constexpr float kLadder[7] = {1.0f, 0.85f, 0.75f, 0.66f, 0.5f, 0.42f, 0.35f};
    std::optional<uint32_t> steps; // ladder entries in use; absent: off
    float budget = 0;
    uint32_t over = 0, under = 0, cooldown = 30;

    static uint32_t stepsFor(float minRenderScale);
    // One reading g at the current scale; returns the new scale when the governor switches.
    std::optional<float> run(float g, float renderScale);
};

} // namespace vw
