#pragma once

#include "foundation/Uuid.h"
#include "ride/recording/RideRender.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tarvik {

// Frame statistics of the ride's 3D scene: the render thread reports every frame, the ride
// controller resets and snapshots. Every field sits under one lock.
class RideRenderCollector {
public:
    struct Frame {
        double timestamp = 0; // seconds
        int framesPerSecond = 0;
        int displayHz = 0; // 0 when the renderer cannot tell
        int width = 0;
        int height = 0;
        std::optional<double> gpuMilliseconds;
        double renderScale = 1;
    };

    static RideRenderCollector& shared();

    void record(const Frame& frame, const Uuid& source);
    // The graphics device the scene is drawn on, cut to 128 characters: the first name given is
    // kept for the process, through every reset.
    void noteGpu(const std::string& name);
    // None before 30 measured frame intervals.
    std::optional<RideRender> snapshot(const std::optional<std::string>& appVersion);
    void reset();

private:
    struct Last {
        double timestamp;
        int framesPerSecond;
    };
    double rateAt(double quantile) const;

    std::mutex lock;
    std::array<std::uint32_t, 10000> buckets {};
    std::int64_t frames = 0;
    std::int64_t dropped = 0;
    std::unordered_map<Uuid, Last> last;
    std::int64_t pixels = 0;
    std::optional<std::string> resolution;
    std::optional<int> displayHz;
    std::optional<double> renderScale;
    double gpuTotal = 0;
    std::int64_t gpuFrames = 0;
    std::optional<std::string> gpu;
};

} // namespace tarvik
